// Where a language file lives: the Lang folder beside the module that reads it.
#pragma once

#include "settings/language_choice.h"

#include <functional>
#include <string>

namespace settings {

// folder ends with its backslash; an empty name gives "Lang\.lng".
inline std::wstring LanguageFilePath(const std::wstring& folder, const std::wstring& languageName) {
    return folder + L"Lang\\" + languageName + L".lng";
}

// The file the program reads, by ChooseLanguage.
inline std::wstring ChooseLanguageFile(const std::wstring& folder, const std::wstring& storedName,
                                       unsigned short displayLanguage,
                                       const std::function<bool(const std::wstring&)>& fileExists) {
    const bool stored = !storedName.empty();
    const bool unnamed = !stored && fileExists(LanguageFilePath(folder, L""));
    const bool russian = !stored && !unnamed &&
                         PrimaryLanguage(displayLanguage) == RussianPrimaryLanguage &&
                         fileExists(LanguageFilePath(folder, L"Russian"));
    switch (ChooseLanguage(stored, unnamed, displayLanguage, russian)) {
        case LanguageChoice::Stored: return LanguageFilePath(folder, storedName);
        case LanguageChoice::Unnamed: return LanguageFilePath(folder, L"");
        case LanguageChoice::Russian: return LanguageFilePath(folder, L"Russian");
        case LanguageChoice::English: break;
    }
    return LanguageFilePath(folder, L"English");
}

}  // namespace settings
