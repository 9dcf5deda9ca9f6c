#include "catalogue/running_windows.h"

#include "catalogue/system_folders.h"
#include "common/os_version.h"
#include "common/proc_address.h"
#include "common/registry_value.h"

#include <windows.h>

namespace catalogue {

namespace {

bool IsHome(const win::OsVersion& version) {
    // EditionID first: Wine's GetProductInfo answers one fixed product whatever the registry
    // says, and Windows itself keeps EditionID to the edition it runs. Its 64-bit view, which
    // a 32-bit process reads too.
    const std::wstring edition =
        win::ReadTextOrEmpty(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                             L"EditionID", KEY_WOW64_64KEY);
    if (!edition.empty()) return IsHomeEditionId(edition);
    using GetProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD*);
    auto getProductInfo = ProcAddress<GetProductInfoFn>(L"kernel32.dll", "GetProductInfo");
    DWORD product = 0;
    if (getProductInfo && version.Major >= 6 &&
        getProductInfo(version.Major, version.Minor, 0, 0, &product))
        return IsHomeProduct(product);
    return version.Personal;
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
