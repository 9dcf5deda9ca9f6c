// The real program, started as a user starts it: one copy per session, and a second start brings
// the first window back.
#include "test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <deque>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

const wchar_t* const Title = L"Entry Test Utilities";
const wchar_t* const Caption = L"Orvalde 7: Entry Test Utilities";

std::vector<HWND> MainWindows() {
    return TopLevelWindows(L"TfmWinUtilities");
}

class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override {
        lang_.WriteUtf16(L"OrvEntryTest",
                         std::wstring(L"[Windows Utils]\r\nWindows Utils=") + Title + L"\r\n");
        langName_.SetText(L"OrvEntryTest");
    }
    void TearDown() override {
        for (const Process& p : started_) {
            if (!p.Running()) continue;
            for (HWND hwnd : MainWindows()) PostMessageW(hwnd, WM_CLOSE, 0, 0);
            if (p.WaitForExit(5000) < 0) p.Terminate();
        }
    }
    const Process& Launch(const std::wstring& arguments = L"") {
        started_.emplace_back(ExeFolder() + L"DozavevEderidizo.exe", arguments);
        return started_.back();
    }
    // Starts the first copy and returns its window.
    HWND StartFirst(const std::wstring& arguments = L"") {
        const Process& first = Launch(arguments);
        return first.Started() ? WaitForWindow(L"TfmWinUtilities", first.Id(), 15000) : nullptr;
    }

    SavedRegistryValue langName_{HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName"};
    LanguageFiles lang_;
    std::deque<Process> started_;
};

TEST_F(ProgramEntry, FirstStartShowsTheMainWindow) {
    HWND window = StartFirst();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), Caption);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 760);
    EXPECT_EQ(client.bottom, 523);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);  // its own task-bar button
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST_F(ProgramEntry, SecondStartRestoresTheFirstAndEnds) {
    HWND window = StartFirst();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* what;
        int show;
        const wchar_t* arguments;
    } cases[] = {
        {"minimised", SW_MINIMIZE, L""},
        {"maximised", SW_MAXIMIZE, L""},
        {"minimised, with arguments", SW_MINIMIZE, L"/close --lang=Russian extra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowWindow(window, c.show);
        ASSERT_TRUE(WaitUntil(
            [&] { return c.show == SW_MINIMIZE ? IsIconic(window) : IsZoomed(window); }, 5000));
        const Process& second = Launch(c.arguments);
        ASSERT_TRUE(second.Started());
        EXPECT_EQ(second.WaitForExit(10000), 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window) && !IsZoomed(window); }, 5000));
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(MainWindows().size(), 1u);
    }
}

// The window of the program's thread that has the keyboard focus.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                              : nullptr;
}

TEST_F(ProgramEntry, FocusStartsOnTheCategoriesAndASecondStartBringsItBack) {
    HWND window = StartFirst();
    ASSERT_NE(window, nullptr);
    // In the tab order: the category list, then the tool list.
    const std::vector<HWND> lists = ChildWindows(window, L"OrvGrid");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(window) == lists[0]; }, 5000));
    // Tab, as the user presses it: the program's dialog manager moves the focus on.
    PostMessageW(lists[0], WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(lists[0], WM_KEYUP, VK_TAB, 0);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == lists[1]; }, 5000));
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 5000));
    const Process& second = Launch();
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(10000), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window) && FocusOf(window) == lists[1]; }, 5000));
}

TEST_F(ProgramEntry, AReaderInAnotherProcessFindsTheLists) {
    HWND window = StartFirst();
    ASSERT_NE(window, nullptr);
    const std::vector<HWND> lists = ChildWindows(window, L"OrvGrid");
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        IAccessible* categories = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(lists[0], OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&categories)),
                  S_OK);
        long count = 0;
        EXPECT_EQ(categories->get_accChildCount(&count), S_OK);
        EXPECT_EQ(count, 7);
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT role;
        VariantInit(&role);
        EXPECT_EQ(categories->get_accRole(self, &role), S_OK);
        EXPECT_TRUE(role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_LIST);
        BSTR name = nullptr;
        EXPECT_EQ(categories->get_accName(self, &name), S_OK);
        // The test language has no [Accessibility] section: English.
        EXPECT_STREQ(name ? name : L"", L"Categories");
        SysFreeString(name);
        categories->Release();
    }
    CoUninitialize();
}

TEST_F(ProgramEntry, AfterTheFirstCopyClosesANewStartRunsNormally) {
    HWND window = StartFirst(L"/anything");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), Caption);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(started_.front().WaitForExit(10000), 0);
    EXPECT_TRUE(MainWindows().empty());

    HWND again = StartFirst();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WindowText(again), Caption);
}

}  // namespace
