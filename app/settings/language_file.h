// The language file reader: every lookup goes to the file, so an edit is seen at the next lookup.
#pragma once

#include "settings/ini_text.h"

#include <string>

namespace settings {

class LanguageFile {
public:
    // Neither opens nor tests the file.
    explicit LanguageFile(std::wstring path) : path_(std::move(path)) {}

    // The value, cut to 2047 characters, or the empty text when the file, section or key is
    // missing. Never fails.
    std::wstring Read(const std::wstring& section, const std::wstring& key) const;

    // The whole file read once, for a run of lookups that must each see the file as it is now
    // but need not open it again (a refill of the list): the same texts as Read.
    IniText Snapshot() const;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

class RegistryKey;

// The language file for a stored LangName (empty when absent), beside the given folder: the stored
// name's file, else "Lang\.lng" when there is one, else the shipped file of the display language.
std::wstring ResolveLanguagePath(const std::wstring& folder, const std::wstring& storedName);

// The program's language file, beside the running program. Raises when LangName is there but is
// no text.
std::wstring ProgramLanguagePath(const RegistryKey& suiteKey);

}  // namespace settings
