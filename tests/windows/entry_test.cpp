// The real program, started as a user starts it: one copy per session, and a second start brings
// the first window back.
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;

namespace {

const wchar_t* const Title = L"Entry Test Utilities";
const wchar_t* const Caption = L"Orvalde 7: Entry Test Utilities";

struct Process {
    HANDLE handle = nullptr;
    DWORD id = 0;
};

Process Start(const std::wstring& arguments = L"") {
    std::wstring command = L"\"" + ExeFolder() + L"DozavevEderidizo.exe\"";
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return {};
    CloseHandle(pi.hThread);
    return {pi.hProcess, pi.dwProcessId};
}

// Top-level windows of the program's class, of any process.
std::vector<HWND> MainWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
            wchar_t name[64];
            if (GetClassNameW(hwnd, name, 64) && std::wstring(name) == L"TfmWinUtilities")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND WaitForVisibleWindow(DWORD processId, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        for (HWND hwnd : MainWindows()) {
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == processId && IsWindowVisible(hwnd)) return hwnd;
        }
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

// Exit code, or -1 when the process did not end in time.
long WaitForExit(const Process& process, DWORD timeoutMs) {
    if (WaitForSingleObject(process.handle, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process.handle, &code);
    return static_cast<long>(code);
}

std::wstring CaptionOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring folder = ExeFolder() + L"Lang\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        langFile_ = folder + L"OrvEntryTest.lng";
        WriteUtf16File(langFile_,
                       std::wstring(L"[Windows Utils]\r\nWindows Utils=") + Title + L"\r\n");
        langName_.SetText(L"OrvEntryTest");
    }
    void TearDown() override {
        for (Process& p : started_) {
            if (WaitForSingleObject(p.handle, 0) == WAIT_TIMEOUT) {
                for (HWND hwnd : MainWindows()) PostMessageW(hwnd, WM_CLOSE, 0, 0);
                if (WaitForSingleObject(p.handle, 5000) != WAIT_OBJECT_0)
                    TerminateProcess(p.handle, 1);
            }
            CloseHandle(p.handle);
        }
        DeleteFileW(langFile_.c_str());
        RemoveDirectoryW((ExeFolder() + L"Lang").c_str());
    }
    Process Launch(const std::wstring& arguments = L"") {
        started_.push_back(Start(arguments));
        return started_.back();
    }
    // Starts the first copy and returns its window.
    HWND StartFirst(const std::wstring& arguments = L"") {
        const Process first = Launch(arguments);
        return first.handle ? WaitForVisibleWindow(first.id, 15000) : nullptr;
    }

    SavedRegistryValue langName_{HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName"};
    std::wstring langFile_;
    std::vector<Process> started_;
};

TEST_F(ProgramEntry, FirstStartShowsTheMainWindow) {
    HWND window = StartFirst();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CaptionOf(window), Caption);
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
        Sleep(300);
        ASSERT_TRUE(c.show == SW_MINIMIZE ? IsIconic(window) : IsZoomed(window));
        const Process second = Launch(c.arguments);
        ASSERT_NE(second.handle, nullptr);
        EXPECT_EQ(WaitForExit(second, 10000), 0);
        Sleep(300);
        EXPECT_FALSE(IsIconic(window));
        EXPECT_FALSE(IsZoomed(window));
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(MainWindows().size(), 1u);
    }
}

TEST_F(ProgramEntry, AfterTheFirstCopyClosesANewStartRunsNormally) {
    HWND window = StartFirst(L"/anything");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CaptionOf(window), Caption);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(started_.front(), 10000), 0);
    EXPECT_TRUE(MainWindows().empty());

    HWND again = StartFirst();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(CaptionOf(again), Caption);
}

}  // namespace
