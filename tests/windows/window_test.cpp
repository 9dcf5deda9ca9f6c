// The main window in this process, with a recording shell sink, driven by real messages.
#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "controls/window.h"
#include "main_window_fixture.h"
#include "test_support.h"
#include "ui/main_window.h"
#include "ui/window_logic.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
using catalogue::ShellRequest;
using controls::Bounds;

namespace {

using namespace windowtest;

// --- The designed window ---

TEST_F(MainWindow, ControlsStandWhereDesigned) {
    form_ = std::make_unique<ui::TfmWinUtilities>(sink_);
    ASSERT_TRUE(form_->CreateDesigned());
    ui::TfmWinUtilities& f = *form_;
    RECT client;
    GetClientRect(f.Handle(), &client);
    EXPECT_EQ(client.right, 760);
    EXPECT_EQ(client.bottom, 523);
    const struct {
        const char* name;
        const controls::Placed* control;
        Bounds bounds;
    } cases[] = {
        {"ShapeLeft", f.ShapeLeft, {-1, -65, 272, 588}},
        {"imgBackLeft", f.imgBackLeft, {0, -66, 270, 589}},
        {"ShapeCaption", f.ShapeCaption, {0, 60, 271, 25}},
        {"imgMainLogo", f.imgMainLogo, {3, -1, 64, 64}},
        {"ShapeBottom", f.ShapeBottom, {-106, 479, 870, 72}},
        {"GridAppList", f.GridAppList, {273, 138, 487, 338}},
        {"GridCategories", f.GridCategories, {3, 91, 264, 354}},
        {"btWinProgsRun", f.btWinProgsRun, {395, 485, 205, 33}},
        {"cbShowTips", f.cbShowTips, {5, 451, 217, 17}},
        {"agbHelp", f.agbHelp, {273, 2, 487, 133}},
        {"btClose", f.btClose, {606, 485, 146, 33}},
        {"shapeDescription", f.shapeDescription, {2, 0, 482, 130}},
        {"imgInfo", f.imgInfo, {6, 2, 32, 32}},
        {"lbInfoDescription", f.lbInfoDescription, {7, 36, 472, 77}},
        {"lbHelp", f.lbHelp, {41, 7, 128, 22}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.control->GetBounds(), c.bounds) << c.name;
    // Windowed controls really are there.
    RECT run;
    GetWindowRect(f.GridAppList->Handle(), &run);
    MapWindowPoints(nullptr, f.Handle(), reinterpret_cast<POINT*>(&run), 2);
    EXPECT_EQ(run.left, 273);
    EXPECT_EQ(run.top, 138);
    EXPECT_EQ(run.right - run.left, 487);
    EXPECT_EQ(run.bottom - run.top, 338);
    // Designed states and placeholders.
    EXPECT_FALSE(f.btWinProgsRun->Visible());
    EXPECT_FALSE(f.btWinProgsRun->Enabled());
    EXPECT_TRUE(f.cbShowTips->Checked());
    EXPECT_TRUE(f.imgInfo->Visible());
    EXPECT_EQ(f.cbShowTips->Text(), L"Show detailed tips");
    EXPECT_EQ(f.btClose->Text(), L"Close");
    EXPECT_EQ(f.btWinProgsRun->Text(), L"Запустить выбранное");
    EXPECT_EQ(f.albLogoText->Text(), L"Devizaz 7 Eravezeri");
    EXPECT_EQ(f.lbHelp->Text(), L"Help");
    EXPECT_EQ(f.linkShowHideHelp->Text(), L"Hide...");
    EXPECT_EQ(f.GridCategories->RowCount(), 1);
    EXPECT_EQ(f.GridAppList->RowCount(), 1);
    EXPECT_EQ(f.imgsProgsIcons.Count(), 79);
    EXPECT_EQ(f.imgsCategoryIcons.Count(), 7);
}

TEST_F(MainWindow, ResizingMovesAndStretchesByAnchors) {
    form_ = std::make_unique<ui::TfmWinUtilities>(sink_);
    ASSERT_TRUE(form_->CreateDesigned());
    ui::TfmWinUtilities& f = *form_;
    // Where the frame is thinner than Windows 7's, the smallest outer size already makes the
    // client a little larger than designed; measure from there.
    const SIZE outer = NormalizeSize(f);
    struct Watched {
        const char* name;
        const controls::Placed* control;
        int moveX, moveY, growX, growY;  // how each follows the client growing by (1, 1)
        Bounds before;
    };
    std::vector<Watched> watched = {
        {"GridAppList", f.GridAppList, 0, 0, 1, 1, {}},
        {"ShapeBottom", f.ShapeBottom, 0, 1, 1, 0, {}},
        {"btWinProgsRun", f.btWinProgsRun, 1, 1, 0, 0, {}},
        {"btClose", f.btClose, 1, 1, 0, 0, {}},
        {"GridCategories", f.GridCategories, 0, 0, 0, 1, {}},
        {"ShapeLeft", f.ShapeLeft, 0, 0, 0, 1, {}},
        {"imgBackLeft", f.imgBackLeft, 0, 0, 0, 1, {}},
        {"cbShowTips", f.cbShowTips, 0, 1, 0, 0, {}},
        {"agbHelp", f.agbHelp, 0, 0, 0, 0, {}},
        {"ShapeCaption", f.ShapeCaption, 0, 0, 0, 0, {}},
        {"imgMainLogo", f.imgMainLogo, 0, 0, 0, 0, {}},
        {"albLogoText", f.albLogoText, 0, 0, 0, 0, {}},
    };
    for (Watched& w : watched) w.before = w.control->GetBounds();
    const int d = 100;
    const struct {
        const char* what;
        int dw, dh;
    } sizes[] = {{"wider", d, 0}, {"taller", 0, d}, {"both", d, d}, {"back", 0, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.what);
        SetWindowPos(f.Handle(), nullptr, 0, 0, outer.cx + s.dw, outer.cy + s.dh,
                     SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages();
        for (const Watched& w : watched) {
            const Bounds b = w.before;
            EXPECT_EQ(w.control->GetBounds(),
                      (Bounds{b.Left + w.moveX * s.dw, b.Top + w.moveY * s.dh,
                              b.Width + w.growX * s.dw, b.Height + w.growY * s.dh}))
                << w.name;
        }
        // The help panel keeps its width, so the window's own colour shows right of it.
        EXPECT_EQ(f.agbHelp->GetBounds().Right(), 760);
    }
}

TEST_F(MainWindow, CannotBeMadeSmallerThanDesigned) {
    form_ = std::make_unique<ui::TfmWinUtilities>(sink_);
    ASSERT_TRUE(form_->CreateDesigned());
    MINMAXINFO info{};
    SendMessageW(form_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 775);
    EXPECT_EQ(info.ptMinTrackSize.y, 561);
    // Sizing by the frame, as the user drags it.
    RECT drag;
    GetWindowRect(form_->Handle(), &drag);
    drag.right = drag.left + 500;
    drag.bottom = drag.top + 300;
    SetWindowPos(form_->Handle(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT outer;
    GetWindowRect(form_->Handle(), &outer);
    EXPECT_GE(outer.right - outer.left, 775);
    EXPECT_GE(outer.bottom - outer.top, 561);
}

TEST_F(MainWindow, TabOrder) {
    ui::TfmWinUtilities& f = Start();
    f.btWinProgsRun->SetVisible(true);
    f.btWinProgsRun->SetEnabled(true);
    // The help panel stands for its link, which has no window of its own.
    const HWND expected[] = {f.GridCategories->Handle(), f.GridAppList->Handle(),
                             f.edFindTool->Handle(),    f.btWinProgsRun->Handle(),
                             f.cbShowTips->Handle(),    f.agbHelp->Handle(),
                             f.btClose->Handle()};
    const size_t count = sizeof expected / sizeof expected[0];
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Tab goes round, and Shift+Tab back.
        EXPECT_EQ(GetNextDlgTabItem(f.Handle(), expected[i], FALSE), expected[(i + 1) % count]);
        EXPECT_EQ(GetNextDlgTabItem(f.Handle(), expected[(i + 1) % count], TRUE), expected[i]);
    }
}

// --- Start-up ---

TEST_F(MainWindow, FirstStartWithNoKeys) {
    RegDeleteKeyW(HKEY_CURRENT_USER, ModuleKey);
    langName_.Remove();
    index_.Remove();
    ui::TfmWinUtilities& f = Start();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ModuleKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_NE(RegQueryValueExW(key, L"isHelpHidden", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(StoredIndex(), 0);
    // No language named and no "Lang\.lng": the shipped file of the (English) display language.
    wchar_t caption[128];
    GetWindowTextW(f.Handle(), caption, 128);
    EXPECT_STREQ(caption, L"Orvalde 7: Windows Utilities");
    EXPECT_EQ(f.GridCategories->RowCount(), 7);
    EXPECT_EQ(f.GridCategories->CellText(2, 0), L"<font size=4>System Tools</font>");
    EXPECT_EQ(f.GridAppList->RowCount(), 26);
    EXPECT_TRUE(g_reports.empty());
    EXPECT_FALSE(langName_.Exists());
}

TEST_F(MainWindow, StartUpFillsTextsCategoriesAndTheFirstCategory) {
    ui::TfmWinUtilities& f = Start();
    wchar_t caption[128];
    GetWindowTextW(f.Handle(), caption, 128);
    EXPECT_STREQ(caption, L"Orvalde 7: Window Test");
    EXPECT_EQ(f.albLogoText->Text(), L"Window Test");
    EXPECT_EQ(f.btWinProgsRun->Text(), L"Run it");
    EXPECT_EQ(f.cbShowTips->Text(), L"Tips");
    EXPECT_EQ(f.lbInfoDescription->Text(), L"About <b>this</b>");
    EXPECT_EQ(f.btClose->Text(), L"Shut");
    EXPECT_EQ(f.linkShowHideHelp->Text(), L"Hide it");
    EXPECT_EQ(f.lbHelp->Text(), L"Help me");
    ASSERT_EQ(f.GridCategories->RowCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.GridCategories->CellText(2, i),
                  L"<font size=4>Category " + std::to_wstring(i) + L"</font>");
    EXPECT_EQ(f.GridCategories->ColumnWidth(0), 10);
    EXPECT_EQ(f.GridCategories->ColumnWidth(1), 37);
    EXPECT_EQ(f.GridCategories->ColumnWidth(2), 212);
    EXPECT_EQ(f.GridCategories->CurrentRow(), 0);
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), 487 - 72);
    EXPECT_TRUE(f.ShowsDetailedTips());
    EXPECT_FALSE(f.imgOrvalde->GetImage().Empty());  // Wine is Windows 7 to the program: "ov7"
    EXPECT_EQ(f.imgOrvalde->GetBounds().Width, 167);
    EXPECT_TRUE(g_reports.empty());
    EXPECT_TRUE(sink_.Requests.empty());
}

TEST_F(MainWindow, StoredCategoryIsSelectedAgain) {
    const struct {
        const char* what;
        bool dword;
        DWORD value;
        int current;
        int rows;
        int stored;
    } cases[] = {
        {"category 3", true, 3, 3, 7, 3},
        {"category 5", true, 5, 5, 18, 5},
        {"outside 0 to 6 selects nothing", true, 9, 0, 26, 0},
        {"negative selects nothing", true, 0xFFFFFFFF, 0, 26, 0},
        {"not a DWORD: ignored, no message", false, 0, 0, 26, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dword)
            index_.SetDword(c.value);
        else
            index_.SetText(L"3");
        ui::TfmWinUtilities& f = Start();
        EXPECT_EQ(f.GridCategories->CurrentRow(), c.current);
        EXPECT_EQ(f.GridAppList->RowCount(), c.rows);
        EXPECT_EQ(StoredIndex(), c.stored);
        EXPECT_TRUE(g_reports.empty());
        form_.reset();
    }
}

TEST_F(MainWindow, StoredControlPanelOpensItAtStartUp) {
    index_.SetDword(6);
    ui::TfmWinUtilities& f = Start();
    EXPECT_EQ(Take(), (std::vector<ShellRequest>{Expected(L"control.exe", nullptr, 5)}));
    EXPECT_EQ(f.GridAppList->RowCount(), 1);
    EXPECT_TRUE(f.Commands().empty());
    // A launch finds no command and starts nothing.
    Enter(*f.GridAppList);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(StoredIndex(), 6);
}

TEST_F(MainWindow, HelpPanelStoredHidden) {
    const struct {
        const char* what;
        DWORD value;
        bool hidden;
    } cases[] = {{"1", 1, true}, {"5 counts as hidden", 5, true}, {"0", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        helpHidden_.SetDword(c.value);
        ui::TfmWinUtilities& f = Start();
        EXPECT_EQ(f.imgInfo->Visible(), !c.hidden);
        EXPECT_EQ(f.agbHelp->GetBounds().Height, c.hidden ? 20 : 133);
        EXPECT_EQ(f.GridAppList->GetBounds().Top, c.hidden ? 25 : 138);
        EXPECT_EQ(f.GridAppList->GetBounds().Bottom(), 476);
        EXPECT_EQ(f.linkShowHideHelp->Text(), c.hidden ? L"Help me" : L"Hide it");
        settings::RegistryKey key(ModuleKey);
        EXPECT_EQ(key.ReadInteger(L"isHelpHidden"), c.hidden ? 1 : 0);  // 5 is rewritten as 1
        form_.reset();
    }
}

TEST_F(MainWindow, HelpPanelOfTheWrongTypeIsReportedAndShown) {
    helpHidden_.SetText(L"1");
    ui::TfmWinUtilities& f = Start();
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], L"Invalid data type for 'isHelpHidden'");
    EXPECT_TRUE(f.imgInfo->Visible());
    EXPECT_EQ(f.GridAppList->RowCount(), 26);  // the steps before it ran
}

// --- The lists ---

TEST_F(MainWindow, EveryCategoryWithAndWithoutTips) {
    ui::TfmWinUtilities& f = Start();
    for (bool tips : {true, false}) {
        if (f.cbShowTips->Checked() != tips) {
            SendMessageW(f.cbShowTips->Handle(), BM_CLICK, 0, 0);
            PumpMessages();
        }
        for (int category = 0; category < 6; ++category) {
            SCOPED_TRACE(category);
            ClickRow(*f.GridCategories, category);
            const int rows = catalogue::CategorySize(category);
            ASSERT_EQ(f.GridAppList->RowCount(), rows);
            EXPECT_EQ(static_cast<int>(f.Commands().size()), rows);
            EXPECT_EQ(f.GridAppList->CurrentRow(), 0);
            EXPECT_EQ(f.GridAppList->TopRow(), 0);
            const int first = catalogue::FirstCatalogueNumber(category);
            for (int row : {0, rows - 1}) {
                const int n = first + row;
                EXPECT_EQ(f.GridAppList->CellText(2, row), ui::UtilityCellText(Name(n), Tip(n), tips));
            }
            EXPECT_EQ(StoredIndex(), category);
        }
    }
}

TEST_F(MainWindow, ExactCellTextOfARow) {
    ui::TfmWinUtilities& f = Start();
    ClickRow(*f.GridCategories, 1);
    EXPECT_EQ(f.GridAppList->CellText(2, 2),
              L"<font size=4><font color=\"#117700\">Name 29</font></font><font size=2><font "
              L"color=\"#2d3e5b\"><br>Tip of utility 29<br></font></font>");
    const int withTips = f.GridAppList->RowHeight(2);
    SendMessageW(f.cbShowTips->Handle(), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_FALSE(f.ShowsDetailedTips());
    EXPECT_EQ(f.GridAppList->CellText(2, 2),
              L"<font size=4><font color=\"#117700\">Name 29</font></font>");
    EXPECT_LT(f.GridAppList->RowHeight(2), withTips);
}

TEST_F(MainWindow, LaunchesByRuleFromButtonDoubleClickAndEnter) {
    ui::TfmWinUtilities& f = Start();
    // $S, $C and $W are the folder parts of this process (RequestForms): bare names and cmd.exe
    // from the search path natively, Sysnative under WOW64.
    const struct {
        const char* what;
        int category, row;
        const wchar_t* file;
        const wchar_t* parameters;
        int show;
    } cases[] = {
        {"plain console", 0, 0, L"perfmon.msc", nullptr, 5},
        {"hidden regedit", 0, 3, L"$C", L"/c regedit.exe", 0},
        {"plain command prompt", 0, 16, L"$Scmd.exe", nullptr, 5},
        {"hidden migwiz", 3, 0, L"$C", L"/c $W\\System32\\migwiz\\migwiz.exe", 0},
        {"console sfc", 3, 1, L"$Scmd.exe", L"/k sfc.exe/scannow", 5},
        {"console icacls", 3, 4, L"$Scmd.exe", L"/k icacls.exe /?", 5},
        {"plain sigverif", 3, 2, L"$Ssigverif.exe", nullptr, 5},
        {"hidden msra", 4, 1, L"$C", L"/c msra.exe", 0},
        {"console ping", 4, 7, L"$Scmd.exe", L"/k ping.exe/?", 5},
        {"console net", 4, 13, L"$Scmd.exe", L"/k net.exe", 5},
        {"plain mstsc", 4, 4, L"$Smstsc.exe", nullptr, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickRow(*f.GridCategories, c.category);
        ClickRow(*f.GridAppList, c.row);
        ASSERT_EQ(f.GridAppList->CurrentRow(), c.row);
        Take();
        const ShellRequest expected = ExpectedIn(c.file, c.parameters, c.show);
        SendMessageW(f.btWinProgsRun->Handle(), WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(f.btWinProgsRun->Handle(), WM_KEYUP, VK_SPACE, 0);
        PumpMessages();
        DoubleClickRow(*f.GridAppList, c.row);
        Enter(*f.GridAppList);
        EXPECT_EQ(Take(), (std::vector<ShellRequest>{expected, expected, expected}));
    }
}

// Every row of every category and the Control Panel, each sending exactly its request in the
// form this process must send it: under WOW64 (the i686 build) the Sysnative and Program Files
// forms, natively the bare names. $S, $P, $W and $C as in RequestForms.
TEST_F(MainWindow, EveryRowSendsItsRequest) {
    const struct {
        int category, row;
        const wchar_t* file;
        const wchar_t* parameters;
        int show;
    } rows[] = {
        {0, 0, L"perfmon.msc", nullptr, 5},
        {0, 1, L"taskschd.msc", nullptr, 5},
        {0, 2, L"$Staskmgr.exe", nullptr, 5},
        {0, 3, L"$C", L"/c regedit.exe", 0},
        {0, 4, L"$Sdxdiag.exe", nullptr, 5},
        {0, 5, L"$Smsconfig.exe", nullptr, 5},
        {0, 6, L"devmgmt.msc", nullptr, 5},
        {0, 7, L"compmgmt.msc", nullptr, 5},
        {0, 8, L"services.msc", nullptr, 5},
        {0, 9, L"$Seventvwr.exe", nullptr, 5},
        {0, 10, L"gpedit.msc", nullptr, 5},
        {0, 11, L"lusrmgr.msc", nullptr, 5},
        {0, 12, L"$Smsinfo32.exe", nullptr, 5},
        {0, 13, L"$SMdSched.exe", nullptr, 5},
        {0, 14, L"$Smsdt.exe", nullptr, 5},
        {0, 15, L"$SOptionalFeatures.exe", nullptr, 5},
        {0, 16, L"$Scmd.exe", nullptr, 5},
        {0, 17, L"$Sresmon.exe", nullptr, 5},
        {0, 18, L"$Srecdisc.exe", nullptr, 5},
        {0, 19, L"$Spsr.exe", nullptr, 5},
        {0, 20, L"$Smblctr.exe", nullptr, 5},
        {0, 21, L"$Scttune.exe", nullptr, 5},
        {0, 22, L"$Sdccw.exe", nullptr, 5},
        {0, 23, L"$Slpksetup.exe", nullptr, 5},
        {0, 24, L"$SDevicePairingWizard.exe", nullptr, 5},
        {0, 25, L"$SPrintBrmUi.exe", nullptr, 5},
        {1, 0, L"$PWindows Defender\\MSASCui.exe", nullptr, 5},
        {1, 1, L"$Scredwiz.exe", nullptr, 5},
        {1, 2, L"$Srstrui.exe", nullptr, 5},
        {1, 3, L"$Ssdclt.exe", nullptr, 5},
        {1, 4, L"$Ssyskey.exe", nullptr, 5},
        {1, 5, L"$C", L"/c secpol.msc", 0},
        {1, 6, L"$Srekeywiz.exe", nullptr, 5},
        {1, 7, L"certmgr.msc", nullptr, 5},
        {1, 8, L"$Snetplwiz.exe", nullptr, 5},
        {2, 0, L"$Sdfrgui.exe", nullptr, 5},
        {2, 1, L"diskmgmt.msc", nullptr, 5},
        {2, 2, L"$Scleanmgr.exe", nullptr, 5},
        {2, 3, L"$Scmd.exe", L"/k chkdsk.exe", 5},
        {2, 4, L"$Sdiskpart.exe", nullptr, 5},
        {3, 0, L"$C", L"/c $W\\System32\\migwiz\\migwiz.exe", 0},
        {3, 1, L"$Scmd.exe", L"/k sfc.exe/scannow", 5},
        {3, 2, L"$Ssigverif.exe", nullptr, 5},
        {3, 3, L"$Scmd.exe", L"/k convert.exe/?", 5},
        {3, 4, L"$Scmd.exe", L"/k icacls.exe /?", 5},
        {3, 5, L"$Scmd.exe", L"/k fc.exe/?", 5},
        {3, 6, L"$Scmd.exe", L"/k makecab.exe", 5},
        {4, 0, L"$PInternet Explorer\\iexplore.exe", nullptr, 5},
        {4, 1, L"$C", L"/c msra.exe", 0},
        {4, 2, L"$Smobsync.exe", nullptr, 5},
        {4, 3, L"$Sshrpubw.exe", nullptr, 5},
        {4, 4, L"$Smstsc.exe", nullptr, 5},
        {4, 5, L"$Swuapp.exe", nullptr, 5},
        {4, 6, L"fsmgmt.msc", nullptr, 5},
        {4, 7, L"$Scmd.exe", L"/k ping.exe/?", 5},
        {4, 8, L"$Scmd.exe", L"/k route.exe/?", 5},
        {4, 9, L"$Scmd.exe", L"/k nslookup.exe/?", 5},
        {4, 10, L"$Scmd.exe", L"/k finger.exe/?", 5},
        {4, 11, L"$Scmd.exe", L"/k netstat.exe/?", 5},
        {4, 12, L"$Scmd.exe", L"/k at.exe/?", 5},
        {4, 13, L"$Scmd.exe", L"/k net.exe", 5},
        {5, 0, L"$SSLUI.exe", nullptr, 5},
        {5, 1, L"$SStikyNot.exe", nullptr, 5},
        {5, 2, L"$SSnippingTool.exe", nullptr, 5},
        {5, 3, L"$SDpiScaling.exe", nullptr, 5},
        {5, 4, L"$PDVD Maker\\DVDMaker.exe", nullptr, 5},
        {5, 5, L"$Smspaint.exe", nullptr, 5},
        {5, 6, L"$Scalc.exe", nullptr, 5},
        {5, 7, L"$C", L"/c Magnify.exe", 0},
        {5, 8, L"$SSoundRecorder.exe", nullptr, 5},
        {5, 9, L"$C", L"/c osk.exe", 0},
        {5, 10, L"$C", L"/c Narrator.exe", 0},
        {5, 11, L"$Seudcedit.exe", nullptr, 5},
        {5, 12, L"$Scharmap.exe", nullptr, 5},
        {5, 13, L"$Siexpress.exe", nullptr, 5},
        {5, 14, L"rsop.msc", nullptr, 5},
        {5, 15, L"$C", L"/c wmimgmt.msc", 0},
        {5, 16, L"$Sodbcad32.exe", nullptr, 5},
        {5, 17, L"$Swscript.exe", nullptr, 5},
    };
    ASSERT_EQ(std::size(rows), 79u);
    ui::TfmWinUtilities& f = Start();
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "category " << r.category << ", row " << r.row);
        if (f.GridCategories->CurrentRow() != r.category) ClickRow(*f.GridCategories, r.category);
        ClickRow(*f.GridAppList, r.row);
        Take();
        Enter(*f.GridAppList);
        EXPECT_EQ(Take(), (std::vector<ShellRequest>{ExpectedIn(r.file, r.parameters, r.show)}));
    }
    ClickRow(*f.GridCategories, 6);
    EXPECT_EQ(Take(), (std::vector<ShellRequest>{Expected(L"control.exe", nullptr, 5)}));
}

TEST_F(MainWindow, EnterRightAfterStartUpRunsTheFirstRow) {
    ui::TfmWinUtilities& f = Start();
    EXPECT_FALSE(f.btWinProgsRun->Visible());
    Enter(*f.GridAppList);
    EXPECT_EQ(Take(), (std::vector<ShellRequest>{Expected(L"perfmon.msc", nullptr, 5)}));
    EXPECT_FALSE(f.btWinProgsRun->Visible());  // Enter selects nothing
}

TEST_F(MainWindow, SelectingARowShowsTheRunButton) {
    ui::TfmWinUtilities& f = Start();
    EXPECT_FALSE(f.btWinProgsRun->Visible());
    EXPECT_FALSE(f.btWinProgsRun->Enabled());
    ClickRow(*f.GridAppList, 2);
    EXPECT_TRUE(f.btWinProgsRun->Visible());
    EXPECT_TRUE(f.btWinProgsRun->Enabled());
    ClickRow(*f.GridCategories, 2);
    EXPECT_TRUE(f.btWinProgsRun->Visible());
}

TEST_F(MainWindow, DoubleClickBelowTheLastRowRunsTheCurrentRow) {
    ui::TfmWinUtilities& f = Start();
    ClickRow(*f.GridCategories, 2);  // 5 rows, the list is not full
    ClickRow(*f.GridAppList, 1);
    Take();
    RECT client;
    GetClientRect(f.GridAppList->Handle(), &client);
    SendMessageW(f.GridAppList->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(50, client.bottom - 3));
    SendMessageW(f.GridAppList->Handle(), WM_LBUTTONUP, 0, At(50, client.bottom - 3));
    PumpMessages();
    EXPECT_EQ(Take(), (std::vector<ShellRequest>{Expected(L"diskmgmt.msc", nullptr, 5)}));
}

TEST_F(MainWindow, ControlPanelRowChangesNothingOfTheLists) {
    ui::TfmWinUtilities& f = Start();
    ClickRow(*f.GridCategories, 4);
    ClickRow(*f.GridAppList, 7);
    const std::vector<std::wstring> commands = f.Commands();
    const std::wstring cell = f.GridAppList->CellText(2, 7);
    Take();
    const ShellRequest controlPanel = Expected(L"control.exe", nullptr, 5);

    ClickRow(*f.GridCategories, 6);
    EXPECT_EQ(Take(), std::vector<ShellRequest>{controlPanel}) << "click";
    ClickRow(*f.GridCategories, 6);
    EXPECT_EQ(Take(), std::vector<ShellRequest>{controlPanel}) << "click again";
    Enter(*f.GridCategories);
    EXPECT_EQ(Take(), std::vector<ShellRequest>{controlPanel}) << "Enter";
    SendMessageW(f.cbShowTips->Handle(), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(Take(), std::vector<ShellRequest>{controlPanel}) << "tips switch";
    EXPECT_EQ(f.GridAppList->CellText(2, 7), cell) << "texts stay until the next choice";
    ClickRow(*f.GridCategories, 5);
    Take();
    Key(*f.GridCategories, VK_DOWN);
    EXPECT_EQ(Take(), std::vector<ShellRequest>{controlPanel}) << "keyboard";

    EXPECT_EQ(f.Commands().size(), 18u);
    EXPECT_EQ(StoredIndex(), 5);
    EXPECT_EQ(f.GridCategories->CurrentRow(), 6);

    // A launch in this state follows the rules of the category shown.
    ClickRow(*f.GridCategories, 4);
    ClickRow(*f.GridCategories, 6);
    Take();
    ClickRow(*f.GridAppList, 7);
    Enter(*f.GridAppList);
    EXPECT_EQ(Take(), (std::vector<ShellRequest>{ExpectedIn(L"$Scmd.exe", L"/k ping.exe/?", 5)}));
    EXPECT_EQ(f.Commands(), commands);
    EXPECT_EQ(StoredIndex(), 4);
}

TEST_F(MainWindow, ColumnLayoutFollowsTheListsWidth) {
    ui::TfmWinUtilities& f = Start();
    const SIZE outer = NormalizeSize(f);
    const int width = f.GridAppList->GetBounds().Width;
    EXPECT_EQ(f.GridAppList->ColumnWidth(0), 10);
    EXPECT_EQ(f.GridAppList->ColumnWidth(1), 37);
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), width - 72);
    const int height = f.GridAppList->RowHeight(0);
    SetWindowPos(f.Handle(), nullptr, 0, 0, outer.cx + 250, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), width + 250 - 72);
    EXPECT_LT(f.GridAppList->RowHeight(0), height);  // the tip needs fewer lines
    EXPECT_EQ(f.GridCategories->ColumnWidth(2), 212);
    SetWindowPos(f.Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), width - 72);
    EXPECT_EQ(f.GridAppList->RowHeight(0), height);
}

// The first fill is laid out at the list's real width: before, every word of every tip took a
// line of its own at the design's narrow column until the first paint laid it out again.
TEST_F(MainWindow, TheFirstFillIsLaidOutAtTheListsWidthBeforeTheWindowShows) {
    form_ = std::make_unique<ui::TfmWinUtilities>(sink_);
    ASSERT_TRUE(form_->Create());
    ui::TfmWinUtilities& f = *form_;
    ASSERT_FALSE(IsWindowVisible(f.Handle()));
    const int width = f.GridAppList->GetBounds().Width;
    EXPECT_EQ(f.GridAppList->ColumnWidth(0), 10);
    EXPECT_EQ(f.GridAppList->ColumnWidth(1), 37);
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), width - 72);
    std::vector<int> before;
    for (int r = 0; r < f.GridAppList->RowCount(); ++r) before.push_back(f.GridAppList->RowHeight(r));
    f.Show(SW_SHOWNOACTIVATE);
    PumpMessages();
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), width - 72);
    for (int r = 0; r < f.GridAppList->RowCount(); ++r)
        EXPECT_EQ(f.GridAppList->RowHeight(r), before[r]) << "row " << r;
}

TEST_F(MainWindow, HelpPanelHideShowHide) {
    ui::TfmWinUtilities& f = Start();
    const struct {
        bool hidden;
        int panel, top, height;
        const wchar_t* link;
    } steps[] = {
        {true, 20, 25, 451, L"Help me"},
        {false, 131, 136, 340, L"Hide it"},
        {true, 20, 25, 451, L"Help me"},
        {false, 131, 136, 340, L"Hide it"},
    };
    for (const auto& s : steps) {
        ClickLink();
        EXPECT_EQ(f.imgInfo->Visible(), !s.hidden);
        EXPECT_EQ(f.lbHelp->Visible(), !s.hidden);
        EXPECT_EQ(f.lbInfoDescription->Visible(), !s.hidden);
        EXPECT_EQ(f.agbHelp->GetBounds().Height, s.panel);
        EXPECT_EQ(f.GridAppList->GetBounds().Top, s.top);
        EXPECT_EQ(f.GridAppList->GetBounds().Height, s.height);
        EXPECT_EQ(f.linkShowHideHelp->Text(), s.link);
        EXPECT_EQ(f.linkShowHideHelp->GetBounds().Bottom(), s.panel - 5);
        settings::RegistryKey key(ModuleKey);
        EXPECT_EQ(key.ReadInteger(L"isHelpHidden"), s.hidden ? 1 : 0);
    }
}

TEST_F(MainWindow, HelpPanelKeepsTheListBottomAfterResizing) {
    ui::TfmWinUtilities& f = Start();
    const SIZE outer = NormalizeSize(f);
    const int bottom = f.GridAppList->GetBounds().Bottom();
    SetWindowPos(f.Handle(), nullptr, 0, 0, outer.cx + 40, outer.cy + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_EQ(f.GridAppList->GetBounds().Bottom(), bottom + 60);
    ClickLink();
    EXPECT_EQ(f.GridAppList->GetBounds().Bottom(), bottom + 60);
    SetWindowPos(f.Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_EQ(f.GridAppList->GetBounds().Bottom(), bottom);
    ClickLink();
    EXPECT_EQ(f.GridAppList->GetBounds().Bottom(), bottom);
    EXPECT_EQ(f.GridAppList->ColumnWidth(2), f.GridAppList->GetBounds().Width - 72);
}

TEST_F(MainWindow, LanguageFileEditShowsAtTheNextRefillNotInCaptions) {
    ui::TfmWinUtilities& f = Start();
    std::wstring edited = TestLanguage();
    edited.replace(edited.find(L"1=Name 1\r\n"), 10, L"1=Renamed\r\n");
    edited.replace(edited.find(L"Close=Shut"), 10, L"Close=Exit");
    lang_.WriteUtf16(L"OrvWindowTest", edited);
    EXPECT_EQ(f.btClose->Text(), L"Shut");
    ClickRow(*f.GridCategories, 0);
    EXPECT_EQ(f.GridAppList->CellText(2, 0), ui::UtilityCellText(L"Renamed", Tip(1), true));
    EXPECT_EQ(f.btClose->Text(), L"Shut");
    // An edit that keeps the file's size shows too; a refill of the same file keeps the texts.
    edited.replace(edited.find(L"1=Renamed"), 9, L"1=Renamod");
    lang_.WriteUtf16(L"OrvWindowTest", edited);
    for (int refill = 0; refill < 2; ++refill) {
        ClickRow(*f.GridCategories, 0);
        EXPECT_EQ(f.GridAppList->CellText(2, 0), ui::UtilityCellText(L"Renamod", Tip(1), true))
            << refill;
    }
}

TEST_F(MainWindow, CloseButtonClosesTheWindow) {
    ui::TfmWinUtilities& f = Start();
    HWND window = f.Handle();
    f.btClose->Click();
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
}

// --- High contrast ---

TEST_F(MainWindow, HighContrastDrawsInSystemColoursAndSwitchesBack) {
    ui::TfmWinUtilities& f = Start();
    // The selected category row at its right end, clear of its text, in the window's client.
    const RECT row = f.GridCategories->RowRect(0);
    POINT selection = {row.right - 4, row.bottom - 4};
    MapWindowPoints(f.GridCategories->Handle(), f.Handle(), &selection, 1);
    const struct {
        const char* name;
        POINT at;
        COLORREF high;
    } probes[] = {
        {"window background", {500, 136}, GetSysColor(COLOR_WINDOW)},
        {"help panel", {274, 52}, GetSysColor(COLOR_WINDOW)},
        {"bottom band shape", {300, 500}, GetSysColor(COLOR_WINDOW)},
        {"left background picture", {135, 448}, GetSysColor(COLOR_WINDOW)},
        {"selected category", selection, GetSysColor(COLOR_HIGHLIGHT)},
        {"close button face", {748, 514}, GetSysColor(COLOR_BTNFACE)},
        {"close button border", {606, 500}, GetSysColor(COLOR_WINDOWTEXT)},
    };
    HighContrastSwitch highContrast(f.Handle());
    const WindowPixels normal(f.Handle(), WindowPixels::OnScreen);
    // The window repaints its children itself: Windows tells only top-level windows.
    const int paints = f.GridAppList->PaintCount();
    highContrast.Set(true);
    EXPECT_GT(f.GridAppList->PaintCount(), paints);
    const WindowPixels high(f.Handle(), WindowPixels::OnScreen);
    EXPECT_TRUE(high.SaveBmp(L"C:\\orv-high-contrast.bmp"));  // for a look at it
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_NE(normal.At(p.at.x, p.at.y), p.high);
        EXPECT_EQ(high.At(p.at.x, p.at.y), p.high);
    }
    highContrast.Set(false);
    const WindowPixels back(f.Handle(), WindowPixels::OnScreen);
    EXPECT_EQ(normal.Differing(back), 0);
}

}  // namespace
