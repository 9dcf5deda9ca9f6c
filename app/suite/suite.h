// The program's view of Brenfold.dll, in the program's own types.
#pragma once

#include <string>

namespace suite {

// The edition name, converted from the library's ANSI short string.
std::wstring EditionName();

// LangStr, copied at once; a null answer counts as the empty text.
std::wstring LangText(const std::wstring& section, const std::wstring& key);

// 1 XP, 2 Vista, 3 Windows 7 and later.
int WindowsGeneration();

bool IsWow64();

}  // namespace suite
