// The window as later and earlier Windows versions show it, with the shipped English texts: Wine
// reports the version named by the Version value under
// HKCU\Software\Wine\AppDefaults\<exe>, read when a process starts, so each version runs in a
// child process of this binary started after that value is set. The edition is the EditionID
// value, which the program reads when it first looks for a tool.
#include "catalogue/running_windows.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace windowtest;

// Set in the child: the Wine version it was started as, and where it reports each test.
const char* const ChildVersion = "ORV_TODAY_CHILD_VERSION";
const char* const ChildReport = "ORV_TODAY_CHILD_REPORT";

std::string StartedAs() {
    const char* version = std::getenv(ChildVersion);
    return version ? version : "";
}

// Runs in the child process started as its version only; every other run skips them.
class Today : public MainWindow {
protected:
    explicit Today(const char* version) : version_(version) {}
    void SetUp() override {
        if (StartedAs() != version_) GTEST_SKIP() << "runs in the child process AsWindows starts";
        MainWindow::SetUp();
        langName_.SetText(L"English");  // the shipped texts, successor lines included
    }
    void TearDown() override {
        if (StartedAs() != version_) return;
        MainWindow::TearDown();
        if (const char* report = std::getenv(ChildReport)) {
            std::ofstream out(report, std::ios::app | std::ios::binary);
            out << ::testing::UnitTest::GetInstance()->current_test_info()->name() << " "
                << (HasFailure() ? "failed" : "passed") << "\n";
        }
    }
    static bool IsWindows(catalogue::WindowsVersion version) {
        return catalogue::RunningWindows().Version == version;
    }
    const catalogue::UtilityEntry& Tool(int number) { return catalogue::Utilities()[number - 1]; }
    // Shows the tool's category and waits until its files have been looked at, which a greyed
    // row of the category (one Wine never has) shows.
    void ShowChecked(int number, int greyedNumber) {
        ClickRow(*form_->GridCategories, Tool(number).CategoryIndex);
        const int greyed = Tool(greyedNumber).CategoryRow;
        EXPECT_TRUE(WaitUntil(
            [&] {
                PumpMessages();
                return Cell(greyed).find(L"#8a8a8a") != std::wstring::npos;
            },
            3000));
        Take();
    }
    std::wstring Cell(int row) { return form_->GridAppList->CellText(2, row); }
    // What starting the tool's row with Enter sends.
    std::vector<ShellRequest> Started(int number) {
        ClickRow(*form_->GridAppList, Tool(number).CategoryRow);
        Take();
        g_reports.clear();
        Enter(*form_->GridAppList);
        return Take();
    }
    bool Muted(int number) { return Cell(Tool(number).CategoryRow).find(L"#8a8a8a") != std::wstring::npos; }
    bool Says(int number, const std::wstring& text) {
        return Cell(Tool(number).CategoryRow).find(text) != std::wstring::npos;
    }
    void ExpectNoFile(const std::vector<std::wstring>& files) {
        for (const std::wstring& file : files)
            ASSERT_FALSE(FileExists(file)) << testing::PrintToString(file);
    }

private:
    std::string version_;
};

class Today10 : public Today {
protected:
    Today10() : Today("win10") {}
};
class Today7 : public Today {
protected:
    Today7() : Today("win7") {}
};
class TodayXP : public Today {
protected:
    TodayXP() : Today("winxp") {}
};

const wchar_t* const WindowsUpdateLine = L"Opens Windows Update in Settings instead";

TEST_F(Today10, WindowsUpdateOpensItsSettingsPage) {
    ASSERT_TRUE(IsWindows(catalogue::WindowsVersion::Ten));
    tools_.Remove();  // the files as Wine has them: no wuapp.exe
    edition_.SetText(L"Professional");
    ui::TfmWinUtilities& f = Start();
    ShowChecked(53, 58);  // Windows Update; finger.exe is greyed
    const int row = Tool(53).CategoryRow;
    EXPECT_FALSE(Muted(53));
    EXPECT_TRUE(Says(53, WindowsUpdateLine)) << testing::PrintToString(Cell(row));
    EXPECT_NE(f.GridAppList->RowDescription(row).find(WindowsUpdateLine), std::wstring::npos);
    EXPECT_EQ(Started(53),
              (std::vector<ShellRequest>{Expected(L"ms-settings:windowsupdate", nullptr, 5)}));
    EXPECT_TRUE(g_reports.empty());
}

// A word that only the line of what opens instead has finds the tool, and the result starts
// what opens.
TEST_F(Today10, FoundByWhatOpensInItsPlace) {
    tools_.Remove();
    lang_.WriteUtf16(L"OrvToday",
                     TestLanguage() + L"[Windows Utils Instead]\r\n53=Opens the Frobnicator\r\n");
    langName_.SetText(L"OrvToday");
    ui::TfmWinUtilities& f = Start();
    f.edFindTool->SetText(L"frobnicator");
    PumpMessages();
    ASSERT_EQ(f.GridAppList->RowCount(), 1);
    EXPECT_EQ(f.GridAppList->RowName(0), Name(53));
    EXPECT_TRUE(WaitUntil([&] { PumpMessages(); return Cell(0).find(L"Frobnicator") != std::wstring::npos; },
                          3000));
    Take();
    Enter(*f.GridAppList);
    EXPECT_EQ(Take(),
              (std::vector<ShellRequest>{Expected(L"ms-settings:windowsupdate", nullptr, 5)}));
}

TEST_F(Today10, Home_LocalUsersAndGroupsSaysSoAndOpensUserAccounts) {
    ASSERT_TRUE(IsWindows(catalogue::WindowsVersion::Ten));
    ASSERT_TRUE(FileExists(forms_(L"$W\\System32\\lusrmgr.msc")));  // planted: Home has the file
    edition_.SetText(L"Core");
    Start();
    ShowChecked(12, 11);  // Group Policy is greyed: no editor on Home
    EXPECT_FALSE(Muted(12));
    EXPECT_TRUE(Says(12, L"Not part of this edition of Windows"));
    EXPECT_TRUE(Says(12, L"Opens User Accounts instead"));
    EXPECT_EQ(Started(12), (std::vector<ShellRequest>{ExpectedIn(L"$Snetplwiz.exe", nullptr, 5)}));
    // The EFS wizard is there too, but Home has no EFS: greyed, and nothing starts.
    ClickRow(*form_->GridCategories, Tool(33).CategoryIndex);
    EXPECT_TRUE(WaitUntil([&] { PumpMessages(); return Muted(33); }, 3000));
    EXPECT_TRUE(Says(33, L"Not part of this edition of Windows"));
    EXPECT_TRUE(Started(33).empty());
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find(L"Not part of this edition of Windows"), std::wstring::npos);
}

TEST_F(Today10, PaintStartsThroughItsAlias) {
    tools_.Remove();  // no mspaint.exe in Wine's system folders
    const std::wstring command = forms_(L"$Smspaint.exe");
    ExpectNoFile({command, forms_(L"$W\\System32\\mspaint.exe")});
    const std::wstring folder = catalogue::AppAliasFolder();
    ASSERT_FALSE(folder.empty());
    const std::wstring local = folder.substr(0, folder.rfind(L'\\'));  // ...\Microsoft
    const bool madeLocal = CreateDirectoryW(local.c_str(), nullptr) != FALSE;
    const bool madeFolder = CreateDirectoryW(folder.c_str(), nullptr) != FALSE;
    const std::wstring alias = folder + L"\\mspaint.exe";
    WriteBytesFile(alias, "");  // an alias is a file of no length
    Start();
    ShowChecked(67, 66);  // Paint; DVD Maker is greyed: gone since Windows 8
    EXPECT_FALSE(Muted(67));
    EXPECT_FALSE(Says(67, L"<i>"));  // the tool itself: nothing to say
    EXPECT_EQ(Started(67), (std::vector<ShellRequest>{Expected(alias, nullptr, 5)}));
    form_.reset();
    DeleteFileW(alias.c_str());
    if (madeFolder) RemoveDirectoryW(folder.c_str());
    if (madeLocal) RemoveDirectoryW(local.c_str());
}

TEST_F(Today7, WindowsUpdateOffersNoSettingsPage) {
    ASSERT_TRUE(IsWindows(catalogue::WindowsVersion::Seven));
    tools_.Remove();
    edition_.SetText(L"Professional");
    Start();
    ShowChecked(53, 58);
    EXPECT_TRUE(Muted(53));
    EXPECT_TRUE(Says(53, L"Not found on this computer"));
    EXPECT_FALSE(Says(53, WindowsUpdateLine));
    EXPECT_TRUE(Started(53).empty());
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find(L"Not found on this computer"), std::wstring::npos);
}

TEST_F(TodayXP, LaterToolsAreNotInThisVersion) {
    ASSERT_TRUE(IsWindows(catalogue::WindowsVersion::XP));
    tools_.Remove();
    Start();
    ShowChecked(20, 11);  // Steps Recorder; Group Policy is greyed
    EXPECT_TRUE(Muted(20));
    EXPECT_TRUE(Says(20, L"Not in this version of Windows"));
    EXPECT_FALSE(Says(20, L"Removed"));
}

// Starts this binary again as Wine's version, runs the tests for it and reads back their results.
void RunAs(const wchar_t* version, const char* suite, const std::string& expected) {
    const std::string name(version, version + lstrlenW(version));
    SavedRegistryValue wine(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\today_tests.exe",
                            L"Version");
    wine.SetText(version);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring report = ExeFolder() + L"today-child-" + std::wstring(version) + L".txt";
    DeleteFileW(report.c_str());
    SetEnvironmentVariableA(ChildVersion, name.c_str());
    SetEnvironmentVariableA(ChildReport, std::string(report.begin(), report.end()).c_str());
    const std::string filter = std::string("--gtest_filter=") + suite + ".*";
    const Process child(exe, std::wstring(filter.begin(), filter.end()));
    SetEnvironmentVariableA(ChildVersion, nullptr);
    SetEnvironmentVariableA(ChildReport, nullptr);
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.WaitForExit(120000), 0) << "as " << name;
    const std::string results = ReadBytesFile(report);
    DeleteFileW(report.c_str());
    EXPECT_EQ(results, expected) << "as " << name;
}

TEST(AsWindows, Ten) {
    if (!StartedAs().empty()) GTEST_SKIP() << "the child runs the tests it was started for";
    RunAs(L"win10", "Today10",
          "WindowsUpdateOpensItsSettingsPage passed\n"
          "FoundByWhatOpensInItsPlace passed\n"
          "Home_LocalUsersAndGroupsSaysSoAndOpensUserAccounts passed\n"
          "PaintStartsThroughItsAlias passed\n");
}

TEST(AsWindows, Seven) {
    if (!StartedAs().empty()) GTEST_SKIP() << "the child runs the tests it was started for";
    RunAs(L"win7", "Today7", "WindowsUpdateOffersNoSettingsPage passed\n");
}

TEST(AsWindows, XP) {
    if (!StartedAs().empty()) GTEST_SKIP() << "the child runs the tests it was started for";
    RunAs(L"winxp", "TodayXP", "LaterToolsAreNotInThisVersion passed\n");
}

}  // namespace
