#include "catalogue/system_folders.h"

#include "common/registry_value.h"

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
    return WithoutTrailingBackslash(win::ReadTextOrEmpty(
        HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir"));
}

FileLook LookAtFile(const std::wstring& file) {
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) return FileLook::There;
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return FileLook::Absent;
    }
    return FileLook::Unknown;
}

}  // namespace catalogue
