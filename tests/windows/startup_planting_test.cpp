// A cmd.exe, a tool and a DLL named like the system's, planted in the folder the program is
// started from (its current folder at start, not its own folder): a tool started through the
// command shell must be the system's, and nothing may load the planted DLL.
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;

namespace {

const DWORD Bound = 15000;

std::wstring Marker(const std::wstring& planted) {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp) + L"orv_planted_" + planted + L".txt";
}

// Wine is put in the least safe order Windows knows: DLLs looked for in the current folder before
// the system folder (SafeDllSearchMode 0), and the planted library loaded as found, as Windows
// does, instead of Wine's own copy of it.
class Planting : public ::testing::Test {
protected:
    void SetUp() override {
        WriteUtf16File(program_.LangFolder() + L"OrvPlant.lng",
                       L"[Windows Utils]\r\nWindows Utils=Planting Test\r\n");
        langName_.SetText(L"OrvPlant");
        safeSearch_.SetDword(0);
        nativeFirst_.SetText(L"native,builtin");
    }

    ProgramFolder program_;
    SavedRegistryValue langName_{HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName"};
    SavedRegistryValue index_{HKEY_CURRENT_USER, L"Software\\Orvalde", L"Win7Utils_Index"};
    SavedRegistryValue safeSearch_{HKEY_LOCAL_MACHINE,
                                   L"System\\CurrentControlSet\\Control\\Session Manager",
                                   L"SafeDllSearchMode"};
    SavedRegistryValue nativeFirst_{HKEY_CURRENT_USER, L"Software\\Wine\\DllOverrides", L"shcore"};
};

TEST_F(Planting, ToolsThroughTheCommandShellRunTheSystemsOwn) {
    const struct {
        const wchar_t* fixture;
        const wchar_t* planted;
        bool library;
    } cases[] = {
        // Wine's shell finds its own cmd.exe before any current folder, protected or not.
        {L"planted_tool.exe", L"cmd.exe", false},
        // What the command shell runs, looked for in its current folder first.
        {L"planted_tool.exe", L"regedit.exe", false},
        // A library the shell needs, loaded by name when the first tool is started.
        {L"planted_system_dll.dll", L"shcore.dll", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.planted, c.planted + lstrlenW(c.planted)));
        TempFolder start;
        const std::wstring planted = start.Path() + c.planted, marker = Marker(c.planted);
        ASSERT_TRUE(CopyFileW((ExeFolder() + c.fixture).c_str(), planted.c_str(), FALSE));
        DeleteFileW(marker.c_str());
        index_.SetDword(0);

        Process program(program_.Exe(), L"", start.Path());
        ASSERT_TRUE(program.Started());
        HWND window = WaitForWindow(L"TfmWinUtilities", program.Id(), Bound);
        ASSERT_NE(window, nullptr);
        const std::vector<HWND> grids = ChildWindows(window, L"OrvGrid");
        ASSERT_EQ(grids.size(), 2u);
        RECT a, b;
        GetWindowRect(grids[0], &a);
        GetWindowRect(grids[1], &b);
        HWND utilities = a.left > b.left ? grids[0] : grids[1];
        // Category 0 is shown; its row 3, the Registry Editor, goes through "cmd.exe /c".
        for (int i = 0; i < 3; ++i) SendMessageW(utilities, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(utilities, WM_CHAR, VK_RETURN, 0);

        // The system's Registry Editor came up; nothing planted would have let it.
        HWND editor = WaitForWindow(L"RegEdit_RegEdit", 0, Bound);
        EXPECT_NE(editor, nullptr);
        EXPECT_FALSE(FileExists(marker));
        if (editor) {
            PostMessageW(editor, WM_CLOSE, 0, 0);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, Bound));
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(Bound), 0);
        EndProgram(program);

        // The planted file does run when reached, so the check above can fail.
        if (c.library) {
            HMODULE loaded = LoadLibraryW(planted.c_str());
            EXPECT_NE(loaded, nullptr);
            if (loaded) FreeLibrary(loaded);
        } else {
            Process run(planted, L"");
            EXPECT_EQ(run.WaitForExit(Bound), 0);
        }
        EXPECT_TRUE(FileExists(marker));
        DeleteFileW(marker.c_str());
    }
}

}  // namespace
