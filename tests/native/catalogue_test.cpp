#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace {

using catalogue::CommandBase;
using catalogue::LaunchRule;

const std::wstring WindowsFolder = L"C:\\Windows";
const std::wstring ProgramFiles = L"C:\\Program Files";
// What a 32-bit process is told under WOW64; the commands must not depend on it.
const std::wstring ReportedX86ProgramFiles = L"C:\\Program Files (x86)";

struct ExpectedUtility {
    int Category;
    int Row;
    int Number;
    const wchar_t* Wow64Command;  // Windows folder C:\Windows
    const wchar_t* X86Command;    // Program Files folder C:\Program Files
};

const ExpectedUtility Expected[] = {
    {0, 0, 1, L"perfmon.msc", L"perfmon.msc"},
    {0, 1, 2, L"taskschd.msc", L"taskschd.msc"},
    {0, 2, 3, L"C:\\Windows\\Sysnative\\taskmgr.exe", L"taskmgr.exe"},
    {0, 3, 4, L"regedit.exe", L"regedit.exe"},
    {0, 4, 5, L"C:\\Windows\\Sysnative\\dxdiag.exe", L"dxdiag.exe"},
    {0, 5, 6, L"C:\\Windows\\Sysnative\\msconfig.exe", L"msconfig.exe"},
    {0, 6, 7, L"devmgmt.msc", L"devmgmt.msc"},
    {0, 7, 8, L"compmgmt.msc", L"compmgmt.msc"},
    {0, 8, 9, L"services.msc", L"services.msc"},
    {0, 9, 10, L"C:\\Windows\\Sysnative\\eventvwr.exe", L"eventvwr.exe"},
    {0, 10, 11, L"gpedit.msc", L"gpedit.msc"},
    {0, 11, 12, L"lusrmgr.msc", L"lusrmgr.msc"},
    {0, 12, 13, L"C:\\Windows\\Sysnative\\msinfo32.exe", L"msinfo32.exe"},
    {0, 13, 14, L"C:\\Windows\\Sysnative\\MdSched.exe", L"MdSched.exe"},
    {0, 14, 15, L"C:\\Windows\\Sysnative\\msdt.exe", L"msdt.exe"},
    {0, 15, 16, L"C:\\Windows\\Sysnative\\OptionalFeatures.exe", L"OptionalFeatures.exe"},
    {0, 16, 17, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {0, 17, 18, L"C:\\Windows\\Sysnative\\resmon.exe", L"resmon.exe"},
    {0, 18, 19, L"C:\\Windows\\Sysnative\\recdisc.exe", L"recdisc.exe"},
    {0, 19, 20, L"C:\\Windows\\Sysnative\\psr.exe", L"psr.exe"},
    {0, 20, 21, L"C:\\Windows\\Sysnative\\mblctr.exe", L"mblctr.exe"},
    {0, 21, 22, L"C:\\Windows\\Sysnative\\cttune.exe", L"cttune.exe"},
    {0, 22, 23, L"C:\\Windows\\Sysnative\\dccw.exe", L"dccw.exe"},
    {0, 23, 24, L"C:\\Windows\\Sysnative\\lpksetup.exe", L"lpksetup.exe"},
    {0, 24, 25, L"C:\\Windows\\Sysnative\\DevicePairingWizard.exe", L"DevicePairingWizard.exe"},
    {0, 25, 26, L"C:\\Windows\\Sysnative\\PrintBrmUi.exe", L"PrintBrmUi.exe"},
    {1, 0, 27, L"C:\\Program Files\\Windows Defender\\MSASCui.exe",
     L"C:\\Program Files\\Windows Defender\\MSASCui.exe"},
    {1, 1, 28, L"C:\\Windows\\Sysnative\\credwiz.exe", L"credwiz.exe"},
    {1, 2, 29, L"C:\\Windows\\Sysnative\\rstrui.exe", L"rstrui.exe"},
    {1, 3, 30, L"C:\\Windows\\Sysnative\\sdclt.exe", L"sdclt.exe"},
    {1, 4, 31, L"C:\\Windows\\Sysnative\\syskey.exe", L"syskey.exe"},
    {1, 5, 32, L"secpol.msc", L"secpol.msc"},
    {1, 6, 33, L"C:\\Windows\\Sysnative\\rekeywiz.exe", L"rekeywiz.exe"},
    {1, 7, 34, L"certmgr.msc", L"certmgr.msc"},
    {1, 8, 35, L"C:\\Windows\\Sysnative\\netplwiz.exe", L"netplwiz.exe"},
    {2, 0, 36, L"C:\\Windows\\Sysnative\\dfrgui.exe", L"dfrgui.exe"},
    {2, 1, 37, L"diskmgmt.msc", L"diskmgmt.msc"},
    {2, 2, 38, L"C:\\Windows\\Sysnative\\cleanmgr.exe", L"cleanmgr.exe"},
    {2, 3, 39, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {2, 4, 40, L"C:\\Windows\\Sysnative\\diskpart.exe", L"diskpart.exe"},
    {3, 0, 41, L"C:\\Windows\\System32\\migwiz\\migwiz.exe",
     L"C:\\Windows\\System32\\migwiz\\migwiz.exe"},
    {3, 1, 42, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {3, 2, 43, L"C:\\Windows\\Sysnative\\sigverif.exe", L"sigverif.exe"},
    {3, 3, 44, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {3, 4, 45, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {3, 5, 46, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {3, 6, 47, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 0, 48, L"C:\\Program Files\\Internet Explorer\\iexplore.exe",
     L"C:\\Program Files\\Internet Explorer\\iexplore.exe"},
    {4, 1, 49, L"msra.exe", L"msra.exe"},
    {4, 2, 50, L"C:\\Windows\\Sysnative\\mobsync.exe", L"mobsync.exe"},
    {4, 3, 51, L"C:\\Windows\\Sysnative\\shrpubw.exe", L"shrpubw.exe"},
    {4, 4, 52, L"C:\\Windows\\Sysnative\\mstsc.exe", L"mstsc.exe"},
    {4, 5, 53, L"C:\\Windows\\Sysnative\\wuapp.exe", L"wuapp.exe"},
    {4, 6, 54, L"fsmgmt.msc", L"fsmgmt.msc"},
    {4, 7, 55, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 8, 56, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 9, 57, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 10, 58, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 11, 59, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 12, 60, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {4, 13, 61, L"C:\\Windows\\Sysnative\\cmd.exe", L"cmd.exe"},
    {5, 0, 62, L"C:\\Windows\\Sysnative\\SLUI.exe", L"SLUI.exe"},
    {5, 1, 63, L"C:\\Windows\\Sysnative\\StikyNot.exe", L"StikyNot.exe"},
    {5, 2, 64, L"C:\\Windows\\Sysnative\\SnippingTool.exe", L"SnippingTool.exe"},
    {5, 3, 65, L"C:\\Windows\\Sysnative\\DpiScaling.exe", L"DpiScaling.exe"},
    {5, 4, 66, L"C:\\Program Files\\DVD Maker\\DVDMaker.exe",
     L"C:\\Program Files\\DVD Maker\\DVDMaker.exe"},
    {5, 5, 67, L"C:\\Windows\\Sysnative\\mspaint.exe", L"mspaint.exe"},
    {5, 6, 68, L"C:\\Windows\\Sysnative\\calc.exe", L"calc.exe"},
    {5, 7, 69, L"Magnify.exe", L"Magnify.exe"},
    {5, 8, 70, L"C:\\Windows\\Sysnative\\SoundRecorder.exe", L"SoundRecorder.exe"},
    {5, 9, 71, L"osk.exe", L"osk.exe"},
    {5, 10, 72, L"Narrator.exe", L"Narrator.exe"},
    {5, 11, 73, L"C:\\Windows\\Sysnative\\eudcedit.exe", L"eudcedit.exe"},
    {5, 12, 74, L"C:\\Windows\\Sysnative\\charmap.exe", L"charmap.exe"},
    {5, 13, 75, L"C:\\Windows\\Sysnative\\iexpress.exe", L"iexpress.exe"},
    {5, 14, 76, L"rsop.msc", L"rsop.msc"},
    {5, 15, 77, L"wmimgmt.msc", L"wmimgmt.msc"},
    {5, 16, 78, L"C:\\Windows\\Sysnative\\odbcad32.exe", L"odbcad32.exe"},
    {5, 17, 79, L"C:\\Windows\\Sysnative\\wscript.exe", L"wscript.exe"},
};

// Without a Program Files folder only the folder itself drops out of the command.
std::wstring WithoutProgramFiles(const std::wstring& x86Command) {
    const std::wstring folder = ProgramFiles + L"\\";
    if (x86Command.compare(0, folder.size(), folder) == 0)
        return x86Command.substr(ProgramFiles.size());
    return x86Command;
}

std::string Trace(int category, int row) {
    return "category " + std::to_string(category) + ", row " + std::to_string(row);
}

TEST(Catalogue, ExpectedTableCoversEveryUtility) {
    ASSERT_EQ(std::size(Expected), static_cast<std::size_t>(catalogue::UtilityCount));
    ASSERT_EQ(catalogue::Utilities().size(), static_cast<std::size_t>(catalogue::UtilityCount));
}

TEST(Catalogue, EveryUtilityIsWhereTheTablePutsIt) {
    for (const ExpectedUtility& expected : Expected) {
        SCOPED_TRACE(Trace(expected.Category, expected.Row));
        const catalogue::UtilityEntry* entry = catalogue::Find(expected.Category, expected.Row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->CategoryIndex, expected.Category);
        EXPECT_EQ(entry->CategoryRow, expected.Row);
        EXPECT_EQ(entry->CatalogueNumber, expected.Number);
        EXPECT_EQ(entry, &catalogue::Utilities()[static_cast<std::size_t>(expected.Number - 1)]);
    }
}

TEST(Catalogue, ComposedCommandsInEveryMode) {
    struct Mode {
        const char* Name;
        bool IsWow64;
        std::wstring ProgramFilesFolder;
    };
    const Mode modes[] = {
        {"WOW64", true, ReportedX86ProgramFiles},
        {"32-bit", false, ProgramFiles},
        {"32-bit without Program Files", false, L""},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.Name);
        const catalogue::Prefixes prefixes =
            catalogue::ComputePrefixes(mode.IsWow64, WindowsFolder, mode.ProgramFilesFolder);
        std::vector<std::wstring> commands[catalogue::CategoryCount];
        for (int category = 0; category < catalogue::CategoryCount; ++category)
            commands[category] = catalogue::CategoryCommands(category, prefixes, WindowsFolder);

        std::size_t total = 0;
        for (const auto& list : commands) total += list.size();
        EXPECT_EQ(total, std::size(Expected));

        for (const ExpectedUtility& expected : Expected) {
            SCOPED_TRACE(Trace(expected.Category, expected.Row));
            std::wstring command = mode.IsWow64 ? expected.Wow64Command : expected.X86Command;
            if (!mode.IsWow64 && mode.ProgramFilesFolder.empty())
                command = WithoutProgramFiles(command);

            const std::vector<std::wstring>& list = commands[expected.Category];
            ASSERT_LT(static_cast<std::size_t>(expected.Row), list.size());
            EXPECT_EQ(list[static_cast<std::size_t>(expected.Row)], command);

            const catalogue::UtilityEntry* entry = catalogue::Find(expected.Category, expected.Row);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(catalogue::ComposeCommand(*entry, prefixes, WindowsFolder), command);
        }
    }
}

TEST(Catalogue, WorkedExamples) {
    struct Case {
        bool IsWow64;
        const wchar_t* ProgramFilesFolder;
        int Number;
        const wchar_t* Command;
    };
    const Case cases[] = {
        {false, L"C:\\Program Files", 3, L"taskmgr.exe"},
        {false, L"C:\\Program Files", 27, L"C:\\Program Files\\Windows Defender\\MSASCui.exe"},
        {true, L"C:\\Program Files", 3, L"C:\\Windows\\Sysnative\\taskmgr.exe"},
        {true, L"C:\\Program Files (x86)", 48,
         L"C:\\Program Files\\Internet Explorer\\iexplore.exe"},
        {true, L"D:\\Elsewhere", 48, L"C:\\Program Files\\Internet Explorer\\iexplore.exe"},
        {true, L"", 48, L"C:\\Program Files\\Internet Explorer\\iexplore.exe"},
        {true, L"C:\\Program Files", 41, L"C:\\Windows\\System32\\migwiz\\migwiz.exe"},
        {false, L"C:\\Program Files", 41, L"C:\\Windows\\System32\\migwiz\\migwiz.exe"},
        {true, L"C:\\Program Files", 1, L"perfmon.msc"},
        {false, L"C:\\Program Files", 1, L"perfmon.msc"},
        {true, L"C:\\Program Files", 71, L"osk.exe"},
        {false, L"C:\\Program Files", 71, L"osk.exe"},
        {false, L"", 27, L"\\Windows Defender\\MSASCui.exe"},
        {false, L"", 48, L"\\Internet Explorer\\iexplore.exe"},
        {false, L"", 66, L"\\DVD Maker\\DVDMaker.exe"},
        {false, L"D:\\Apps", 66, L"D:\\Apps\\DVD Maker\\DVDMaker.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("number " + std::to_string(c.Number) + (c.IsWow64 ? ", WOW64" : ", 32-bit"));
        const catalogue::Prefixes prefixes =
            catalogue::ComputePrefixes(c.IsWow64, WindowsFolder, c.ProgramFilesFolder);
        const catalogue::UtilityEntry& entry =
            catalogue::Utilities()[static_cast<std::size_t>(c.Number - 1)];
        EXPECT_EQ(catalogue::ComposeCommand(entry, prefixes, WindowsFolder), c.Command);
    }
}

TEST(Catalogue, Prefixes) {
    struct Case {
        bool IsWow64;
        const wchar_t* WindowsFolder;
        const wchar_t* ProgramFilesFolder;
        const wchar_t* SystemPrefix;
        const wchar_t* ProgramFilesPrefix;
    };
    const Case cases[] = {
        {true, L"C:\\Windows", L"C:\\Program Files (x86)", L"C:\\Windows\\Sysnative\\",
         L"C:\\Program Files\\"},
        {true, L"D:\\WINNT", L"", L"D:\\WINNT\\Sysnative\\", L"D:\\Program Files\\"},
        {true, L"e:\\windows", L"C:\\Program Files", L"e:\\windows\\Sysnative\\",
         L"e:\\Program Files\\"},
        // Empty or driveless answers keep only the fixed parts.
        {true, L"", L"C:\\Program Files", L"\\Sysnative\\", L"\\Program Files\\"},
        {true, L"\\\\server\\windows", L"", L"\\\\server\\windows\\Sysnative\\",
         L"\\Program Files\\"},
        {true, L"1:\\Windows", L"", L"1:\\Windows\\Sysnative\\", L"\\Program Files\\"},
        {true, L"C", L"", L"C\\Sysnative\\", L"\\Program Files\\"},
        {false, L"C:\\Windows", L"C:\\Program Files", L"", L"C:\\Program Files\\"},
        {false, L"C:\\Windows", L"D:\\Apps", L"", L"D:\\Apps\\"},
        {false, L"C:\\Windows", L"", L"", L"\\"},
        {false, L"", L"", L"", L"\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.IsWow64 ? "WOW64" : "32-bit") + " case " +
                     std::to_string(&c - cases));
        const catalogue::Prefixes prefixes =
            catalogue::ComputePrefixes(c.IsWow64, c.WindowsFolder, c.ProgramFilesFolder);
        EXPECT_EQ(prefixes.SystemPrefix, c.SystemPrefix);
        EXPECT_EQ(prefixes.ProgramFilesPrefix, c.ProgramFilesPrefix);
    }
}

TEST(Catalogue, Totals) {
    int rules[3] = {};
    int bases[4] = {};
    for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
        ++rules[static_cast<int>(entry.Rule)];
        ++bases[static_cast<int>(entry.Base)];
        // Parameters belong to console tools only.
        EXPECT_EQ(entry.Rule == LaunchRule::ConsoleShell, entry.ConsoleParameters[0] != L'\0')
            << "number " << entry.CatalogueNumber;
    }
    // Check Disk opens in a console that stays open, as the other console tools do.
    EXPECT_EQ(rules[static_cast<int>(LaunchRule::PlainOpen)], 58);
    EXPECT_EQ(rules[static_cast<int>(LaunchRule::HiddenShell)], 8);
    EXPECT_EQ(rules[static_cast<int>(LaunchRule::ConsoleShell)], 13);
    EXPECT_EQ(bases[static_cast<int>(CommandBase::None)], 18);
    EXPECT_EQ(bases[static_cast<int>(CommandBase::SystemPrefix)], 57);
    EXPECT_EQ(bases[static_cast<int>(CommandBase::ProgramFilesPrefix)], 3);
    EXPECT_EQ(bases[static_cast<int>(CommandBase::WindowsFolder)], 1);
}

TEST(Catalogue, CategorySizesAndFirstNumbers) {
    const catalogue::Prefixes prefixes =
        catalogue::ComputePrefixes(true, WindowsFolder, ProgramFiles);
    struct Case {
        int Category;
        int Size;
        int FirstNumber;
    };
    const Case cases[] = {
        {0, 26, 1},
        {1, 9, 27},
        {2, 5, 36},
        {3, 7, 41},
        {4, 14, 48},
        {5, 18, 62},
        {catalogue::ControlPanelCategory, 0, 0},
        {-1, 0, 0},
        {7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.Category));
        EXPECT_EQ(catalogue::CategorySize(c.Category), c.Size);
        EXPECT_EQ(catalogue::FirstCatalogueNumber(c.Category), c.FirstNumber);
        EXPECT_EQ(catalogue::CategoryCommands(c.Category, prefixes, WindowsFolder).size(),
                  static_cast<std::size_t>(c.Size));
    }
}

TEST(Catalogue, NumbersRunWithoutGapsInCategoryAndRowOrder) {
    int number = 0;
    int category = 0;
    int row = 0;
    for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
        ++number;
        SCOPED_TRACE("number " + std::to_string(number));
        if (entry.CategoryIndex != category) {
            // A category ends only once all its rows are filled.
            EXPECT_EQ(row, catalogue::CategorySize(category));
            EXPECT_EQ(entry.CategoryIndex, category + 1);
            category = entry.CategoryIndex;
            row = 0;
        }
        EXPECT_EQ(entry.CatalogueNumber, number);
        EXPECT_EQ(entry.CategoryRow, row);
        EXPECT_EQ(entry.CatalogueNumber, catalogue::FirstCatalogueNumber(category) + row);
        EXPECT_EQ(catalogue::IconIndex(entry.CatalogueNumber), number - 1);
        ++row;
    }
    EXPECT_EQ(number, catalogue::UtilityCount);
    EXPECT_EQ(category, catalogue::ControlPanelCategory - 1);
}

TEST(Catalogue, PairsThatNameNoUtility) {
    const int pairs[][2] = {
        {0, -1}, {0, 26}, {1, 9},  {2, 5},
        {3, 7},  {4, 14}, {5, 18}, {catalogue::ControlPanelCategory, 0},
        {-1, 0}, {7, 0},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(Trace(pair[0], pair[1]));
        EXPECT_EQ(catalogue::Find(pair[0], pair[1]), nullptr);
    }
}

TEST(Catalogue, LanguageKeysAndIcons) {
    struct Case {
        int Number;
        const wchar_t* Key;
        int Icon;
    };
    const Case cases[] = {
        {1, L"1", 0}, {9, L"9", 8}, {10, L"10", 9}, {48, L"48", 47}, {79, L"79", 78}};
    for (const Case& c : cases) {
        SCOPED_TRACE("number " + std::to_string(c.Number));
        EXPECT_EQ(catalogue::LanguageKey(c.Number), c.Key);
        EXPECT_EQ(catalogue::IconIndex(c.Number), c.Icon);
    }
}

TEST(Catalogue, RowsOfCategoryFourUseKeysFromFortyEight) {
    for (int row = 0; row < 14; ++row) {
        SCOPED_TRACE(Trace(4, row));
        const catalogue::UtilityEntry* entry = catalogue::Find(4, row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(catalogue::LanguageKey(entry->CatalogueNumber), std::to_wstring(48 + row));
        EXPECT_EQ(catalogue::IconIndex(entry->CatalogueNumber), 47 + row);
    }
}

}  // namespace
