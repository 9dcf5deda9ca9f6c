// The fixed catalogue of Windows tools: categories, rows, numbers, commands and launch rules.
// Pure C++ so that every decision here is tested natively; the Win32 side only supplies folders.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace catalogue {

constexpr int CategoryCount = 7;  // rows of the category list
// The last row opens the Control Panel and holds no utilities.
constexpr int ControlPanelCategory = 6;
constexpr int UtilityCount = 79;

// One byte each: the table of 79 tools is constant data in the program.
enum class CommandBase : unsigned char { None, SystemPrefix, ProgramFilesPrefix, WindowsFolder };
enum class LaunchRule : unsigned char { PlainOpen, HiddenShell, ConsoleShell };

// The Windows versions that differ in which tools they have, oldest first. Never stands for a
// removal that has not happened.
enum class WindowsVersion : unsigned char { XP, Vista, Seven, Eight, Ten, Eleven, Never };

// Which editions of a Windows that has the tool can use it.
enum class Editions : unsigned char {
    All,
    NotHome,     // Home editions lack it, or have its file and refuse to run it
    NotAllHome,  // some Home editions lack its file (7 Starter and Home Basic, for instance)
};

// What opens instead where the tool itself cannot: a Settings page, an app or another tool.
enum class SuccessorKind : unsigned char {
    None,
    Uri,      // Target is opened as it stands: "ms-settings:windowsupdate"
    App,      // Target is an app's id, opened by explorer.exe as shell:AppsFolder\<id>
    Program,  // Target is a system tool's file name, put after the system prefix
    Console,  // Target is the parameters of the command processor, in a console that stays open
};
struct Successor {
    const wchar_t* Target = L"";
    SuccessorKind Kind = SuccessorKind::None;
    WindowsVersion From = WindowsVersion::Ten;  // the first version where it is offered
};

// Small fields, for the table's sake.
struct UtilityEntry {
    const char* Id;         // a short name, the same in the icon script and the language generator
    short CategoryIndex;    // 0 to 5
    short CategoryRow;      // place within the category, from 0
    short CatalogueNumber;  // 1 to 79, in category and row order
    CommandBase Base;
    const wchar_t* CommandText;  // the fixed part of the command
    LaunchRule Rule;
    const wchar_t* ConsoleParameters;  // empty unless Rule is ConsoleShell
    WindowsVersion Since;      // the first version that has it
    WindowsVersion RemovedIn;  // the first version without it
    Editions In;
    const wchar_t* Alias;  // the app execution alias its Store app answers to, or empty
    Successor Instead;
};

// All 79 utilities in CatalogueNumber order.
const std::array<UtilityEntry, UtilityCount>& Utilities();

// Number of utilities in a category; 0 for the Control Panel row and anything out of range.
int CategorySize(int categoryIndex);

// CatalogueNumber of row 0 of a category 0 to 5; 0 otherwise.
int FirstCatalogueNumber(int categoryIndex);

// The entry at (category, row), or nullptr when the pair names no utility.
const UtilityEntry* Find(int categoryIndex, int row);

// Derived from a CatalogueNumber: the language keys ("1" to "79") and the icon index (number - 1).
std::wstring LanguageKey(int catalogueNumber);
int IconIndex(int catalogueNumber);

struct Prefixes {
    std::wstring SystemPrefix;
    std::wstring ProgramFilesPrefix;
};

// Folders come without a trailing backslash; the prefixes add their own.
Prefixes ComputePrefixes(bool isWow64, const std::wstring& windowsFolder,
                         const std::wstring& programFilesFolder);

// The composed command of one utility.
std::wstring ComposeCommand(const UtilityEntry& entry, const Prefixes& prefixes,
                            const std::wstring& windowsFolder);

// The composed commands of a category in row order (what the window keeps as its ExecList).
// Empty for the Control Panel row and for anything out of range.
std::vector<std::wstring> CategoryCommands(int categoryIndex, const Prefixes& prefixes,
                                           const std::wstring& windowsFolder);

}  // namespace catalogue
