#include "catalogue.h"

#include "common/ascii.h"
#include "common/decimal_text.h"

#include <cstddef>

namespace catalogue {

namespace {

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

namespace table {

using B = CommandBase;
using R = LaunchRule;
using V = WindowsVersion;
using E = Editions;
constexpr Successor none{};
// What opens instead; offered from Windows 10 on unless a version is named.
constexpr Successor Uri(const wchar_t* uri, V from = V::Ten) {
    return Successor{uri, SuccessorKind::Uri, from};
}
constexpr Successor App(const wchar_t* app, V from = V::Ten) {
    return Successor{app, SuccessorKind::App, from};
}
constexpr Successor Program(const wchar_t* file, V from = V::Ten) {
    return Successor{file, SuccessorKind::Program, from};
}
constexpr Successor Console(const wchar_t* parameters, V from = V::Ten) {
    return Successor{parameters, SuccessorKind::Console, from};
}

// Id, category, row, number, base, command text, rule, console parameters; then the first
// version with the tool, the first without it, the editions that can use it, the alias of its
// Store app, and what opens instead where the tool cannot. Where no source settled when a tool
// came (PrintBrmUi, rekeywiz, netplwiz), the version chosen changes only the words of a missing
// tool's reason, never whether it is offered. Constant data: nothing is built at start-up.
constexpr std::array<UtilityEntry, UtilityCount> Entries = {{
    {"perfmon", 0, 0, 1, B::None, L"perfmon.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"taskschd", 0, 1, 2, B::None, L"taskschd.msc", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"taskmgr", 0, 2, 3, B::SystemPrefix, L"taskmgr.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"regedit", 0, 3, 4, B::None, L"regedit.exe", R::HiddenShell, L"",
     V::XP, V::Never, E::All, L"", none},
    {"dxdiag", 0, 4, 5, B::SystemPrefix, L"dxdiag.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"msconfig", 0, 5, 6, B::SystemPrefix, L"msconfig.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"devmgmt", 0, 6, 7, B::None, L"devmgmt.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"compmgmt", 0, 7, 8, B::None, L"compmgmt.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"services", 0, 8, 9, B::None, L"services.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"eventvwr", 0, 9, 10, B::SystemPrefix, L"eventvwr.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"gpedit", 0, 10, 11, B::None, L"gpedit.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::NotHome, L"", none},
    {"lusrmgr", 0, 11, 12, B::None, L"lusrmgr.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::NotHome, L"", Program(L"netplwiz.exe")},
    {"msinfo32", 0, 12, 13, B::SystemPrefix, L"msinfo32.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"mdsched", 0, 13, 14, B::SystemPrefix, L"MdSched.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"msdt", 0, 14, 15, B::SystemPrefix, L"msdt.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", Uri(L"ms-settings:troubleshoot")},
    {"optionalfeatures", 0, 15, 16, B::SystemPrefix, L"OptionalFeatures.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"cmd", 0, 16, 17, B::SystemPrefix, L"cmd.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"resmon", 0, 17, 18, B::SystemPrefix, L"resmon.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"recdisc", 0, 18, 19, B::SystemPrefix, L"recdisc.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", none},
    {"psr", 0, 19, 20, B::SystemPrefix, L"psr.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", Uri(L"ms-screenclip:")},
    {"mblctr", 0, 20, 21, B::SystemPrefix, L"mblctr.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"cttune", 0, 21, 22, B::SystemPrefix, L"cttune.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", none},
    {"dccw", 0, 22, 23, B::SystemPrefix, L"dccw.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", none},
    {"lpksetup", 0, 23, 24, B::SystemPrefix, L"lpksetup.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"devicepairing", 0, 24, 25, B::SystemPrefix, L"DevicePairingWizard.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", none},
    {"printbrmui", 0, 25, 26, B::SystemPrefix, L"PrintBrmUi.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", Uri(L"ms-settings:printers")},
    {"defender", 1, 0, 27, B::ProgramFilesPrefix, L"Windows Defender\\MSASCui.exe", R::PlainOpen, L"",
     V::XP, V::Ten, E::All, L"", Uri(L"windowsdefender:")},
    {"credwiz", 1, 1, 28, B::SystemPrefix, L"credwiz.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", none},
    {"rstrui", 1, 2, 29, B::SystemPrefix, L"rstrui.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"sdclt", 1, 3, 30, B::SystemPrefix, L"sdclt.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"syskey", 1, 4, 31, B::SystemPrefix, L"syskey.exe", R::PlainOpen, L"",
     V::XP, V::Ten, E::All, L"", none},
    {"secpol", 1, 5, 32, B::None, L"secpol.msc", R::HiddenShell, L"",
     V::XP, V::Never, E::NotHome, L"", none},
    {"rekeywiz", 1, 6, 33, B::SystemPrefix, L"rekeywiz.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::NotHome, L"", none},
    {"certmgr", 1, 7, 34, B::None, L"certmgr.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"netplwiz", 1, 8, 35, B::SystemPrefix, L"netplwiz.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"dfrgui", 2, 0, 36, B::SystemPrefix, L"dfrgui.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"diskmgmt", 2, 1, 37, B::None, L"diskmgmt.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"cleanmgr", 2, 2, 38, B::SystemPrefix, L"cleanmgr.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    // A console that stays open, so that the check's result can be read.
    {"chkdsk", 2, 3, 39, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k chkdsk.exe",
     V::XP, V::Never, E::All, L"", none},
    {"diskpart", 2, 4, 40, B::SystemPrefix, L"diskpart.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"migwiz", 3, 0, 41, B::WindowsFolder, L"\\System32\\migwiz\\migwiz.exe", R::HiddenShell, L"",
     V::Vista, V::Ten, E::All, L"", none},
    {"sfc", 3, 1, 42, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k sfc.exe/scannow",
     V::XP, V::Never, E::All, L"", none},
    {"sigverif", 3, 2, 43, B::SystemPrefix, L"sigverif.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"convert", 3, 3, 44, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k convert.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"icacls", 3, 4, 45, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k icacls.exe /?",
     V::Vista, V::Never, E::All, L"", none},
    {"fc", 3, 5, 46, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k fc.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"makecab", 3, 6, 47, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k makecab.exe",
     V::XP, V::Never, E::All, L"", none},
    {"iexplore", 4, 0, 48, B::ProgramFilesPrefix, L"Internet Explorer\\iexplore.exe", R::PlainOpen, L"",
     V::XP, V::Eleven, E::All, L"", Uri(L"microsoft-edge:")},
    {"msra", 4, 1, 49, B::None, L"msra.exe", R::HiddenShell, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"mobsync", 4, 2, 50, B::SystemPrefix, L"mobsync.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"shrpubw", 4, 3, 51, B::SystemPrefix, L"shrpubw.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"mstsc", 4, 4, 52, B::SystemPrefix, L"mstsc.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"wuapp", 4, 5, 53, B::SystemPrefix, L"wuapp.exe", R::PlainOpen, L"",
     V::Vista, V::Ten, E::All, L"", Uri(L"ms-settings:windowsupdate")},
    {"fsmgmt", 4, 6, 54, B::None, L"fsmgmt.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"ping", 4, 7, 55, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k ping.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"route", 4, 8, 56, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k route.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"nslookup", 4, 9, 57, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k nslookup.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"finger", 4, 10, 58, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k finger.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"netstat", 4, 11, 59, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k netstat.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"at", 4, 12, 60, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k at.exe/?",
     V::XP, V::Never, E::All, L"", none},
    {"net", 4, 13, 61, B::SystemPrefix, L"cmd.exe", R::ConsoleShell, L"/k net.exe",
     V::XP, V::Never, E::All, L"", none},
    {"slui", 5, 0, 62, B::SystemPrefix, L"SLUI.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::All, L"", none},
    {"stikynot", 5, 1, 63, B::SystemPrefix, L"StikyNot.exe", R::PlainOpen, L"",
     V::Seven, V::Ten, E::All, L"", App(L"Microsoft.MicrosoftStickyNotes_8wekyb3d8bbwe!App")},
    {"snippingtool", 5, 2, 64, B::SystemPrefix, L"SnippingTool.exe", R::PlainOpen, L"",
     V::Vista, V::Never, E::NotAllHome, L"SnippingTool.exe", none},
    {"dpiscaling", 5, 3, 65, B::SystemPrefix, L"DpiScaling.exe", R::PlainOpen, L"",
     V::Seven, V::Never, E::All, L"", none},
    {"dvdmaker", 5, 4, 66, B::ProgramFilesPrefix, L"DVD Maker\\DVDMaker.exe", R::PlainOpen, L"",
     V::Vista, V::Eight, E::NotAllHome, L"", none},
    {"mspaint", 5, 5, 67, B::SystemPrefix, L"mspaint.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"mspaint.exe", App(L"Microsoft.Paint_8wekyb3d8bbwe!App")},
    {"calc", 5, 6, 68, B::SystemPrefix, L"calc.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"magnify", 5, 7, 69, B::None, L"Magnify.exe", R::HiddenShell, L"",
     V::XP, V::Never, E::All, L"", none},
    {"soundrecorder", 5, 8, 70, B::SystemPrefix, L"SoundRecorder.exe", R::PlainOpen, L"",
     V::Vista, V::Ten, E::All, L"", App(L"Microsoft.WindowsSoundRecorder_8wekyb3d8bbwe!App")},
    {"osk", 5, 9, 71, B::None, L"osk.exe", R::HiddenShell, L"",
     V::XP, V::Never, E::All, L"", none},
    {"narrator", 5, 10, 72, B::None, L"Narrator.exe", R::HiddenShell, L"",
     V::XP, V::Never, E::All, L"", none},
    {"eudcedit", 5, 11, 73, B::SystemPrefix, L"eudcedit.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"charmap", 5, 12, 74, B::SystemPrefix, L"charmap.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"iexpress", 5, 13, 75, B::SystemPrefix, L"iexpress.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"rsop", 5, 14, 76, B::None, L"rsop.msc", R::PlainOpen, L"",
     V::XP, V::Never, E::NotHome, L"", Console(L"/k gpresult /r")},
    {"wmimgmt", 5, 15, 77, B::None, L"wmimgmt.msc", R::HiddenShell, L"",
     V::XP, V::Never, E::All, L"", none},
    {"odbcad32", 5, 16, 78, B::SystemPrefix, L"odbcad32.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
    {"wscript", 5, 17, 79, B::SystemPrefix, L"wscript.exe", R::PlainOpen, L"",
     V::XP, V::Never, E::All, L"", none},
}};

}  // namespace table

const std::array<UtilityEntry, UtilityCount>& Utilities() {
    return table::Entries;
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
