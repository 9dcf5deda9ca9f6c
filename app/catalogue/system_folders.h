// The two folders the catalogue's prefixes are made from, both without a trailing backslash,
// and the one question asked of the file system about a tool's files.
#pragma once

#include "catalogue/availability.h"

#include <string>

namespace catalogue {

// GetWindowsDirectoryW.
std::wstring WindowsFolder();

// ProgramFilesDir under HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion; empty when missing.
std::wstring ProgramFilesFolder();

// Drops trailing backslashes ("C:\" stays "C:").
std::wstring WithoutTrailingBackslash(std::wstring folder);

// GetFileAttributesW, as LookForFiles takes it: a name that cannot exist is absent.
FileLook LookAtFile(const std::wstring& file);

}  // namespace catalogue
