#include "settings/language_file.h"

#include "common/unique_handle.h"
#include "settings/language_path.h"
#include "settings/module_path.h"
#include "settings/registry.h"

#include <windows.h>

namespace settings {

std::wstring LanguageFile::Read(const std::wstring& section, const std::wstring& key) const {
    // The suite's fixed buffer: a value of 2048 characters or more loses the rest.
    wchar_t buffer[2048];
    buffer[0] = L'\0';
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer,
                                             ARRAYSIZE(buffer), path_.c_str());
    return std::wstring(buffer, n < ARRAYSIZE(buffer) ? n : 0);
}

IniText LanguageFile::Snapshot() const {
    const win::UniqueFile file(CreateFileW(path_.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return IniText();
    // A language file is some tens of kilobytes; one past this size is not one.
    constexpr DWORD MaxBytes = 64u << 20;
    std::string bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 && size.QuadPart <= MaxBytes) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
            read = 0;
        bytes.resize(read);
    }
    return IniText(DecodeIniBytes(bytes, [](const std::string& ansi) {
        std::wstring text;
        if (ansi.empty()) return text;
        const int n =
            MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
        if (n <= 0) return text;
        text.resize(static_cast<size_t>(n));
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &text[0], n);
        return text;
    }));
}

std::wstring ResolveLanguagePath(const std::wstring& folder, const std::wstring& storedName) {
    return ChooseLanguageFile(folder, storedName, GetUserDefaultUILanguage(),
                              [](const std::wstring& path) {
                                  const DWORD attributes = GetFileAttributesW(path.c_str());
                                  return attributes != INVALID_FILE_ATTRIBUTES &&
                                         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
                              });
}

std::wstring ProgramLanguagePath(const RegistryKey& suiteKey) {
    return ResolveLanguagePath(ModuleFolder(nullptr), suiteKey.ReadString(L"LangName"));
}

}  // namespace settings
