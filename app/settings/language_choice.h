// Which language file to read; no allocation and no library, so that Brenfold.dll, which carries
// no C++ runtime, makes exactly the program's choice.
#pragma once

namespace settings {

enum class LanguageChoice {
    Stored,   // the stored LangName, even when its file is missing
    Unnamed,  // "Lang\.lng"
    Russian,  // the shipped files, by the display language
    English,
};

// The primary language of a Windows LANGID (LANG_RUSSIAN is 0x19).
constexpr unsigned PrimaryLanguage(unsigned short langId) { return langId & 0x3FFu; }
constexpr unsigned RussianPrimaryLanguage = 0x19;

// With no stored name, a copy that no installer set up would otherwise show no words at all, so
// the shipped file of the Windows display language is read: Russian for Russian, else English,
// and English when the Russian file is gone. "Lang\.lng" still wins when it exists.
constexpr LanguageChoice ChooseLanguage(bool hasStoredName, bool unnamedFileExists,
                                        unsigned short displayLanguage, bool russianFileExists) {
    if (hasStoredName) return LanguageChoice::Stored;
    if (unnamedFileExists) return LanguageChoice::Unnamed;
    if (PrimaryLanguage(displayLanguage) == RussianPrimaryLanguage && russianFileExists)
        return LanguageChoice::Russian;
    return LanguageChoice::English;
}

}  // namespace settings
