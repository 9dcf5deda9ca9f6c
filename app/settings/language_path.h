// Where a language file lives: the Lang folder beside the module that reads it.
#pragma once

#include <string>

namespace settings {

// folder ends with its backslash; an empty name gives "Lang\.lng", which as a rule does not exist.
inline std::wstring LanguageFilePath(const std::wstring& folder, const std::wstring& languageName) {
    return folder + L"Lang\\" + languageName + L".lng";
}

}  // namespace settings
