// The real program under rough handling: twenty copies started at the same moment, and a copy
// killed right after the user's choice.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

const wchar_t* const SuiteKey = L"Software\\Orvalde";
const wchar_t* const ModuleKey = L"Software\\Orvalde\\Windows Utils";
const wchar_t* const Caption = L"Orvalde 7: Stress Test";
const DWORD Bound = 15000;

// Copies started suspended and let go together, so that they meet at the single-instance guard.
class SimultaneousStart {
public:
    SimultaneousStart(const std::wstring& exe, int count) {
        for (int i = 0; i < count; ++i) {
            std::wstring command = L"\"" + exe + L"\"";
            STARTUPINFOW si{};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi{};
            if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                               nullptr, nullptr, &si, &pi))
                started_.push_back(pi);
        }
        for (const PROCESS_INFORMATION& pi : started_) ResumeThread(pi.hThread);
    }
    ~SimultaneousStart() {
        for (const PROCESS_INFORMATION& pi : started_) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi.hProcess, 1);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    SimultaneousStart(const SimultaneousStart&) = delete;
    SimultaneousStart& operator=(const SimultaneousStart&) = delete;

    size_t Count() const { return started_.size(); }
    std::vector<PROCESS_INFORMATION> Running() const {
        std::vector<PROCESS_INFORMATION> running;
        for (const PROCESS_INFORMATION& pi : started_)
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) running.push_back(pi);
        return running;
    }
    // Exit codes of the copies that have ended.
    std::vector<DWORD> ExitCodes() const {
        std::vector<DWORD> codes;
        for (const PROCESS_INFORMATION& pi : started_) {
            DWORD code = 0;
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(pi.hProcess, &code))
                codes.push_back(code);
        }
        return codes;
    }

private:
    std::vector<PROCESS_INFORMATION> started_;
};

DWORD StoredDword(const wchar_t* subkey, const wchar_t* name, DWORD* type) {
    HKEY key;
    DWORD value = 0xDEADBEEF, size = sizeof value;
    *type = REG_NONE;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        if (RegQueryValueExW(key, name, nullptr, type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS)
            *type = REG_NONE;
        RegCloseKey(key);
    }
    return value;
}

LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

class StartupStress : public ::testing::Test {
protected:
    void SetUp() override {
        WriteUtf16File(folder_.LangFolder() + L"OrvStress.lng",
                       L"[Windows Utils]\r\nWindows Utils=Stress Test\r\n"
                       L"[WhatYouShouldKnow]\r\nHide=Hide...\r\n[Main Buttons]\r\nHelp=Help\r\n");
        langName_.SetText(L"OrvStress");
        index_.Remove();
        helpHidden_.Remove();
    }

    ProgramFolder folder_;
    SavedRegistryValue langName_{HKEY_CURRENT_USER, SuiteKey, L"LangName"};
    SavedRegistryValue index_{HKEY_CURRENT_USER, SuiteKey, L"Win7Utils_Index"};
    SavedRegistryValue helpHidden_{HKEY_CURRENT_USER, ModuleKey, L"isHelpHidden"};
};

TEST_F(StartupStress, TwentyCopiesStartedAtOnceLeaveOneWindow) {
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SimultaneousStart copies(folder_.Exe(), 20);
        ASSERT_EQ(copies.Count(), 20u);
        // Twenty Wine processes on a loaded machine: a minute for the nineteen to give way.
        EXPECT_TRUE(WaitUntil([&] { return copies.Running().size() <= 1; }, 60000));
        const std::vector<PROCESS_INFORMATION> running = copies.Running();
        ASSERT_EQ(running.size(), 1u);
        const std::vector<DWORD> codes = copies.ExitCodes();
        EXPECT_EQ(codes.size(), 19u);
        EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](DWORD c) { return c == 0; }));

        HWND window = WaitForWindow(L"TfmWinUtilities", running[0].dwProcessId, Bound);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowText(window), Caption);
        EXPECT_TRUE(Answers(window));
        EXPECT_EQ(TopLevelWindows(L"TfmWinUtilities").size(), 1u);
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(running[0].hProcess, Bound), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(running[0].hProcess, &code);
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(TopLevelWindows(L"TfmWinUtilities").empty());
    }
}

TEST_F(StartupStress, ChoicesSurviveTheProcessBeingKilled) {
    enum Choice { Category, HelpLink };
    const struct {
        const char* what;
        Choice choice;
        int row;  // for a category
        DWORD index;
        DWORD hidden;  // REG_NONE's 0xDEADBEEF: absent
    } steps[] = {
        {"category 3", Category, 3, 3, 0xDEADBEEF}, {"hide the help", HelpLink, 0, 3, 1},
        {"category 5", Category, 5, 5, 1},          {"show the help", HelpLink, 0, 5, 0},
        {"category 1", Category, 1, 1, 0},          {"hide the help again", HelpLink, 0, 1, 1},
    };
    DWORD lastIndex = 0, lastHidden = 0xDEADBEEF;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Process program(folder_.Exe(), L"");
        HWND window = WaitForWindow(L"TfmWinUtilities", program.Id(), Bound);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Answers(window));
        // What the killed copy chose is what this one shows.
        const std::vector<HWND> panel = ChildWindows(window, L"OrvGroupBox");
        ASSERT_EQ(panel.size(), 1u);
        RECT client;
        GetClientRect(panel[0], &client);
        if (lastHidden == 1) {
            EXPECT_LT(client.bottom, 133);
        } else {
            EXPECT_EQ(client.bottom, 133);
        }
        DWORD type;
        EXPECT_EQ(StoredDword(SuiteKey, L"Win7Utils_Index", &type), lastIndex);

        if (step.choice == Category) {
            std::vector<HWND> grids = ChildWindows(window, L"OrvGrid");
            ASSERT_EQ(grids.size(), 2u);
            RECT a, b;
            GetWindowRect(grids[0], &a);
            GetWindowRect(grids[1], &b);
            HWND categories = a.left < b.left ? grids[0] : grids[1];
            const LPARAM at = At(100, step.row * 35 + 17);
            SendMessageW(categories, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(categories, WM_LBUTTONUP, 0, at);
        } else {
            const LPARAM at = At(9, client.bottom - 13);  // the link, anchored to the bottom
            SendMessageW(panel[0], WM_MOUSEMOVE, 0, at);
            SendMessageW(panel[0], WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(panel[0], WM_LBUTTONUP, 0, at);
        }
        program.Terminate();
        EXPECT_EQ(program.WaitForExit(Bound), 1);

        EXPECT_EQ(StoredDword(SuiteKey, L"Win7Utils_Index", &type), step.index);
        EXPECT_EQ(type, DWORD(REG_DWORD));
        EXPECT_EQ(StoredDword(ModuleKey, L"isHelpHidden", &type), step.hidden);
        lastIndex = step.index;
        lastHidden = step.hidden;
    }
    // The last choices, seen by a copy that ends normally.
    Process program(folder_.Exe(), L"");
    HWND window = WaitForWindow(L"TfmWinUtilities", program.Id(), Bound);
    ASSERT_NE(window, nullptr);
    const std::vector<HWND> panel = ChildWindows(window, L"OrvGroupBox");
    ASSERT_EQ(panel.size(), 1u);
    RECT client;
    GetClientRect(panel[0], &client);
    EXPECT_LT(client.bottom, 133);
    DWORD type;
    EXPECT_EQ(StoredDword(SuiteKey, L"Win7Utils_Index", &type), lastIndex);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(Bound), 0);
}

}  // namespace
