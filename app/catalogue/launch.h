// Turning a chosen row into exactly one request to the Windows shell.
#pragma once

#include "availability.h"
#include "catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace catalogue {

// One call of ShellExecuteW: the fields map in order onto hwnd, lpOperation, lpFile,
// lpParameters and nShowCmd; no request names a working folder (lpDirectory is always null).
// Owner is the window handle, kept opaque here.
struct ShellRequest {
    void* Owner = nullptr;
    std::wstring Verb;
    std::wstring File;
    std::optional<std::wstring> Parameters;
    int ShowCommand = 0;

    bool operator==(const ShellRequest& other) const;
};

constexpr int ShowHide = 0;  // SW_HIDE
constexpr int ShowShow = 5;  // SW_SHOW

struct RuleDecision {
    LaunchRule Rule;
    std::wstring ConsoleParameters;  // empty unless Rule is ConsoleShell
};

// The rule for a (category, row) pair. Pairs that name no utility open plainly, which is what
// the shell gets for anything outside the handful of tools that need a command shell.
RuleDecision DecideRule(int categoryIndex, int row);

// What the launch needs to know at the moment it runs.
struct LaunchContext {
    void* Owner = nullptr;
    int CategoryIndex = 0;  // the category whose rule applies
    int Row = -1;           // the utility list's current row; below 0 means none
    const std::vector<std::wstring>* ExecList = nullptr;
    bool IsWow64 = false;        // asked at the moment of the launch
    std::wstring WindowsFolder;  // without trailing backslash
};

// The request for the selected utility, or nothing when no row is selected or ExecList has no
// item for the row. The launch rules in their list form: the window starts each row through
// ToolRequest, which gives the same request for a tool whose own file is there (the native tests
// hold the two to it for every tool) and also reaches aliases and successors.
std::optional<ShellRequest> LaunchRequest(const LaunchContext& context);

// The request that opens the Control Panel.
ShellRequest ControlPanelRequest(void* owner);

// What starting one tool needs besides its entry.
struct ToolContext {
    void* Owner = nullptr;
    Prefixes Folders;            // the prefixes its list was filled with
    std::wstring WindowsFolder;  // without trailing backslash
    bool IsWow64 = false;        // asked at the moment of the launch
    std::wstring AliasFolder;    // %LOCALAPPDATA%\Microsoft\WindowsApps, no trailing backslash
};

// The request that starts a tool by the route DecideTool chose: its own request exactly as from
// its category's list, its execution alias, or its successor (a URI as it stands, an app through
// explorer.exe, a system tool, or the command processor in a console that stays open). Nothing
// for Route::None.
std::optional<ShellRequest> ToolRequest(const UtilityEntry& entry, Route route,
                                        const ToolContext& context);

}  // namespace catalogue
