// The fixed catalogue of Windows tools: categories, rows, numbers, commands and launch rules.
// Pure C++ so that every decision here is tested natively; the Win32 side only supplies folders.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

constexpr int CategoryCount = 7;  // rows of the category list
// The last row opens the Control Panel and holds no utilities.
constexpr int ControlPanelCategory = 6;
constexpr int UtilityCount = 79;

enum class CommandBase { None, SystemPrefix, ProgramFilesPrefix, WindowsFolder };
enum class LaunchRule { PlainOpen, HiddenShell, ConsoleShell };

struct UtilityEntry {
    int CategoryIndex;    // 0 to 5
    int CategoryRow;      // place within the category, from 0
    int CatalogueNumber;  // 1 to 79, in category and row order
    CommandBase Base;
    const wchar_t* CommandText;  // the fixed part of the command
    LaunchRule Rule;
    const wchar_t* ConsoleParameters;  // empty unless Rule is ConsoleShell
};

// All 79 utilities in CatalogueNumber order.
const std::vector<UtilityEntry>& Utilities();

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
