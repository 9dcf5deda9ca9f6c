#include "settings/language_file.h"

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
