// The system's words for an error code.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// One sentence ending in a full stop, without the message's line break; "error N." for a code
// the system has no text for.
std::wstring SystemMessage(DWORD code);

}  // namespace win
