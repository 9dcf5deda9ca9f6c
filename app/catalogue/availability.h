// Whether a tool is on this computer, how it is reached on the running Windows, and what to say
// when it is not.
#pragma once

#include "catalogue.h"

#include <functional>
#include <string>
#include <vector>

namespace catalogue {

enum class MissingReason { NotFound, Edition, Removed, NotInVersion };

// The running Windows, as far as the tools care.
struct WindowsFacts {
    WindowsVersion Version = WindowsVersion::Seven;
    bool Home = false;  // a Home edition: XP Home, Vista and 7 Starter and Home, 8 to 11 Home
};

// The version of RtlGetVersion's numbers: Windows 11 is 10.0 from build 22000 on.
WindowsVersion VersionOf(unsigned major, unsigned minor, unsigned build);
// Whether the EditionID value under HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion names a
// Home edition: "Core..." from Windows 8 on, "Home..." and "Starter..." before.
bool IsHomeEditionId(const std::wstring& editionId);

// What the queries for a tool's files found.
struct FoundFiles {
    bool Own = false;    // one of its CandidateFiles
    bool Alias = false;  // its app execution alias, where it has one
};

// How starting a tool reaches it.
enum class Route {
    Own,        // its own request, as its category composes it
    Alias,      // its Store app's execution alias
    Successor,  // what opens instead (UtilityEntry::Instead)
    None,       // nothing: the row says why
};

struct ToolState {
    Route How = Route::Own;
    // Said under the tool: always when How is None; with a successor where this edition refuses
    // the tool itself.
    bool ShowReason = false;
    MissingReason Reason = MissingReason::NotFound;

    bool operator==(const ToolState& other) const {
        return How == other.How && ShowReason == other.ShowReason &&
               (!ShowReason || Reason == other.Reason);
    }
    bool operator!=(const ToolState& other) const { return !(*this == other); }
};

// The one decision of what a tool is on the running Windows.
ToolState DecideTool(const UtilityEntry& entry, const WindowsFacts& windows,
                     const FoundFiles& found);

// The files whose existence shows that a tool is on this computer, any one being enough, named
// as this process (32-bit under WOW64) must name them to see what the tool's request would
// start. `command` is the entry's composed command (its item of CategoryCommands); the folder
// comes without a trailing backslash. Empty only for an empty command.
std::vector<std::wstring> CandidateFiles(const UtilityEntry& entry, const std::wstring& command,
                                         bool isWow64, const std::wstring& windowsFolder);

// The tool's execution alias in aliasFolder (%LOCALAPPDATA%\Microsoft\WindowsApps, without a
// trailing backslash), or empty when it has none.
std::wstring AliasFile(const UtilityEntry& entry, const std::wstring& aliasFolder);

// What a query for one file's attributes told.
enum class FileLook {
    There,
    Absent,
    Unknown,  // the query failed for another reason (access denied, a device not ready)
};

// Where a tool is looked for, and how each query is answered.
struct ToolFolders {
    bool IsWow64 = false;
    std::wstring WindowsFolder, AliasFolder;
    Prefixes Folders;
};

// Looks for a tool's files, its own first, then its alias. Only a file known to be absent counts
// as missing among its own: one we may not look at is taken as there, so that a tool is never
// greyed out on a guess. An alias is there only when it answers (a reparse point of no length).
FoundFiles LookForFiles(const UtilityEntry& entry, const ToolFolders& where,
                        const std::function<FileLook(const std::wstring& file)>& look);

}  // namespace catalogue
