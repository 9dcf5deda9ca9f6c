#include "catalogue/system_folders.h"

#include "settings/registry_value.h"

#include <windows.h>

namespace catalogue {

std::wstring WithoutTrailingBackslash(std::wstring folder) {
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

std::wstring WindowsFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    UINT n = GetWindowsDirectoryW(&folder[0], static_cast<UINT>(folder.size()));
    if (n >= folder.size()) {
        folder.resize(n);
        n = GetWindowsDirectoryW(&folder[0], static_cast<UINT>(folder.size()));
    }
    folder.resize(n < folder.size() ? n : 0);
    return WithoutTrailingBackslash(folder);
}

std::wstring ProgramFilesFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::wstring();
    LONG error = 0;
    auto value = settings::QueryValue(key, L"ProgramFilesDir", &error);
    RegCloseKey(key);
    if (!value || !value->IsText()) return std::wstring();
    return WithoutTrailingBackslash(value->Text());
}

}  // namespace catalogue
