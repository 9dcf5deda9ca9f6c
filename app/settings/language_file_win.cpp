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
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > MaxBytes)
        return IniText();
    // Pages of its own rather than the heap: every refill reads the whole file, and a block that
    // size taken from the heap and given back each time leaves holes that make the heap grow.
    void* const pages = VirtualAlloc(nullptr, static_cast<SIZE_T>(size.QuadPart),
                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!pages) return IniText();
    const std::shared_ptr<const void> owner(
        pages, [](const void* p) { VirtualFree(const_cast<void*>(p), 0, MEM_RELEASE); });
    DWORD read = 0;
    if (!ReadFile(file.Get(), pages, static_cast<DWORD>(size.QuadPart), &read, nullptr)) read = 0;
    const std::string_view bytes(static_cast<const char*>(pages), read);
    // UTF-16 in the machine's order, as the shipped files are, is the text itself.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return IniText(std::wstring_view(reinterpret_cast<const wchar_t*>(bytes.data() + 2),
                                         (bytes.size() - 2) / 2),
                       owner);
    return IniText(DecodeIniBytes(bytes, [](std::string_view ansi) {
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
