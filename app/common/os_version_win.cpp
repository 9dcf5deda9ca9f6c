#include "common/os_version.h"

#include "common/proc_address.h"

#include <windows.h>

namespace win {

// Also built into Brenfold.dll, which has no C runtime: nothing here may need memset or a
// constructor, so the structure's fields are set one by one.
OsVersion RunningOsVersion() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    OSVERSIONINFOEXW info;
    info.dwOSVersionInfoSize = sizeof info;
    info.dwMajorVersion = info.dwMinorVersion = info.dwBuildNumber = 0;
    info.wSuiteMask = 0;
    auto rtlGetVersion = ProcAddress<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion");
    if (!rtlGetVersion || rtlGetVersion(&info) != 0) {
        info.dwOSVersionInfoSize = sizeof info;
        if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return OsVersion{};
    }
    OsVersion version;
    version.Major = info.dwMajorVersion;
    version.Minor = info.dwMinorVersion;
    version.Build = info.dwBuildNumber;
    version.Personal = (info.wSuiteMask & VER_SUITE_PERSONAL) != 0;
    return version;
}

}  // namespace win
