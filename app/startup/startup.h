// The program block: one copy per logon session, and the main sequence.
#pragma once

namespace startup {

// Keeps DLLs and tools from being found in folders a normal user can write: the program runs
// with administrator rights. Call before anything else.
void HardenLoading();

// The single-instance guard: true when another copy runs (or the mutex could not be had).
// The mutex handle is kept for the life of the process.
bool Previnst();

// Brings the running copy's main window back and to the front.
void ActivateRunningCopy();

// The main sequence: activates the running copy and ends, or runs the main window until it
// closes. Returns the process exit code.
int DozavevEderidizo();

}  // namespace startup
