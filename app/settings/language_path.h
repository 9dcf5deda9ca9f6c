// Where a language file lives: the Lang folder beside the module that reads it.
#pragma once

#include <functional>
#include <string>

namespace settings {

// folder ends with its backslash; an empty name gives "Lang\.lng", which as a rule does not exist.
inline std::wstring LanguageFilePath(const std::wstring& folder, const std::wstring& languageName) {
    return folder + L"Lang\\" + languageName + L".lng";
}

// The primary language of a Windows LANGID (LANG_RUSSIAN is 0x19).
constexpr unsigned PrimaryLanguage(unsigned short langId) { return langId & 0x3FFu; }
constexpr unsigned RussianPrimaryLanguage = 0x19;

// The file the program reads. A stored name is used as it is, even when its file is missing. With
// no name, "Lang\.lng" wins when it exists; otherwise a copy that no installer set up would show
// no words at all, so the shipped file of the Windows display language is read instead (Russian
// for Russian, else English, and English when the Russian file is gone).
inline std::wstring ChooseLanguageFile(const std::wstring& folder, const std::wstring& storedName,
                                       unsigned short displayLanguage,
                                       const std::function<bool(const std::wstring&)>& fileExists) {
    if (!storedName.empty()) return LanguageFilePath(folder, storedName);
    const std::wstring unnamed = LanguageFilePath(folder, L"");
    if (fileExists(unnamed)) return unnamed;
    if (PrimaryLanguage(displayLanguage) == RussianPrimaryLanguage) {
        const std::wstring russian = LanguageFilePath(folder, L"Russian");
        if (fileExists(russian)) return russian;
    }
    return LanguageFilePath(folder, L"English");
}

}  // namespace settings
