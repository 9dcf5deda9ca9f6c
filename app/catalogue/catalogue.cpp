#include "catalogue.h"

#include "common/decimal_text.h"

#include <cstddef>

namespace catalogue {

namespace {

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// "C:" of "C:\Windows". Anything else (an empty answer, a share) has no drive we could name,
// so the Program Files prefix keeps only its fixed part.
std::wstring DriveOf(const std::wstring& folder) {
    if (folder.size() >= 2 && IsAsciiLetter(folder[0]) && folder[1] == L':')
        return folder.substr(0, 2);
    return std::wstring();
}

bool IsUtilityCategory(int categoryIndex) {
    return categoryIndex >= 0 && categoryIndex < ControlPanelCategory;
}

}  // namespace

const std::vector<UtilityEntry>& Utilities() {
    using B = CommandBase;
    using R = LaunchRule;
    // Category, row, number, base, command text, rule, console parameters.
    static const std::vector<UtilityEntry> entries = {
        {0, 0, 1, B::None, L"perfmon.msc", R::PlainOpen, L""},
        {0, 1, 2, B::None, L"taskschd.msc", R::PlainOpen, L""},
        {0, 2, 3, B::SystemPrefix, L"taskmgr.exe", R::PlainOpen, L""},
        {0, 3, 4, B::None, L"regedit.exe", R::HiddenShell, L""},
        {0, 4, 5, B::SystemPrefix, L"dxdiag.exe", R::PlainOpen, L""},
        {0, 5, 6, B::SystemPrefix, L"msconfig.exe", R::PlainOpen, L""},
        {0, 6, 7, B::None, L"devmgmt.msc", R::PlainOpen, L""},
        {0, 7, 8, B::None, L"compmgmt.msc", R::PlainOpen, L""},
        {0, 8, 9, B::None, L"services.msc", R::PlainOpen, L""},
        {0, 9, 10, B::SystemPrefix, L"eventvwr.exe", R::PlainOpen, L""},
        {0, 10, 11, B::None, L"gpedit.msc", R::PlainOpen, L""},
        {0, 11, 12, B::None, L"lusrmgr.msc", R::PlainOpen, L""},
        {0, 12, 13, B::SystemPrefix, L"msinfo32.exe", R::PlainOpen, L""},
        {0, 13, 14, B::SystemPrefix, L"MdSched.exe", R::PlainOpen, L""},
        {0, 14, 15, B::SystemPrefix, L"msdt.exe", R::PlainOpen, L""},
        {0, 15, 16, B::SystemPrefix, L"OptionalFeatures.exe", R::PlainOpen, L""},
        {0, 16, 17, B::SystemPrefix, L"cmd.exe", R::PlainOpen, L""},
        {0, 17, 18, B::SystemPrefix, L"resmon.exe", R::PlainOpen, L""},
        {0, 18, 19, B::SystemPrefix, L"recdisc.exe", R::PlainOpen, L""},
        {0, 19, 20, B::SystemPrefix, L"psr.exe", R::PlainOpen, L""},
        {0, 20, 21, B::SystemPrefix, L"mblctr.exe", R::PlainOpen, L""},
        {0, 21, 22, B::SystemPrefix, L"cttune.exe", R::PlainOpen, L""},
        {0, 22, 23, B::SystemPrefix, L"dccw.exe", R::PlainOpen, L""},
        {0, 23, 24, B::SystemPrefix, L"lpksetup.exe", R::PlainOpen, L""},
        {0, 24, 25, B::SystemPrefix, L"DevicePairingWizard.exe", R::PlainOpen, L""},
        {0, 25, 26, B::SystemPrefix, L"PrintBrmUi.exe", R::PlainOpen, L""},
        {1, 0, 27, B::ProgramFilesPrefix, L"Windows Defender\\MSASCui.exe", R::PlainOpen, L""},
        {1, 1, 28, B::SystemPrefix, L"credwiz.exe", R::PlainOpen, L""},
        {1, 2, 29, B::SystemPrefix, L"rstrui.exe", R::PlainOpen, L""},
        {1, 3, 30, B::SystemPrefix, L"sdclt.exe", R::PlainOpen, L""},
        {1, 4, 31, B::SystemPrefix, L"syskey.exe", R::PlainOpen, L""},
        {1, 5, 32, B::None, L"secpol.msc", R::HiddenShell, L""},
        {1, 6, 33, B::SystemPrefix, L"rekeywiz.exe", R::PlainOpen, L""},
        {1, 7, 34, B::None, L"certmgr.msc", R::PlainOpen, L""},
        {1, 8, 35, B::SystemPrefix, L"netplwiz.exe", R::PlainOpen, L""},
        {2, 0, 36, B::SystemPrefix, L"dfrgui.exe", R::PlainOpen, L""},
        {2, 1, 37, B::None, L"diskmgmt.msc", R::PlainOpen, L""},
        {2, 2, 38, B::SystemPrefix, L"cleanmgr.exe", R::PlainOpen, L""},
        {2, 3, 39, B::SystemPrefix, L"chkdsk.exe", R::PlainOpen, L""},
        {2, 4, 40, B::SystemPrefix, L"diskpart.exe", R::PlainOpen, L""},
        {3, 0, 41, B::WindowsFolder, L"\\System32\\migwiz\\migwiz.exe", R::HiddenShell, L""},
        {3, 1, 42, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k sfc.exe/scannow"},
        {3, 2, 43, B::SystemPrefix, L"sigverif.exe", R::PlainOpen, L""},
        {3, 3, 44, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k convert.exe/?"},
        {3, 4, 45, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k icacls.exe /?"},
        {3, 5, 46, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k fc.exe/?"},
        {3, 6, 47, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k makecab.exe"},
        {4, 0, 48, B::ProgramFilesPrefix, L"Internet Explorer\\iexplore.exe", R::PlainOpen, L""},
        {4, 1, 49, B::None, L"msra.exe", R::HiddenShell, L""},
        {4, 2, 50, B::SystemPrefix, L"mobsync.exe", R::PlainOpen, L""},
        {4, 3, 51, B::SystemPrefix, L"shrpubw.exe", R::PlainOpen, L""},
        {4, 4, 52, B::SystemPrefix, L"mstsc.exe", R::PlainOpen, L""},
        {4, 5, 53, B::SystemPrefix, L"wuapp.exe", R::PlainOpen, L""},
        {4, 6, 54, B::None, L"fsmgmt.msc", R::PlainOpen, L""},
        {4, 7, 55, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k ping.exe/?"},
        {4, 8, 56, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k route.exe/?"},
        {4, 9, 57, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k nslookup.exe/?"},
        {4, 10, 58, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k finger.exe/?"},
        {4, 11, 59, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k netstat.exe/?"},
        {4, 12, 60, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k at.exe/?"},
        {4, 13, 61, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k net.exe"},
        {5, 0, 62, B::SystemPrefix, L"SLUI.exe", R::PlainOpen, L""},
        {5, 1, 63, B::SystemPrefix, L"StikyNot.exe", R::PlainOpen, L""},
        {5, 2, 64, B::SystemPrefix, L"SnippingTool.exe", R::PlainOpen, L""},
        {5, 3, 65, B::SystemPrefix, L"DpiScaling.exe", R::PlainOpen, L""},
        {5, 4, 66, B::ProgramFilesPrefix, L"DVD Maker\\DVDMaker.exe", R::PlainOpen, L""},
        {5, 5, 67, B::SystemPrefix, L"mspaint.exe", R::PlainOpen, L""},
        {5, 6, 68, B::SystemPrefix, L"calc.exe", R::PlainOpen, L""},
        {5, 7, 69, B::None, L"Magnify.exe", R::HiddenShell, L""},
        {5, 8, 70, B::SystemPrefix, L"SoundRecorder.exe", R::PlainOpen, L""},
        {5, 9, 71, B::None, L"osk.exe", R::HiddenShell, L""},
        {5, 10, 72, B::None, L"Narrator.exe", R::HiddenShell, L""},
        {5, 11, 73, B::SystemPrefix, L"eudcedit.exe", R::PlainOpen, L""},
        {5, 12, 74, B::SystemPrefix, L"charmap.exe", R::PlainOpen, L""},
        {5, 13, 75, B::SystemPrefix, L"iexpress.exe", R::PlainOpen, L""},
        {5, 14, 76, B::None, L"rsop.msc", R::PlainOpen, L""},
        {5, 15, 77, B::None, L"wmimgmt.msc", R::HiddenShell, L""},
        {5, 16, 78, B::SystemPrefix, L"odbcad32.exe", R::PlainOpen, L""},
        {5, 17, 79, B::SystemPrefix, L"wscript.exe", R::PlainOpen, L""},
    };
    return entries;
}

int CategorySize(int categoryIndex) {
    if (!IsUtilityCategory(categoryIndex)) return 0;
    int size = 0;
    for (const UtilityEntry& entry : Utilities())
        if (entry.CategoryIndex == categoryIndex) ++size;
    return size;
}

int FirstCatalogueNumber(int categoryIndex) {
    if (!IsUtilityCategory(categoryIndex)) return 0;
    for (const UtilityEntry& entry : Utilities())
        if (entry.CategoryIndex == categoryIndex) return entry.CatalogueNumber;
    return 0;
}

const UtilityEntry* Find(int categoryIndex, int row) {
    if (row < 0 || row >= CategorySize(categoryIndex)) return nullptr;
    // The table is in number order, so a category's rows are consecutive from its first number.
    return &Utilities()[static_cast<std::size_t>(FirstCatalogueNumber(categoryIndex) - 1 + row)];
}

std::wstring LanguageKey(int catalogueNumber) {
    return DecimalText(catalogueNumber);
}

int IconIndex(int catalogueNumber) {
    return catalogueNumber - 1;
}

Prefixes ComputePrefixes(bool isWow64, const std::wstring& windowsFolder,
                         const std::wstring& programFilesFolder) {
    Prefixes prefixes;
    if (isWow64) {
        // A 32-bit process is redirected away from System32 and sees the x86 Program Files
        // as its own; Sysnative and the drive's plain Program Files reach the 64-bit tools.
        prefixes.SystemPrefix = windowsFolder + L"\\Sysnative\\";
        prefixes.ProgramFilesPrefix = DriveOf(windowsFolder) + L"\\Program Files\\";
    } else {
        // Bare names are found on the search path.
        prefixes.ProgramFilesPrefix = programFilesFolder + L"\\";
    }
    return prefixes;
}

std::wstring ComposeCommand(const UtilityEntry& entry, const Prefixes& prefixes,
                            const std::wstring& windowsFolder) {
    switch (entry.Base) {
        case CommandBase::SystemPrefix:
            return prefixes.SystemPrefix + entry.CommandText;
        case CommandBase::ProgramFilesPrefix:
            return prefixes.ProgramFilesPrefix + entry.CommandText;
        case CommandBase::WindowsFolder:
            // Run through the 64-bit cmd under WOW64, where System32 is no longer redirected.
            return windowsFolder + entry.CommandText;
        case CommandBase::None:
            break;
    }
    return entry.CommandText;
}

std::vector<std::wstring> CategoryCommands(int categoryIndex, const Prefixes& prefixes,
                                           const std::wstring& windowsFolder) {
    std::vector<std::wstring> commands;
    if (!IsUtilityCategory(categoryIndex)) return commands;
    for (const UtilityEntry& entry : Utilities())
        if (entry.CategoryIndex == categoryIndex)
            commands.push_back(ComposeCommand(entry, prefixes, windowsFolder));
    return commands;
}

}  // namespace catalogue
