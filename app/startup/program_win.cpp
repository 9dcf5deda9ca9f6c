#include "startup/startup.h"

#include <windows.h>

#include <cstdlib>

#if defined(__GLIBCXX__)
// The runtime's default handler prints the uncaught exception's demangled type to stderr, which
// a window program does not have; replacing it keeps the demangler (some 45 KB) out of the file.
// Nothing escapes a window procedure, so this only ever ends a program that is already lost.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
#endif

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    startup::HardenLoading();
    return startup::DozavevEderidizo();
}
