// Whether a tool is on this computer, and what to say when it is not.
#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

namespace catalogue {

enum class MissingReason { NotFound, Edition, Removed };

// What to tell the user when a tool's file is not on this computer: Edition for tools that only
// some editions of Windows have, Removed for tools a later Windows dropped, else NotFound (also
// for numbers outside 1 to 79).
MissingReason ReasonIfMissing(int catalogueNumber);

// The files whose existence shows that a tool is on this computer, any one being enough, named
// as this process (32-bit under WOW64) must name them to see what the tool's request would
// start. `command` is the entry's composed command (its item of CategoryCommands); the folder
// comes without a trailing backslash. Empty only for an empty command.
std::vector<std::wstring> CandidateFiles(const UtilityEntry& entry, const std::wstring& command,
                                         bool isWow64, const std::wstring& windowsFolder);

}  // namespace catalogue
