#include "catalogue/availability.h"
#include "catalogue/launch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

using catalogue::LaunchRule;
using catalogue::MissingReason;
using Files = std::vector<std::wstring>;

const std::wstring WindowsFolder = L"C:\\Windows";
const std::wstring ProgramFilesFolder = L"C:\\Program Files";

// The composed command as the window keeps it in its ExecList.
std::wstring CommandOf(const catalogue::UtilityEntry& entry, bool isWow64,
                       const std::wstring& programFiles = ProgramFilesFolder) {
    const catalogue::Prefixes prefixes =
        catalogue::ComputePrefixes(isWow64, WindowsFolder, programFiles);
    return catalogue::CategoryCommands(entry.CategoryIndex, prefixes, WindowsFolder)
        .at(static_cast<std::size_t>(entry.CategoryRow));
}

Files CandidatesOf(int catalogueNumber, bool isWow64) {
    const catalogue::UtilityEntry& entry =
        catalogue::Utilities().at(static_cast<std::size_t>(catalogueNumber - 1));
    return catalogue::CandidateFiles(entry, CommandOf(entry, isWow64), isWow64, WindowsFolder);
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return Lower(text).compare(0, prefix.size(), Lower(prefix)) == 0;
}

bool Contains(const std::wstring& text, const std::wstring& part) {
    return Lower(text).find(Lower(part)) != std::wstring::npos;
}

// Readable traces; the paths here are plain ASCII.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    return out;
}

std::wstring FileName(const std::wstring& path) {
    return Lower(path.substr(path.rfind(L'\\') + 1));
}

std::wstring Folder(const std::wstring& path) {
    return Lower(path.substr(0, path.rfind(L'\\')));
}

struct CandidateCase {
    int CatalogueNumber;
    const char* What;
    Files Native;  // 32-bit Windows, or a 64-bit process on 64-bit Windows
    Files Wow64;   // this 32-bit program on 64-bit Windows
};

const CandidateCase Cases[] = {
    {1, "perfmon.msc, plain open of a bare name",
     {L"C:\\Windows\\System32\\perfmon.msc"},
     {L"C:\\Windows\\System32\\perfmon.msc"}},
    {11, "gpedit.msc, plain open of a bare name",
     {L"C:\\Windows\\System32\\gpedit.msc"},
     {L"C:\\Windows\\System32\\gpedit.msc"}},
    {3, "taskmgr.exe, system prefix",
     {L"C:\\Windows\\System32\\taskmgr.exe"},
     {L"C:\\Windows\\Sysnative\\taskmgr.exe"}},
    {17, "cmd.exe, system prefix, opened plainly",
     {L"C:\\Windows\\System32\\cmd.exe"},
     {L"C:\\Windows\\Sysnative\\cmd.exe"}},
    {4, "regedit.exe, hidden shell",
     {L"C:\\Windows\\System32\\regedit.exe", L"C:\\Windows\\regedit.exe",
      L"C:\\Windows\\System32\\Wbem\\regedit.exe"},
     {L"C:\\Windows\\Sysnative\\regedit.exe", L"C:\\Windows\\regedit.exe",
      L"C:\\Windows\\Sysnative\\Wbem\\regedit.exe"}},
    {32, "secpol.msc, hidden shell",
     {L"C:\\Windows\\System32\\secpol.msc", L"C:\\Windows\\secpol.msc",
      L"C:\\Windows\\System32\\Wbem\\secpol.msc"},
     {L"C:\\Windows\\Sysnative\\secpol.msc", L"C:\\Windows\\secpol.msc",
      L"C:\\Windows\\Sysnative\\Wbem\\secpol.msc"}},
    {77, "wmimgmt.msc, hidden shell",
     {L"C:\\Windows\\System32\\wmimgmt.msc", L"C:\\Windows\\wmimgmt.msc",
      L"C:\\Windows\\System32\\Wbem\\wmimgmt.msc"},
     {L"C:\\Windows\\Sysnative\\wmimgmt.msc", L"C:\\Windows\\wmimgmt.msc",
      L"C:\\Windows\\Sysnative\\Wbem\\wmimgmt.msc"}},
    {41, "migwiz.exe, Windows folder through the hidden shell",
     {L"C:\\Windows\\System32\\migwiz\\migwiz.exe"},
     {L"C:\\Windows\\Sysnative\\migwiz\\migwiz.exe"}},
    {42, "sfc.exe in a console",
     {L"C:\\Windows\\System32\\sfc.exe"},
     {L"C:\\Windows\\Sysnative\\sfc.exe"}},
    {45, "icacls.exe in a console, a space before its switch",
     {L"C:\\Windows\\System32\\icacls.exe"},
     {L"C:\\Windows\\Sysnative\\icacls.exe"}},
    {47, "makecab.exe in a console, no switch",
     {L"C:\\Windows\\System32\\makecab.exe"},
     {L"C:\\Windows\\Sysnative\\makecab.exe"}},
    {61, "net.exe in a console",
     {L"C:\\Windows\\System32\\net.exe"},
     {L"C:\\Windows\\Sysnative\\net.exe"}},
    {27, "MSASCui.exe, Program Files",
     {L"C:\\Program Files\\Windows Defender\\MSASCui.exe"},
     {L"C:\\Program Files\\Windows Defender\\MSASCui.exe"}},
    {48, "iexplore.exe, Program Files",
     {L"C:\\Program Files\\Internet Explorer\\iexplore.exe"},
     {L"C:\\Program Files\\Internet Explorer\\iexplore.exe"}},
    {66, "DVDMaker.exe, Program Files",
     {L"C:\\Program Files\\DVD Maker\\DVDMaker.exe"},
     {L"C:\\Program Files\\DVD Maker\\DVDMaker.exe"}},
};

TEST(CandidateFiles, RepresentativeTools) {
    for (const CandidateCase& c : Cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(CandidatesOf(c.CatalogueNumber, false), c.Native);
        EXPECT_EQ(CandidatesOf(c.CatalogueNumber, true), c.Wow64);
    }
}

// A 32-bit process is told "Program Files (x86)"; the request still names the 64-bit folder.
TEST(CandidateFiles, UnderWow64TheProgramFilesToolsAreThe64BitOnes) {
    const catalogue::UtilityEntry& entry = catalogue::Utilities().at(47);
    ASSERT_EQ(entry.CatalogueNumber, 48);
    const std::wstring command = CommandOf(entry, true, L"C:\\Program Files (x86)");
    EXPECT_EQ(catalogue::CandidateFiles(entry, command, true, WindowsFolder),
              Files{L"C:\\Program Files\\Internet Explorer\\iexplore.exe"});
}

TEST(CandidateFiles, AnEmptyCommandHasNone) {
    EXPECT_TRUE(catalogue::CandidateFiles(catalogue::Utilities().front(), L"", false,
                                          WindowsFolder)
                    .empty());
}

// The name of the program a console runs, as its parameters give it.
std::wstring ConsoleProgramName(const std::wstring& parameters) {
    std::wstring rest = parameters.substr(parameters.find(L' ') + 1);
    return Lower(rest.substr(0, rest.find_first_of(L" /")));
}

TEST(CandidateFiles, EveryToolInBothModes) {
    ASSERT_EQ(catalogue::Utilities().size(), static_cast<std::size_t>(catalogue::UtilityCount));
    for (const bool isWow64 : {false, true}) {
        for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
            SCOPED_TRACE("tool " + std::to_string(entry.CatalogueNumber) +
                         (isWow64 ? ", WOW64" : ", native"));
            const std::wstring command = CommandOf(entry, isWow64);
            const Files files = catalogue::CandidateFiles(entry, command, isWow64, WindowsFolder);
            ASSERT_FALSE(files.empty());
            EXPECT_EQ(std::set<std::wstring>(files.begin(), files.end()).size(), files.size());

            const std::vector<std::wstring> execList(
                static_cast<std::size_t>(entry.CategoryRow) + 1, command);
            catalogue::LaunchContext context;
            context.CategoryIndex = entry.CategoryIndex;
            context.Row = entry.CategoryRow;
            context.ExecList = &execList;
            context.IsWow64 = isWow64;
            context.WindowsFolder = WindowsFolder;
            const auto request = catalogue::LaunchRequest(context);
            ASSERT_TRUE(request.has_value());
            const bool throughSysnative = Contains(request->File, L"\\Sysnative\\");

            for (const std::wstring& file : files) {
                SCOPED_TRACE(Narrow(file));
                EXPECT_TRUE(StartsWith(file, WindowsFolder + L"\\") ||
                            StartsWith(file, ProgramFilesFolder + L"\\"));
                EXPECT_FALSE(!isWow64 && Contains(file, L"\\Sysnative\\"));
                EXPECT_FALSE(isWow64 && throughSysnative && Contains(file, L"\\System32\\"));
                // Bare names opened plainly are looked for where the shell's own redirected look
                // goes.
                if (isWow64 && !throughSysnative && StartsWith(file, WindowsFolder + L"\\")) {
                    EXPECT_EQ(Folder(file), Lower(WindowsFolder + L"\\System32"));
                }

                switch (entry.Rule) {
                    case LaunchRule::PlainOpen:
                        EXPECT_EQ(FileName(file), FileName(request->File));
                        if (!Contains(command, L"\\")) {
                            EXPECT_EQ(Folder(file), Lower(WindowsFolder + L"\\System32"));
                        }
                        break;
                    case LaunchRule::HiddenShell:
                        EXPECT_EQ(FileName(file), FileName(command));
                        break;
                    case LaunchRule::ConsoleShell:
                        EXPECT_EQ(FileName(file), ConsoleProgramName(entry.ConsoleParameters));
                        EXPECT_EQ(Folder(file), Lower(WindowsFolder) +
                                                    (isWow64 ? L"\\sysnative" : L"\\system32"));
                        break;
                }
            }
            // A plain open of a full path is checked exactly where it is opened.
            if (entry.Rule == LaunchRule::PlainOpen && Contains(command, L"\\")) {
                EXPECT_EQ(files, Files{request->File});
            }
        }
    }
}

TEST(WindowsFacts, VersionsFromTheirNumbers) {
    using V = catalogue::WindowsVersion;
    const struct {
        unsigned major, minor, build;
        V version;
    } cases[] = {
        {5, 1, 2600, V::XP},      {5, 2, 3790, V::XP},      {6, 0, 6002, V::Vista},
        {6, 1, 7601, V::Seven},   {6, 2, 9200, V::Eight},   {6, 3, 9600, V::Eight},
        {10, 0, 10240, V::Ten},   {10, 0, 19045, V::Ten},   {10, 0, 21999, V::Ten},
        {10, 0, 22000, V::Eleven}, {10, 0, 26100, V::Eleven},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." +
                     std::to_string(c.build));
        EXPECT_EQ(catalogue::VersionOf(c.major, c.minor, c.build), c.version);
    }
}

TEST(WindowsFacts, HomeEditions) {
    for (const wchar_t* home : {L"Core", L"CoreN", L"CoreSingleLanguage", L"CoreCountrySpecific",
                                L"core", L"HomeBasic", L"HomePremium", L"HomePremiumN", L"Starter",
                                L"StarterN"})
        EXPECT_TRUE(catalogue::IsHomeEditionId(home)) << Narrow(home);
    for (const wchar_t* other : {L"", L"Professional", L"ProfessionalN", L"Enterprise",
                                 L"Education", L"Ultimate", L"ServerStandard", L"IoTEnterprise"})
        EXPECT_FALSE(catalogue::IsHomeEditionId(other)) << Narrow(other);
}

// The one decision, as one table: the running Windows (version, Home or not, WOW64), what the
// file queries found, and what follows: how the tool is reached, the reason the row gives, and
// the exact request that starting it sends.
TEST(DecideTool, Table) {
    using V = catalogue::WindowsVersion;
    using catalogue::Route;
    const std::wstring aliases = L"C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps";
    constexpr int NoReason = -1;
    const struct {
        int number;
        V version;
        bool home, wow64, own, alias;
        Route how;
        int reason;  // a MissingReason shown, or NoReason
        const wchar_t* file;        // of the request; null when nothing is sent
        const wchar_t* parameters;  // null for none
        int show;
    } cases[] = {
        // Windows Update: the window up to 8.1, a Settings page from 10 on.
        {53, V::Seven, false, false, true, false, Route::Own, NoReason, L"wuapp.exe", nullptr, 5},
        {53, V::Seven, false, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\wuapp.exe", nullptr, 5},
        {53, V::Seven, false, true, false, false, Route::None, int(MissingReason::NotFound), nullptr,
         nullptr, 0},
        {53, V::Ten, false, true, false, false, Route::Successor, NoReason,
         L"ms-settings:windowsupdate", nullptr, 5},
        {53, V::Eleven, true, false, false, false, Route::Successor, NoReason,
         L"ms-settings:windowsupdate", nullptr, 5},
        {53, V::Ten, false, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\wuapp.exe", nullptr, 5},
        {53, V::XP, false, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        // Windows Defender: Windows Security from 10 on.
        {27, V::Seven, false, true, true, false, Route::Own, NoReason,
         L"C:\\Program Files\\Windows Defender\\MSASCui.exe", nullptr, 5},
        {27, V::Ten, false, true, false, false, Route::Successor, NoReason, L"windowsdefender:",
         nullptr, 5},
        {27, V::XP, false, false, false, false, Route::None, int(MissingReason::NotFound), nullptr,
         nullptr, 0},
        // Sticky Notes and Sound Recorder: apps, opened by explorer.exe.
        {63, V::Ten, false, true, false, false, Route::Successor, NoReason,
         L"C:\\Windows\\explorer.exe", L"shell:AppsFolder\\Microsoft.MicrosoftStickyNotes_8wekyb3d8bbwe!App", 5},
        {63, V::Vista, false, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        {63, V::Seven, true, false, true, false, Route::Own, NoReason, L"StikyNot.exe", nullptr, 5},
        {70, V::Eleven, false, false, false, false, Route::Successor, NoReason,
         L"C:\\Windows\\explorer.exe", L"shell:AppsFolder\\Microsoft.WindowsSoundRecorder_8wekyb3d8bbwe!App", 5},
        // Internet Explorer: its file opens Edge on 10, it is gone from 11.
        {48, V::Ten, false, true, true, false, Route::Own, NoReason,
         L"C:\\Program Files\\Internet Explorer\\iexplore.exe", nullptr, 5},
        {48, V::Eleven, false, true, false, false, Route::Successor, NoReason, L"microsoft-edge:",
         nullptr, 5},
        {48, V::Seven, false, false, false, false, Route::None, int(MissingReason::NotFound),
         nullptr, nullptr, 0},
        // Paint and Snipping Tool: Store apps on 11, reached through their aliases.
        {67, V::Eleven, false, true, false, true, Route::Alias, NoReason,
         L"C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps\\mspaint.exe", nullptr, 5},
        {67, V::Eleven, true, false, false, false, Route::Successor, NoReason,
         L"C:\\Windows\\explorer.exe", L"shell:AppsFolder\\Microsoft.Paint_8wekyb3d8bbwe!App", 5},
        {67, V::Ten, false, true, true, true, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\mspaint.exe", nullptr, 5},
        {64, V::Eleven, false, false, false, true, Route::Alias, NoReason,
         L"C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps\\SnippingTool.exe", nullptr, 5},
        {64, V::Eleven, false, false, false, false, Route::None, int(MissingReason::NotFound),
         nullptr, nullptr, 0},
        {64, V::Seven, true, false, false, false, Route::None, int(MissingReason::Edition), nullptr,
         nullptr, 0},
        {64, V::Seven, false, false, false, false, Route::None, int(MissingReason::NotFound),
         nullptr, nullptr, 0},
        {64, V::XP, false, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        // Local Users and Groups: its file refuses to run on Home; User Accounts opens instead.
        {12, V::Ten, true, true, true, false, Route::Successor, int(MissingReason::Edition),
         L"C:\\Windows\\Sysnative\\netplwiz.exe", nullptr, 5},
        {12, V::Seven, true, false, true, false, Route::None, int(MissingReason::Edition), nullptr,
         nullptr, 0},
        {12, V::Ten, false, true, true, false, Route::Own, NoReason, L"lusrmgr.msc", nullptr, 5},
        {12, V::XP, true, false, true, false, Route::None, int(MissingReason::Edition), nullptr,
         nullptr, 0},
        // The EFS certificate wizard: there on Home, but Home has no EFS.
        {33, V::Ten, true, true, true, false, Route::None, int(MissingReason::Edition), nullptr,
         nullptr, 0},
        {33, V::Ten, false, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\rekeywiz.exe", nullptr, 5},
        {33, V::XP, true, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        // Group Policy: none on Home; Resultant Set of Policy gives way to gpresult from 10 on.
        {11, V::Eleven, true, true, false, false, Route::None, int(MissingReason::Edition), nullptr,
         nullptr, 0},
        {11, V::Eleven, false, true, true, false, Route::Own, NoReason, L"gpedit.msc", nullptr, 5},
        {76, V::Ten, true, true, true, false, Route::Successor, int(MissingReason::Edition),
         L"C:\\Windows\\Sysnative\\cmd.exe", L"/k gpresult /r", 5},
        {76, V::Ten, true, false, false, false, Route::Successor, int(MissingReason::Edition),
         L"cmd.exe", L"/k gpresult /r", 5},
        {76, V::Seven, true, false, false, false, Route::None, int(MissingReason::Edition),
         nullptr, nullptr, 0},
        // Still in Windows 11: never "Removed".
        {21, V::Eleven, false, true, false, false, Route::None, int(MissingReason::NotFound),
         nullptr, nullptr, 0},
        {20, V::Eleven, false, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\psr.exe", nullptr, 5},
        {20, V::Eleven, false, true, false, false, Route::Successor, NoReason, L"ms-screenclip:",
         nullptr, 5},
        {20, V::Seven, false, false, false, false, Route::None, int(MissingReason::NotFound),
         nullptr, nullptr, 0},
        {15, V::Eleven, false, false, false, false, Route::Successor, NoReason,
         L"ms-settings:troubleshoot", nullptr, 5},
        // Came later: not in this version, whatever the edition.
        {20, V::XP, true, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        {15, V::Vista, false, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        {14, V::XP, false, false, false, false, Route::None, int(MissingReason::NotInVersion),
         nullptr, nullptr, 0},
        {20, V::XP, false, false, true, false, Route::Own, NoReason, L"psr.exe", nullptr, 5},
        // Removed, nothing in its place.
        {31, V::Ten, false, true, false, false, Route::None, int(MissingReason::Removed), nullptr,
         nullptr, 0},
        {31, V::Seven, false, true, false, false, Route::None, int(MissingReason::NotFound),
         nullptr, nullptr, 0},
        {41, V::Eleven, false, true, false, false, Route::None, int(MissingReason::Removed), nullptr,
         nullptr, 0},
        {66, V::Ten, false, true, false, false, Route::None, int(MissingReason::Removed), nullptr,
         nullptr, 0},
        {66, V::Seven, true, true, false, false, Route::None, int(MissingReason::Edition), nullptr,
         nullptr, 0},
        {26, V::Eleven, true, true, false, false, Route::Successor, NoReason,
         L"ms-settings:printers", nullptr, 5},
        // Their own requests, by rule, as the list sends them.
        {41, V::Seven, false, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\cmd.exe", L"/c C:\\Windows\\System32\\migwiz\\migwiz.exe", 0},
        {4, V::Ten, false, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\cmd.exe", L"/c regedit.exe", 0},
        {4, V::Ten, false, false, true, false, Route::Own, NoReason, L"cmd.exe", L"/c regedit.exe", 0},
        {55, V::XP, false, false, true, false, Route::Own, NoReason, L"cmd.exe", L"/k ping.exe/?", 5},
        {55, V::Eleven, true, true, true, false, Route::Own, NoReason,
         L"C:\\Windows\\Sysnative\\cmd.exe", L"/k ping.exe/?", 5},
    };
    void* const owner = reinterpret_cast<void*>(0x1234);
    for (const auto& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.number) + ", version " +
                     std::to_string(int(c.version)) + (c.home ? ", Home" : ", Pro") +
                     (c.wow64 ? ", WOW64" : "") + (c.own ? ", file" : "") +
                     (c.alias ? ", alias" : ""));
        const catalogue::UtilityEntry& entry = catalogue::Utilities()[c.number - 1];
        const catalogue::ToolState state =
            catalogue::DecideTool(entry, {c.version, c.home}, {c.own, c.alias});
        EXPECT_EQ(state.How, c.how);
        EXPECT_EQ(state.ShowReason ? int(state.Reason) : NoReason, c.reason);

        catalogue::ToolContext context;
        context.Owner = owner;
        context.Folders = catalogue::ComputePrefixes(c.wow64, WindowsFolder, ProgramFilesFolder);
        context.WindowsFolder = WindowsFolder;
        context.IsWow64 = c.wow64;
        context.AliasFolder = aliases;
        const auto request = catalogue::ToolRequest(entry, state.How, context);
        ASSERT_EQ(request.has_value(), c.file != nullptr);
        if (!request) continue;
        catalogue::ShellRequest expected;
        expected.Owner = owner;
        expected.Verb = L"open";
        expected.File = c.file;
        if (c.parameters) expected.Parameters = c.parameters;
        expected.ShowCommand = c.show;
        EXPECT_EQ(*request, expected) << Narrow(request->File) << " "
                                      << Narrow(request->Parameters.value_or(L"<none>"));
    }
}

// Every tool on every version, edition and file state: the rules that no row of the table may
// break.
TEST(DecideTool, EveryToolEverywhere) {
    using V = catalogue::WindowsVersion;
    using catalogue::Route;
    for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
        SCOPED_TRACE("tool " + std::to_string(entry.CatalogueNumber));
        for (V version : {V::XP, V::Vista, V::Seven, V::Eight, V::Ten, V::Eleven})
            for (bool home : {false, true})
                for (bool own : {false, true})
                    for (bool alias : {false, true}) {
                        SCOPED_TRACE(std::to_string(int(version)) + (home ? " Home" : " Pro") +
                                     (own ? " file" : "") + (alias ? " alias" : ""));
                        const catalogue::ToolState state =
                            catalogue::DecideTool(entry, {version, home}, {own, alias});
                        // A row with nothing to start always says why.
                        if (state.How == Route::None) {
                            EXPECT_TRUE(state.ShowReason);
                        }
                        // Only a Windows that dropped a tool calls it removed.
                        if (state.ShowReason && state.Reason == MissingReason::Removed) {
                            EXPECT_GE(version, entry.RemovedIn);
                        }
                        // A tool that came later is not in this version, never removed or
                        // missing from the edition.
                        if (version < entry.Since && !own) {
                            EXPECT_EQ(state.How, Route::None);
                            EXPECT_EQ(state.Reason, MissingReason::NotInVersion);
                        }
                        // Successors from their version on; aliases only for tools with one.
                        if (state.How == Route::Successor) {
                            EXPECT_GE(version, entry.Instead.From);
                        }
                        if (state.How == Route::Alias) {
                            EXPECT_TRUE(*entry.Alias);
                        }
                        // Its own file, where the edition allows it, is always what starts.
                        const bool refused = home && entry.In == catalogue::Editions::NotHome;
                        if (own && !refused && version >= entry.Since) {
                            EXPECT_EQ(state.How, Route::Own);
                        }
                    }
    }
}

// With its file there, on Windows 7 Professional, each tool sends exactly what its category's list
// sends: the request the launch rules give.
TEST(DecideTool, WindowsSevenSendsTheListsOwnRequests) {
    for (const bool wow64 : {false, true}) {
        for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
            SCOPED_TRACE("tool " + std::to_string(entry.CatalogueNumber) + (wow64 ? ", WOW64" : ""));
            const catalogue::ToolState state = catalogue::DecideTool(
                entry, {catalogue::WindowsVersion::Seven, false}, {true, false});
            ASSERT_EQ(state.How, catalogue::Route::Own);
            const std::vector<std::wstring> execList =
                catalogue::CategoryCommands(entry.CategoryIndex,
                                            catalogue::ComputePrefixes(wow64, WindowsFolder,
                                                                       ProgramFilesFolder),
                                            WindowsFolder);
            catalogue::LaunchContext list;
            list.CategoryIndex = entry.CategoryIndex;
            list.Row = entry.CategoryRow;
            list.ExecList = &execList;
            list.IsWow64 = wow64;
            list.WindowsFolder = WindowsFolder;
            catalogue::ToolContext tool;
            tool.Folders = catalogue::ComputePrefixes(wow64, WindowsFolder, ProgramFilesFolder);
            tool.WindowsFolder = WindowsFolder;
            tool.IsWow64 = wow64;
            EXPECT_EQ(catalogue::ToolRequest(entry, state.How, tool),
                      catalogue::LaunchRequest(list));
        }
    }
}

TEST(AliasFile, OnlyForToolsWithAnAlias) {
    const std::wstring folder = L"C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps";
    EXPECT_EQ(catalogue::AliasFile(catalogue::Utilities()[66], folder), folder + L"\\mspaint.exe");
    EXPECT_EQ(catalogue::AliasFile(catalogue::Utilities()[63], folder),
              folder + L"\\SnippingTool.exe");
    EXPECT_EQ(catalogue::AliasFile(catalogue::Utilities()[2], folder), L"");  // Task Manager
    EXPECT_EQ(catalogue::AliasFile(catalogue::Utilities()[66], L""), L"");
}

// One look per file, in order, and only until an answer settles it.
TEST(LookForFiles, OwnFileFirstThenTheAlias) {
    using catalogue::FileLook;
    const catalogue::UtilityEntry& paint = catalogue::Utilities()[66];
    catalogue::ToolFolders where;
    where.WindowsFolder = WindowsFolder;
    where.AliasFolder = L"C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps";
    where.Folders = catalogue::ComputePrefixes(false, WindowsFolder, ProgramFilesFolder);
    const Files own = CandidatesOf(67, false);
    ASSERT_EQ(own.size(), 1u);
    const std::wstring alias = catalogue::AliasFile(paint, where.AliasFolder);
    struct Case {
        const char* What;
        FileLook Own, Alias;
        bool FoundOwn, FoundAlias;
        std::size_t Looks;
    };
    const Case cases[] = {
        {"its own file", FileLook::There, FileLook::There, true, false, 1},
        {"one we may not look at counts as there", FileLook::Unknown, FileLook::Absent, true,
         false, 1},
        {"only the alias", FileLook::Absent, FileLook::There, false, true, 2},
        {"an alias that does not answer is not there", FileLook::Absent, FileLook::Unknown, false,
         false, 2},
        {"neither", FileLook::Absent, FileLook::Absent, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Files asked;
        const catalogue::FoundFiles found =
            catalogue::LookForFiles(paint, where, [&](const std::wstring& file) {
                asked.push_back(file);
                if (file == own[0]) return c.Own;
                if (file == alias) return c.Alias;
                ADD_FAILURE() << "looked for an unexpected file";
                return FileLook::Absent;
            });
        EXPECT_EQ(found.Own, c.FoundOwn);
        EXPECT_EQ(found.Alias, c.FoundAlias);
        EXPECT_EQ(asked.size(), c.Looks);
    }
    // A tool without an alias asks only for its own files.
    Files asked;
    catalogue::LookForFiles(catalogue::Utilities()[2], where, [&](const std::wstring& file) {
        asked.push_back(file);
        return FileLook::Absent;
    });
    EXPECT_EQ(asked, CandidatesOf(3, false));
}

}  // namespace
