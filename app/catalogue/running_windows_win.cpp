#include "catalogue/running_windows.h"

#include "catalogue/system_folders.h"
#include "common/os_version.h"
#include "common/registry_value.h"

#include <windows.h>

namespace catalogue {

namespace {

bool IsHome(const win::OsVersion& version) {
    // What setup wrote for the edition installed, from Vista on (and changed by an upgrade of
    // the edition): GetProductInfo would say the same on Windows, and under Wine answers one
    // fixed product whatever the registry says. The 64-bit view, which a 32-bit process reads too.
    const std::wstring edition =
        win::ReadTextOrEmpty(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                             L"EditionID", KEY_WOW64_64KEY);
    if (!edition.empty()) return IsHomeEditionId(edition);
    return version.Personal;  // Windows XP
}

}  // namespace

WindowsFacts RunningWindows() {
    const win::OsVersion version = win::RunningOsVersion();
    WindowsFacts facts;
    facts.Version = VersionOf(version.Major, version.Minor, version.Build);
    facts.Home = IsHome(version);
    return facts;
}

std::wstring AppAliasFolder() {
    // The profile's variable, set from Vista on (XP has no Store apps): asking the shell would
    // load it and the many libraries it brings at the first look for a tool.
    wchar_t folder[MAX_PATH] = L"";
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    return WithoutTrailingBackslash(folder) + L"\\Microsoft\\WindowsApps";
}

}  // namespace catalogue
