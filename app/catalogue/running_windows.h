// What the running Windows is and has, for DecideTool.
#pragma once

#include "catalogue/availability.h"

#include <string>

namespace catalogue {

// The version from RtlGetVersion; Home from the EditionID value that setup writes for the
// edition installed (Vista and later), else XP's VER_SUITE_PERSONAL.
WindowsFacts RunningWindows();

// %LOCALAPPDATA%\Microsoft\WindowsApps, where Store apps keep their execution aliases, without a
// trailing backslash; empty where the profile names no local application data folder.
std::wstring AppAliasFolder();

}  // namespace catalogue
