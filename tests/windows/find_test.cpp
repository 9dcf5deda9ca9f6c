// Finding a tool from the find box, and tools that are not on this computer, in the real window
// with the shipped English texts.
#include "catalogue/availability.h"
#include "catalogue/catalogue.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

using namespace windowtest;

class Finding : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        langName_.SetText(L"English");  // the shipped file: real names, tips and keywords
    }
    void Find(const std::wstring& text) {
        form_->edFindTool->SetText(text);
        PumpMessages();
    }
    void KeyInFind(WPARAM key) {
        SetFocus(form_->edFindTool->Handle());
        SendMessageW(form_->edFindTool->Handle(), WM_KEYDOWN, key, 0);
        SendMessageW(form_->edFindTool->Handle(), WM_KEYUP, key, 0);
        PumpMessages();
    }
    // The tool names the list shows, as a reader hears them.
    std::vector<std::wstring> Shown() {
        std::vector<std::wstring> names;
        for (int row = 0; row < form_->GridAppList->RowCount(); ++row)
            names.push_back(form_->GridAppList->RowName(row));
        return names;
    }
    std::wstring ToolName(int number) {
        wchar_t buffer[256] = L"";
        GetPrivateProfileStringW(L"Windows Utils", std::to_wstring(number).c_str(), L"", buffer, 256,
                                 (ExeFolder() + L"Lang\\English.lng").c_str());
        return buffer;
    }
};

TEST_F(Finding, NamesFirstAndTheCategoryListLetsGo) {
    ui::TfmWinUtilities& f = Start();
    Find(L"reg");
    ASSERT_TRUE(f.IsFinding());
    ASSERT_GE(f.GridAppList->RowCount(), 1);
    EXPECT_EQ(Shown()[0], ToolName(4));  // Registry Editor
    for (int row = 0; row < f.GridCategories->RowCount(); ++row)
        EXPECT_FALSE(f.GridCategories->IsRowSelected(row)) << row;
    EXPECT_EQ(StoredIndex(), 0);
    // Every word must match; keywords find what names do not say.
    Find(L"partition");
    const std::vector<std::wstring> partition = Shown();
    EXPECT_NE(std::find(partition.begin(), partition.end(), ToolName(37)), partition.end());
    Find(L"no tool is called this");
    EXPECT_EQ(f.GridAppList->RowCount(), 1);  // the list keeps its one empty row
    EXPECT_EQ(f.GridAppList->RowName(0), L"");
}

// Started on the Control Panel row (a stored index the program itself never writes), no category
// has been listed yet: the first keystroke still finds, from the texts start-up read.
TEST_F(Finding, WorksWhenNoCategoryHasBeenListed) {
    index_.SetDword(6);
    ui::TfmWinUtilities& f = Start();
    Take();  // the Control Panel, opened at the start
    Find(L"reg");
    ASSERT_TRUE(f.IsFinding());
    ASSERT_GE(f.GridAppList->RowCount(), 1);
    EXPECT_EQ(Shown()[0], ToolName(4));  // Registry Editor
}

TEST_F(Finding, AResultStartsAsFromItsCategory) {
    ui::TfmWinUtilities& f = Start();
    // A plain tool, one through the hidden shell and a console tool.
    const struct {
        int number;
    } cases[] = {{3}, {4}, {45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const catalogue::UtilityEntry& entry = catalogue::Utilities()[c.number - 1];
        ClickRow(*f.GridCategories, entry.CategoryIndex);
        Take();
        DoubleClickRow(*f.GridAppList, entry.CategoryRow);
        const std::vector<ShellRequest> fromCategory = Take();
        ASSERT_EQ(fromCategory.size(), 1u);

        Find(ToolName(c.number));
        ASSERT_GE(f.GridAppList->RowCount(), 1);
        ASSERT_EQ(Shown()[0], ToolName(c.number));
        KeyInFind(VK_RETURN);  // Enter in the box starts the first result
        EXPECT_EQ(Take(), fromCategory);
        DoubleClickRow(*f.GridAppList, 0);  // and so does a double click on it
        EXPECT_EQ(Take(), fromCategory);
        KeyInFind(VK_ESCAPE);
    }
    // The Control Panel is a result too.
    Find(L"control panel");
    ASSERT_GE(f.GridAppList->RowCount(), 1);
    KeyInFind(VK_RETURN);
    const std::vector<ShellRequest> opened = Take();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], catalogue::ControlPanelRequest(f.Handle()));
}

TEST_F(Finding, EscapeBringsBackTheCategoryAsItWas) {
    ui::TfmWinUtilities& f = Start();
    ClickRow(*f.GridCategories, 0);
    ClickRow(*f.GridAppList, 20);
    SendMessageW(f.GridAppList->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    PumpMessages();
    const int scroll = f.GridAppList->ScrollPos();
    ASSERT_GT(scroll, 0);
    Find(L"disk");
    ASSERT_TRUE(f.IsFinding());
    KeyInFind(VK_ESCAPE);
    EXPECT_FALSE(f.IsFinding());
    EXPECT_EQ(f.edFindTool->Text(), L"");
    EXPECT_TRUE(f.GridCategories->IsRowSelected(0));
    EXPECT_EQ(f.GridAppList->RowCount(), catalogue::CategorySize(0));
    EXPECT_EQ(f.GridAppList->CurrentRow(), 20);
    EXPECT_EQ(f.GridAppList->ScrollPos(), scroll);
    EXPECT_EQ(StoredIndex(), 0);
    // Emptying the box does the same; choosing a category instead shows that one.
    Find(L"disk");
    Find(L"");
    EXPECT_FALSE(f.IsFinding());
    EXPECT_EQ(f.GridAppList->CurrentRow(), 20);
    // The Control Panel row opens it and leaves the results as they are.
    Find(L"disk");
    const std::vector<std::wstring> results = Shown();
    Take();
    ClickRow(*f.GridCategories, catalogue::ControlPanelCategory);
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_TRUE(f.IsFinding());
    EXPECT_EQ(Shown(), results);
    EXPECT_FALSE(f.GridCategories->IsRowSelected(catalogue::ControlPanelCategory));
    ClickRow(*f.GridCategories, 2);
    EXPECT_FALSE(f.IsFinding());
    EXPECT_EQ(f.edFindTool->Text(), L"");
    EXPECT_EQ(StoredIndex(), 2);
    EXPECT_EQ(f.GridAppList->RowCount(), catalogue::CategorySize(2));
}

TEST_F(Finding, ShortcutsAndTabReachTheBox) {
    ui::TfmWinUtilities& f = Start();
    for (WPARAM key : {WPARAM(VK_F3)}) {
        SetFocus(f.GridAppList->Handle());
        MSG msg{f.GridAppList->Handle(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(f.TranslateShortcut(msg));
        EXPECT_EQ(GetFocus(), f.edFindTool->Handle());
    }
    MSG other{f.GridAppList->Handle(), WM_KEYDOWN, 'F', 0, 0, {0, 0}};  // F without Ctrl
    EXPECT_FALSE(f.TranslateShortcut(other));
    EXPECT_EQ(GetNextDlgTabItem(f.Handle(), f.GridAppList->Handle(), FALSE), f.edFindTool->Handle());
    // Down from the box moves into the results.
    Find(L"disk");
    KeyInFind(VK_DOWN);
    EXPECT_EQ(GetFocus(), f.GridAppList->Handle());
}

TEST_F(Finding, MissingToolsSayWhyAndStartNothing) {
    tools_.Remove();  // the tools as Wine has them: many are missing
    edition_.SetText(L"Core");  // a Home edition
    ui::TfmWinUtilities& f = Start();
    // Local Group Policy Editor: Home editions have none, and Wine has none either.
    const catalogue::UtilityEntry& gpedit = catalogue::Utilities()[10];
    ASSERT_EQ(gpedit.In, catalogue::Editions::NotHome);
    ClickRow(*f.GridCategories, gpedit.CategoryIndex);
    Take();
    // The list shows at once; the files are looked for right after, and the row changes then.
    const auto reasonShown = [&] {
        PumpMessages();
        // The reason itself: the tool's own tip may speak of editions too.
        return f.GridAppList->CellText(2, gpedit.CategoryRow)
                   .find(L"Not part of this edition of Windows") != std::wstring::npos;
    };
    EXPECT_TRUE(WaitUntil(reasonShown, 3000));
    const std::wstring cell = f.GridAppList->CellText(2, gpedit.CategoryRow);
    EXPECT_NE(cell.find(L"Not part of this edition of Windows"), std::wstring::npos) << cell.size();
    EXPECT_NE(cell.find(L"#8a8a8a"), std::wstring::npos);  // muted
    // The Registry Editor is there: it reads as always.
    EXPECT_EQ(f.GridAppList->CellText(2, 3).find(L"#8a8a8a"), std::wstring::npos);

    g_reports.clear();
    DoubleClickRow(*f.GridAppList, gpedit.CategoryRow);
    EXPECT_TRUE(Take().empty());
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find(ToolName(11)), std::wstring::npos) << testing::PrintToString(g_reports[0]);
    EXPECT_NE(g_reports[0].find(L"Not part of this edition of Windows"), std::wstring::npos);
}

// 64-bit Windows has two system folders, and a 32-bit process's own look into System32 lands in
// SysWOW64. A tool counts as there only when its file is in the folder its request reaches: the
// 64-bit one through Sysnative (and for the 64-bit command processor of the hidden-shell tools),
// the process's own view for a bare name the shell looks up. Natively System32 is the 64-bit
// folder and SysWOW64 is never looked at.
TEST_F(Finding, ToolsAreLookedForInTheSystemFolderTheirRequestReaches) {
    tools_.Remove();  // the tools as Wine has them
    wchar_t buffer[MAX_PATH] = L"";
    GetWindowsDirectoryW(buffer, MAX_PATH);
    const std::wstring windows = buffer;
    const bool wow64 = forms_.Wow64;
    const std::wstring folder64 = windows + (wow64 ? L"\\Sysnative\\" : L"\\System32\\");
    const std::wstring folder32 = windows + (wow64 ? L"\\System32\\" : L"\\SysWOW64\\");
    struct Tool {
        int number;
        const wchar_t* file;
    };
    // Wine has none of these; the last two are never planted, and their rows greyed show that
    // the files of the category have been looked at.
    const Tool steps{20, L"psr.exe"}, gpedit{11, L"gpedit.msc"}, secpol{32, L"secpol.msc"};
    const Tool done0{12, L"lusrmgr.msc"}, done1{31, L"syskey.exe"};
    for (const Tool& tool : {steps, gpedit, secpol, done0, done1}) {
        ASSERT_FALSE(FileExists(folder64 + tool.file)) << tool.number;
        ASSERT_FALSE(FileExists(folder32 + tool.file)) << tool.number;
    }
    const struct {
        const char* what;
        bool in64;          // planted in the 64-bit system folder, else in the 32-bit one
        Tool tool;
        bool hereNatively, hereUnderWow64;
    } cases[] = {
        {"through the system prefix, 64-bit folder", true, steps, true, true},
        {"through the system prefix, 32-bit folder", false, steps, false, false},
        {"bare name for the shell, 64-bit folder", true, gpedit, true, false},
        {"bare name for the shell, 32-bit folder", false, gpedit, false, true},
        {"hidden shell, 64-bit folder", true, secpol, true, true},
        {"hidden shell, 32-bit folder", false, secpol, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring planted = (c.in64 ? folder64 : folder32) + c.tool.file;
        WriteBytesFile(planted, "");
        ASSERT_TRUE(FileExists(planted));
        ui::TfmWinUtilities& f = Start();
        const catalogue::UtilityEntry& entry = catalogue::Utilities()[c.tool.number - 1];
        const int doneRow = catalogue::Utilities()[(entry.CategoryIndex == 0 ? done0 : done1)
                                                       .number - 1].CategoryRow;
        ClickRow(*f.GridCategories, entry.CategoryIndex);
        const auto muted = [&](int row) {
            return f.GridAppList->CellText(2, row).find(L"#8a8a8a") != std::wstring::npos;
        };
        EXPECT_TRUE(WaitUntil([&] { PumpMessages(); return muted(doneRow); }, 3000));
        EXPECT_EQ(!muted(entry.CategoryRow), wow64 ? c.hereUnderWow64 : c.hereNatively);
        form_.reset();
        DeleteFileW(planted.c_str());
    }
}

TEST_F(Finding, ARefusedRequestIsReported) {
    ui::TfmWinUtilities& f = Start();
    sink_.Result = SE_ERR_FNF;
    g_reports.clear();
    DoubleClickRow(*f.GridAppList, 2);  // Task Manager
    EXPECT_EQ(Take().size(), 1u);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find(ToolName(3) + L" could not be started: "), std::wstring::npos);
    EXPECT_NE(g_reports[0].find(catalogue::ShellErrorText(SE_ERR_FNF)), std::wstring::npos);
    EXPECT_FALSE(catalogue::ShellErrorText(SE_ERR_FNF).empty());
}

}  // namespace
