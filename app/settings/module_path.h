#pragma once

#include <windows.h>

#include <string>

namespace settings {

// The folder of a loaded module's file, with its trailing backslash; works past MAX_PATH.
std::wstring ModuleFolder(HMODULE module);

}  // namespace settings
