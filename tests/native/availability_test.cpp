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

TEST(ReasonIfMissing, NamedExamples) {
    EXPECT_EQ(catalogue::ReasonIfMissing(11), MissingReason::Edition);   // gpedit.msc
    EXPECT_EQ(catalogue::ReasonIfMissing(12), MissingReason::Edition);   // lusrmgr.msc
    EXPECT_EQ(catalogue::ReasonIfMissing(32), MissingReason::Edition);   // secpol.msc
    EXPECT_EQ(catalogue::ReasonIfMissing(41), MissingReason::Removed);   // migwiz
    EXPECT_EQ(catalogue::ReasonIfMissing(31), MissingReason::Removed);   // syskey
    EXPECT_EQ(catalogue::ReasonIfMissing(27), MissingReason::Removed);   // MSASCui
    EXPECT_EQ(catalogue::ReasonIfMissing(21), MissingReason::Removed);   // Mobility Center
    EXPECT_EQ(catalogue::ReasonIfMissing(48), MissingReason::Removed);   // Internet Explorer
    EXPECT_EQ(catalogue::ReasonIfMissing(3), MissingReason::NotFound);   // Task Manager
    EXPECT_EQ(catalogue::ReasonIfMissing(4), MissingReason::NotFound);   // Registry Editor
    EXPECT_EQ(catalogue::ReasonIfMissing(17), MissingReason::NotFound);  // Command Prompt
    EXPECT_EQ(catalogue::ReasonIfMissing(67), MissingReason::NotFound);  // Paint
    EXPECT_EQ(catalogue::ReasonIfMissing(68), MissingReason::NotFound);  // Calculator
}

TEST(ReasonIfMissing, EveryTool) {
    const std::set<int> edition = {11, 12, 32, 33, 64, 76};
    const std::set<int> removed = {15, 20, 21, 27, 31, 41, 48, 53, 63, 66, 70};
    for (int n = 1; n <= catalogue::UtilityCount; ++n) {
        SCOPED_TRACE("tool " + std::to_string(n));
        const MissingReason expected = edition.count(n)   ? MissingReason::Edition
                                       : removed.count(n) ? MissingReason::Removed
                                                          : MissingReason::NotFound;
        EXPECT_EQ(catalogue::ReasonIfMissing(n), expected);
    }
    EXPECT_EQ(catalogue::ReasonIfMissing(0), MissingReason::NotFound);
    EXPECT_EQ(catalogue::ReasonIfMissing(80), MissingReason::NotFound);
}

}  // namespace
