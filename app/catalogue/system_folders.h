// The two folders the catalogue's prefixes are made from, both without a trailing backslash.
#pragma once

#include <string>

namespace catalogue {

// GetWindowsDirectoryW.
std::wstring WindowsFolder();

// ProgramFilesDir under HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion; empty when missing.
std::wstring ProgramFilesFolder();

// Drops trailing backslashes ("C:\" stays "C:").
std::wstring WithoutTrailingBackslash(std::wstring folder);

}  // namespace catalogue
