// The markup grid in a real window, filled as the utility list is filled and driven by real
// messages: mouse, keys, wheel, scroll bar, resizing and painting.
#include "controls/grid.h"
#include "test_support.h"
#include "ui/main_window.h"
#include "ui/window_logic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace controls;
using testsupport::Near;
using testsupport::PumpMessages;
using testsupport::TestHost;
using testsupport::WindowPixels;

namespace {

std::wstring SourcePath(const char* relative) {
    std::string path = std::string(ORV_SOURCE_DIR) + "/" + relative;
    // Under Wine the Unix root is drive Z:.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return std::wstring(path.begin(), path.end());
}

ImageList UtilityIcons() {
    const std::string bytes = testsupport::ReadBytesFile(SourcePath("app/res/utility_icons.png"));
    return ImageList(Image::FromEncoded(bytes.data(), bytes.size()), 32, 32);
}

const Bounds UtilityBounds = {273, 138, 487, 338};

// Names and tips of our own, some tips long enough to wrap over several lines.
std::wstring Name(int i) {
    return L"Tool number " + std::to_wstring(i + 1);
}

std::wstring Tip(int i) {
    std::wstring tip = L"Explains what tool " + std::to_wstring(i + 1) + L" is for.";
    for (int k = 0; k < i % 4; ++k)
        tip += L" It also keeps a few more words here so that the line has to wrap.";
    return tip;
}

std::wstring UtilityCell(int i, bool tips) {
    return ui::UtilityCellText(Name(i), Tip(i), tips);
}

// The column layout and the refill of the utility list, step by step as the main window does.
void LayOutColumns(Grid& grid) {
    grid.BeginUpdate();
    grid.SetColumnWidth(0, 10);
    grid.SetColumnWidth(1, 37);
    grid.SetColumnWidth(2, ui::UtilityTextColumnWidth(grid.GetBounds().Width));
    grid.AutoSizeRows(0);
    grid.EndUpdate();
}

void Refill(Grid& grid, int count, bool tips) {
    grid.Clear();
    grid.SetRowCount(1);
    grid.BeginUpdate();
    for (int i = 0; i < count; ++i) {
        grid.AddRow();
        grid.SetCellText(2, i, UtilityCell(i, tips));
        grid.SetCellPicture(1, i, i, CellHAlign::Center, CellVAlign::Top);
    }
    grid.SetRowCount(grid.RowCount() - 1);
    grid.AutoSizeRows(0);
    grid.EndUpdate();
}

RECT ClientRect(const Grid& grid) {
    RECT client;
    GetClientRect(grid.Handle(), &client);
    return client;
}

bool RowFullyVisible(const Grid& grid, int row) {
    const RECT r = grid.RowRect(row), client = ClientRect(grid);
    return r.top >= 0 && r.bottom <= client.bottom;
}

POINT RowMiddle(const Grid& grid, int row) {
    const RECT r = grid.RowRect(row);
    return {200, (r.top + r.bottom) / 2};
}

LPARAM At(POINT p) {
    return MAKELPARAM(p.x, p.y);
}

SCROLLINFO VerticalScroll(const Grid& grid) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(grid.Handle(), SB_VERT, &info);
    return info;
}

bool HasVerticalBar(const Grid& grid) {
    return (GetWindowLongW(grid.Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
}

// A utility list in its window with its events written down in order.
class GridTest : public testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<TestHost>(760, 523, TestHost::ShowLater);
        grid_ = &host_->Add<Grid>(UtilityBounds, AnchorAll, ui::ListSettings(true));
        grid_->SetImages(&icons_);
        grid_->OnSelectCell = [this](int col, int row, bool&) {
            log_.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        };
        grid_->OnClick = [this] { log_.push_back("click"); };
        grid_->OnDoubleClick = [this] { log_.push_back("dblclick"); };
        grid_->OnKeyPress = [this](wchar_t& key) {
            log_.push_back("key " + std::to_string(static_cast<int>(key)));
        };
        host_->Show();
        PumpMessages();
        LayOutColumns(*grid_);
        log_.clear();
    }

    void TearDown() override {
        grid_ = nullptr;
        host_.reset();
        PumpMessages();
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> log;
        log.swap(log_);
        return log;
    }

    ImageList icons_ = UtilityIcons();
    std::unique_ptr<TestHost> host_;
    Grid* grid_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(GridTest, PaintingBandsEndWhereRowsEnd) {
    grid_->SetRowCount(6);
    const int heights[] = {40, 40, 150, 30, 30, 300};  // rows end at 40 80 230 260 290 590
    for (int r = 0; r < 6; ++r) grid_->SetRowHeight(r, heights[r]);
    struct Case {
        int Scroll, Top, Limit, Bottom;
    };
    const Case cases[] = {
        {0, 0, 100, 80},     // two whole rows; the third would not fit
        {0, 0, 79, 40},      // the second ends one pixel too late
        {0, 80, 180, 180},   // a row taller than the band, without text: cut anywhere
        {0, 50, 100, 80},    // a band that starts inside a row ends with it
        {0, 230, 400, 290},  // two short rows, not the tall one after them
        {0, 290, 400, 400},  // the tall last row
        {0, 600, 700, 700},  // below every row
        {20, 0, 100, 60},    // scrolled: the rows end 20 pixels higher
        {20, 0, 30, 20},     // the first row's rest, then no more
    };
    for (const Case& c : cases) {
        grid_->ScrollToOffset(c.Scroll);
        ASSERT_EQ(grid_->ScrollPos(), c.Scroll);
        EXPECT_EQ(grid_->BandBottom(c.Top, c.Limit), c.Bottom)
            << "scroll " << c.Scroll << ", from " << c.Top << " to " << c.Limit;
    }
}

TEST_F(GridTest, ARowTallerThanABandIsCutOnlyBetweenLinesOfText) {
    Refill(*grid_, 8, true);
    const int row = 3;  // the longest tip: several wrapped lines
    const RECT r = grid_->RowRect(row);
    ASSERT_GT(r.bottom - r.top, 60);
    std::vector<std::pair<int, int>> cuts;  // limit, cut
    std::set<int> lineEnds;
    for (int limit = r.top + 1; limit < r.bottom; ++limit) {
        const int cut = grid_->BandBottom(r.top, limit);
        EXPECT_GT(cut, r.top);
        EXPECT_LE(cut, limit);
        cuts.emplace_back(limit, cut);
        if (cut < limit) lineEnds.insert(cut);
    }
    // Line ends, not wherever the band happens to end; anywhere only before the first line ends.
    ASSERT_GT(lineEnds.size(), 2u);
    EXPECT_LT(lineEnds.size(), 12u);
    for (const auto& [limit, cut] : cuts) {
        EXPECT_TRUE(cut < limit || limit < *lineEnds.begin() || lineEnds.count(limit)) << limit;
    }
}

TEST_F(GridTest, PaintedInBandsTheListLooksAsPaintedWhole) {
    Refill(*grid_, 12, true);
    grid_->SelectRows(3, 1);
    for (int scroll : {0, 37, 150}) {
        grid_->ScrollToOffset(scroll);
        SCOPED_TRACE(scroll);
        const RECT client = ClientRect(*grid_);
        WindowPixels banded(grid_->Handle(), WindowPixels::Printed);
        WindowPixels whole({client.right, client.bottom});
        grid_->PaintTo(whole.Dc(), client);
        GdiFlush();
        EXPECT_EQ(banded.Differing(whole), 0);
    }
}

// Changes made while the list is hidden mark nothing for repainting; showing it paints it whole,
// so nothing of what it showed before is left on the screen.
TEST_F(GridTest, ChangesMadeWhileHiddenShowWhenShown) {
    Refill(*grid_, 3, true);
    UpdateWindow(host_->Handle());
    PumpMessages();
    ShowWindow(host_->Handle(), SW_HIDE);
    Refill(*grid_, 26, true);
    grid_->SelectRows(4, 1);
    grid_->ScrollToOffset(40);

    auto differing = [this] {
        UpdateWindow(host_->Handle());
        PumpMessages();
        const WindowPixels shown(grid_->Handle(), WindowPixels::AsShown);
        return shown.Differing(WindowPixels(grid_->Handle(), WindowPixels::Printed));
    };
    ShowWindow(host_->Handle(), SW_SHOWNA);
    EXPECT_EQ(differing(), 0);
    EXPECT_TRUE(HasVerticalBar(*grid_));
    // The focused look (the selection's darker border, the keyboard cue) on screen as printed.
    SetFocus(grid_->Handle());
    ASSERT_EQ(GetFocus(), grid_->Handle());
    EXPECT_EQ(differing(), 0);
}

// A picture is clipped to its cell: one wider than its column leaves the columns beside it alone.
TEST_F(GridTest, APictureWiderThanItsColumnStaysInItsCell) {
    Refill(*grid_, 4, false);
    grid_->SetColumnWidth(1, 4);  // the 32-pixel icons, centred, reach 14 pixels past each side
    grid_->SelectRows(3, 1);
    WindowPixels pixels(grid_->Handle(), WindowPixels::Printed);
    const COLORREF background = pixels.At(5, ClientRect(*grid_).bottom - 2);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const RECT r = grid_->RowRect(row);
        EXPECT_FALSE(pixels.AnyBut({0, r.top, 10, r.bottom}, background))
            << "the margin column shows part of an icon";
    }
}

TEST_F(GridTest, ImageListComesFromTheProgramsPictures) {
    EXPECT_EQ(icons_.Count(), 79);
}

TEST_F(GridTest, RefillLeavesOneRowPerUtilityWithItsTextAndTheFirstRowCurrent) {
    Refill(*grid_, 26, true);
    EXPECT_EQ(grid_->RowCount(), 26);
    EXPECT_EQ(grid_->CurrentRow(), 0);
    EXPECT_EQ(grid_->ScrollPos(), 0);
    for (int i = 0; i < 26; ++i) EXPECT_EQ(grid_->CellText(2, i), UtilityCell(i, true)) << i;
    EXPECT_EQ(grid_->CellText(2, 26), L"");
    EXPECT_EQ(grid_->ColumnWidth(2), ui::UtilityTextColumnWidth(UtilityBounds.Width));
}

TEST_F(GridTest, RowHeightsFollowTheTipsAndTheColumnWidth) {
    Refill(*grid_, 26, false);
    std::vector<int> without;
    for (int i = 0; i < 26; ++i) without.push_back(grid_->RowHeight(i));
    Refill(*grid_, 26, true);
    std::vector<int> with;
    for (int i = 0; i < 26; ++i) with.push_back(grid_->RowHeight(i));

    for (int i = 0; i < 26; ++i) {
        // A picture of 32 with its padding at least; a tip adds two lines at least.
        EXPECT_GE(without[i], 32 + 2 * PicturePadding) << i;
        EXPECT_GT(with[i], without[i] + 20) << i;
        // Longer tips wrap over more lines.
        if (i % 4 != 0) {
            EXPECT_GT(with[i], with[i - 1]) << i;
        }
    }

    grid_->SetColumnWidth(2, 200);
    grid_->AutoSizeRows(0);
    for (int i = 0; i < 26; ++i) {
        if (i % 4 == 0)
            EXPECT_GE(grid_->RowHeight(i), with[i]) << i;
        else
            EXPECT_GT(grid_->RowHeight(i), with[i]) << i;
    }
}

TEST_F(GridTest, AutoSizeAddsTheExtraSpaceToEveryRow) {
    Refill(*grid_, 5, true);
    std::vector<int> fitted;
    for (int i = 0; i < 5; ++i) fitted.push_back(grid_->RowHeight(i));
    grid_->AutoSizeRows(9);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(grid_->RowHeight(i), fitted[i] + 9) << i;
}

TEST_F(GridTest, LoweringRowCountMovesTheCurrentRowOnlyWhenItVanishes) {
    struct Case {
        int rows, current, newCount;
        int expectRows, expectCurrent;
        Log log;
    };
    const Case cases[] = {
        {10, 7, 5, 5, 4, {"select 0,4"}},
        {10, 3, 5, 5, 3, {}},
        {10, 9, 1, 1, 0, {"select 0,0"}},
        {10, 9, 0, 1, 0, {"select 0,0"}},
        {10, 9, -3, 1, 0, {"select 0,0"}},
        {1, 0, 0, 1, 0, {}},
        {4, 3, 9, 9, 3, {}},
    };
    for (const Case& c : cases) {
        grid_->SetRowCount(c.rows);
        grid_->SelectRows(c.current, 1);
        TakeLog();
        grid_->SetRowCount(c.newCount);
        EXPECT_EQ(grid_->RowCount(), c.expectRows) << c.rows << "->" << c.newCount;
        EXPECT_EQ(grid_->CurrentRow(), c.expectCurrent) << c.rows << "->" << c.newCount;
        EXPECT_EQ(TakeLog(), c.log) << c.rows << "->" << c.newCount;
    }
}

TEST_F(GridTest, TheSelectEventSeesTheRowAlreadyCurrent) {
    grid_->SetRowCount(8);
    grid_->SelectRows(6, 1);
    int seen = -1;
    grid_->OnSelectCell = [&](int, int, bool&) { seen = grid_->CurrentRow(); };
    grid_->SetRowCount(3);
    EXPECT_EQ(seen, 2);
}

TEST_F(GridTest, ClearEmptiesCellsAndKeepsCounts) {
    Refill(*grid_, 9, true);
    grid_->SelectRows(4, 1);
    const int height = grid_->RowHeight(4);
    grid_->Clear();
    EXPECT_EQ(grid_->RowCount(), 9);
    EXPECT_EQ(grid_->ColumnCount(), 3);
    EXPECT_EQ(grid_->CurrentRow(), 4);
    EXPECT_EQ(grid_->RowHeight(4), height);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(grid_->CellText(2, i), L"") << i;
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GridTest, NestedUpdateBracketsRepaintOnceAtTheEnd) {
    Refill(*grid_, 3, true);
    UpdateWindow(grid_->Handle());
    PumpMessages();
    const int before = grid_->PaintCount();
    const SCROLLINFO scrollBefore = VerticalScroll(*grid_);

    grid_->BeginUpdate();
    grid_->BeginUpdate();
    Refill(*grid_, 26, true);
    grid_->SetColumnWidth(2, 300);
    UpdateWindow(grid_->Handle());
    PumpMessages();
    EXPECT_EQ(grid_->PaintCount(), before);
    EXPECT_EQ(VerticalScroll(*grid_).nMax, scrollBefore.nMax);  // no bar shown meanwhile
    grid_->EndUpdate();
    UpdateWindow(grid_->Handle());
    PumpMessages();
    EXPECT_EQ(grid_->PaintCount(), before);
    grid_->EndUpdate();
    UpdateWindow(grid_->Handle());
    PumpMessages();
    EXPECT_EQ(grid_->PaintCount(), before + 1);
    EXPECT_TRUE(HasVerticalBar(*grid_));
    grid_->EndUpdate();  // one too many changes nothing
    UpdateWindow(grid_->Handle());
    EXPECT_EQ(grid_->PaintCount(), before + 1);
}

TEST_F(GridTest, ClickingARowMakesItCurrentAndRaisesSelectThenClick) {
    Refill(*grid_, 26, true);
    const int rows[] = {2, 0, 0, 3, 1};
    for (int row : rows) {
        const POINT p = RowMiddle(*grid_, row);
        SendMessageW(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        EXPECT_EQ(grid_->CurrentRow(), row);
        EXPECT_EQ(TakeLog(), Log{"select 2," + std::to_string(row)});  // before the release
        SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, At(p));
        EXPECT_EQ(TakeLog(), Log{"click"}) << row;
        EXPECT_EQ(GetFocus(), grid_->Handle());
    }
}

TEST_F(GridTest, ClickInTheIconColumnNamesThatColumn) {
    Refill(*grid_, 5, true);
    const RECT r = grid_->RowRect(3);
    const LPARAM at = MAKELPARAM(20, (r.top + r.bottom) / 2);
    SendMessageW(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(TakeLog(), (Log{"select 1,3", "click"}));
}

TEST_F(GridTest, RefusedSelectionKeepsTheCurrentRow) {
    Refill(*grid_, 5, true);
    grid_->OnSelectCell = [](int, int, bool& canSelect) { canSelect = false; };
    const POINT p = RowMiddle(*grid_, 3);
    SendMessageW(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, At(p));
    SendMessageW(grid_->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(grid_->CurrentRow(), 0);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GridTest, KeysMoveTheCurrentRowAndKeepItInView) {
    Refill(*grid_, 26, true);
    struct Step {
        WPARAM key;
        bool moves;
        bool scrolled;  // the view has left the top
    };
    const Step steps[] = {
        {VK_DOWN, true, false}, {VK_NEXT, true, true}, {VK_END, true, true},
        {VK_DOWN, false, true}, {VK_UP, true, true},   {VK_PRIOR, true, true},
        {VK_HOME, true, false}, {VK_UP, false, false}, {VK_END, true, true},
    };
    for (const Step& s : steps) {
        const int before = grid_->CurrentRow();
        SendMessageW(grid_->Handle(), WM_KEYDOWN, s.key, 0);
        const int row = grid_->CurrentRow();
        SCOPED_TRACE(testing::Message() << "key " << s.key << " from row " << before);
        if (s.moves) {
            EXPECT_NE(row, before);
            EXPECT_EQ(TakeLog(), (Log{"select 0," + std::to_string(row), "click"}));
        } else {
            EXPECT_EQ(row, before);
            EXPECT_TRUE(TakeLog().empty());
        }
        EXPECT_TRUE(RowFullyVisible(*grid_, row));
        EXPECT_EQ(grid_->ScrollPos() > 0, s.scrolled);
    }
    EXPECT_EQ(grid_->CurrentRow(), 25);
    EXPECT_GT(grid_->TopRow(), 5);
    EXPECT_EQ(grid_->ScrollPos(), VerticalScroll(*grid_).nPos);
}

TEST_F(GridTest, PageDownGoesFurtherThanOneRowButNoFurtherThanTheView) {
    Refill(*grid_, 26, false);
    SendMessageW(grid_->Handle(), WM_KEYDOWN, VK_NEXT, 0);
    const int row = grid_->CurrentRow();
    EXPECT_GT(row, 1);
    EXPECT_LE(grid_->RowRect(row).bottom - grid_->RowRect(0).top, ClientRect(*grid_).bottom);
}

TEST_F(GridTest, EnterAndEveryCharacterReachOnKeyPress) {
    for (wchar_t c : {L'\r', L'a', L' ', L'\x1b'}) {
        SendMessageW(grid_->Handle(), WM_CHAR, c, 0);
        EXPECT_EQ(TakeLog(), Log{"key " + std::to_string(static_cast<int>(c))});
    }
}

TEST_F(GridTest, TheDialogManagerLeavesEnterToTheListAndTabMovesOn) {
    Grid& other =
        host_->Add<Grid>(Bounds{3, 91, 264, 354}, AnchorLeft | AnchorTop, ui::ListSettings(false));
    SetFocus(grid_->Handle());
    ASSERT_EQ(GetFocus(), grid_->Handle());
    auto press = [&](WPARAM key) {
        MSG msg = {GetFocus(), WM_KEYDOWN, key, 1, 0, {0, 0}};
        if (!IsDialogMessageW(host_->Handle(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(host_->Handle(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };
    press(VK_RETURN);
    EXPECT_EQ(TakeLog(), Log{"key 13"});
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), other.Handle());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GridTest, DoubleClickBelowTheLastRowRaisesOnDblClickAndKeepsTheRow) {
    Refill(*grid_, 3, false);
    grid_->SelectRows(1, 1);
    const RECT last = grid_->RowRect(2);
    ASSERT_LT(last.bottom + 10, ClientRect(*grid_).bottom);
    const LPARAM below = MAKELPARAM(100, last.bottom + 10);
    SendMessageW(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, below);
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, below);
    SendMessageW(grid_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, below);
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, below);
    EXPECT_EQ(TakeLog(), Log{"dblclick"});
    EXPECT_EQ(grid_->CurrentRow(), 1);
}

TEST_F(GridTest, DoubleClickOnARowSelectsItFirst) {
    Refill(*grid_, 5, false);
    const POINT p = RowMiddle(*grid_, 4);
    SendMessageW(grid_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
    EXPECT_EQ(TakeLog(), (Log{"select 2,4", "dblclick"}));
    EXPECT_EQ(grid_->CurrentRow(), 4);
}

TEST_F(GridTest, ADoubleClickRaisesOneClick) {
    Refill(*grid_, 5, false);
    const POINT p = RowMiddle(*grid_, 3);
    SendMessageW(grid_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, At(p));
    SendMessageW(grid_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
    SendMessageW(grid_->Handle(), WM_LBUTTONUP, 0, At(p));
    EXPECT_EQ(TakeLog(), (Log{"select 2,3", "click", "select 2,3", "dblclick"}));
}

TEST(GridWheel, TheWheelScrollsByItsIncrementOrNotAtAll) {
    struct Case {
        int wheelRows;
        int notches;  // towards the user
        int expectTopRow;
    };
    const Case cases[] = {{2, 1, 2}, {2, 3, 6}, {0, 1, 0}, {0, 3, 0}};
    const ImageList icons = UtilityIcons();
    for (const Case& c : cases) {
        TestHost host(760, 523, TestHost::ShowLater);
        GridSettings settings = ui::ListSettings(true);
        settings.WheelRows = c.wheelRows;
        Grid& grid = host.Add<Grid>(UtilityBounds, AnchorAll, settings);
        grid.SetImages(&icons);
        host.Show();
        LayOutColumns(grid);
        Refill(grid, 26, true);
        POINT screen = {100, 100};
        ClientToScreen(grid.Handle(), &screen);
        for (int n = 0; n < c.notches; ++n)
            SendMessageW(grid.Handle(), WM_MOUSEWHEEL,
                         MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                         MAKELPARAM(screen.x, screen.y));
        EXPECT_EQ(grid.TopRow(), c.expectTopRow) << c.wheelRows << " x " << c.notches;
        EXPECT_EQ(grid.RowRect(c.expectTopRow).top, 0);
        EXPECT_EQ(grid.CurrentRow(), 0);  // the wheel scrolls; it does not select
    }
}

TEST(GridThumb, TheListFollowsTheScrollBoxOnlyWithThumbTracking) {
    struct Case {
        bool tracking;
        WORD code;
        int expect;
    };
    const Case cases[] = {
        {true, SB_THUMBTRACK, 200},
        {false, SB_THUMBTRACK, 0},
        {true, SB_THUMBPOSITION, 200},
        {false, SB_THUMBPOSITION, 200},
    };
    const ImageList icons = UtilityIcons();
    for (const Case& c : cases) {
        TestHost host(760, 523, TestHost::ShowLater);
        GridSettings settings = ui::ListSettings(true);
        settings.ThumbTracking = c.tracking;
        Grid& grid = host.Add<Grid>(UtilityBounds, AnchorAll, settings);
        grid.SetImages(&icons);
        host.Show();
        LayOutColumns(grid);
        Refill(grid, 26, true);
        SendMessageW(grid.Handle(), WM_VSCROLL, MAKEWPARAM(c.code, 200), 0);
        EXPECT_EQ(grid.ScrollPos(), c.expect) << c.tracking << " " << c.code;
    }
}

TEST_F(GridTest, ScrollBarArrowsAndPagesMoveTheView) {
    Refill(*grid_, 26, true);
    const int page = ClientRect(*grid_).bottom;
    SendMessageW(grid_->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid_->ScrollPos(), grid_->RowHeight(0));
    SendMessageW(grid_->Handle(), WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(grid_->ScrollPos(), 0);
    SendMessageW(grid_->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(grid_->ScrollPos(), page);
    SendMessageW(grid_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    const SCROLLINFO info = VerticalScroll(*grid_);
    EXPECT_EQ(grid_->ScrollPos(), info.nMax + 1 - static_cast<int>(info.nPage));
    EXPECT_EQ(info.nPos, grid_->ScrollPos());
    EXPECT_EQ(grid_->RowRect(25).bottom, page);  // the last row ends at the bottom edge
}

TEST_F(GridTest, TheScrollBoxIsAsLargeAsTheVisiblePart) {
    Refill(*grid_, 26, true);
    int total = 0;
    for (int i = 0; i < 26; ++i) total += grid_->RowHeight(i);
    const SCROLLINFO info = VerticalScroll(*grid_);
    ASSERT_TRUE(HasVerticalBar(*grid_));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, total - 1);
    EXPECT_EQ(static_cast<int>(info.nPage), ClientRect(*grid_).bottom);
    // The columns fit beside the bar, so there is no horizontal one.
    EXPECT_EQ(GetWindowLongW(grid_->Handle(), GWL_STYLE) & WS_HSCROLL, 0);

    Refill(*grid_, 3, false);
    EXPECT_FALSE(HasVerticalBar(*grid_));
    grid_->SetColumnWidth(2, 900);
    EXPECT_NE(GetWindowLongW(grid_->Handle(), GWL_STYLE) & WS_HSCROLL, 0);
}

TEST(GridResize, OnResizeIsRaisedAtFirstShowingAndAtEverySizeChange) {
    TestHost host(760, 523, TestHost::ShowLater);
    Grid& grid = host.Add<Grid>(UtilityBounds, AnchorAll, ui::ListSettings(true));
    std::vector<int> widths;
    grid.OnResize = [&] {
        RECT r;
        GetWindowRect(grid.Handle(), &r);
        widths.push_back(r.right - r.left);
    };
    PumpMessages();
    EXPECT_TRUE(widths.empty());
    host.Show();
    PumpMessages();
    EXPECT_EQ(widths, std::vector<int>{487});
    struct Step {
        Bounds bounds;
        std::vector<int> expect;
    };
    const Step steps[] = {
        {{273, 138, 587, 338}, {487, 587}},
        {{273, 138, 587, 338}, {487, 587}},
        {{273, 100, 587, 376}, {487, 587, 587}},
        {{280, 100, 587, 376}, {487, 587, 587}},
    };
    for (const Step& s : steps) {
        grid.SetBounds(s.bounds);
        PumpMessages();
        EXPECT_EQ(widths, s.expect);
    }
    // Anchored to all sides: the window widening by 100 widens the list.
    RECT outer;
    GetWindowRect(host.Handle(), &outer);
    SetWindowPos(host.Handle(), nullptr, 0, 0, outer.right - outer.left + 100,
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    EXPECT_EQ(widths.back(), 687);
}

TEST(GridResize, AGridShownWithItsParentAlreadyVisibleIsToldOnce) {
    TestHost host(760, 523);
    Grid& grid = host.Add<Grid>(UtilityBounds, AnchorAll, ui::ListSettings(true));
    int count = 0;
    grid.OnResize = [&] { ++count; };
    grid.SetVisible(false);
    grid.SetVisible(true);
    UpdateWindow(grid.Handle());
    PumpMessages();
    EXPECT_EQ(count, 1);
    InvalidateRect(grid.Handle(), nullptr, FALSE);
    UpdateWindow(grid.Handle());
    EXPECT_EQ(count, 1);
}

TEST_F(GridTest, OutOfRangeIndicesAreIgnored) {
    Refill(*grid_, 3, true);
    const int badCols[] = {-1, 3, INT_MIN, INT_MAX};
    const int badRows[] = {-1, 3, INT_MIN, INT_MAX};
    for (int col : badCols) {
        grid_->SetCellText(col, 1, L"x");
        grid_->SetCellPicture(col, 1, 2, CellHAlign::Left, CellVAlign::Top);
        grid_->SetColumnWidth(col, 50);
        EXPECT_EQ(grid_->CellText(col, 1), L"") << col;
        EXPECT_EQ(grid_->ColumnWidth(col), 0) << col;
    }
    for (int row : badRows) {
        grid_->SetCellText(2, row, L"x");
        grid_->SetCellPicture(1, row, 2, CellHAlign::Left, CellVAlign::Top);
        grid_->SetRowHeight(row, 50);
        EXPECT_EQ(grid_->CellText(2, row), L"") << row;
        EXPECT_EQ(grid_->RowHeight(row), 0) << row;
    }
    EXPECT_EQ(grid_->RowCount(), 3);
    EXPECT_EQ(grid_->ColumnWidth(2), ui::UtilityTextColumnWidth(UtilityBounds.Width));
    EXPECT_EQ(grid_->CellText(2, 1), UtilityCell(1, true));
    grid_->SelectRows(INT_MAX, INT_MAX);
    EXPECT_EQ(grid_->CurrentRow(), 2);
    grid_->SetCellPicture(1, 0, 5000, CellHAlign::Center, CellVAlign::Top);  // no picture
    grid_->SetCellPicture(1, 1, -5, CellHAlign::Center, CellVAlign::Top);
    UpdateWindow(grid_->Handle());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GridTest, RowCountIsNeverBelowOneAndHugeCountsAreCapped) {
    const int counts[] = {-5, 0, INT_MIN, INT_MAX};
    for (int count : counts) {
        grid_->SetRowCount(count);
        EXPECT_GE(grid_->RowCount(), 1) << count;
        EXPECT_LE(grid_->RowCount(), MaxRowCount) << count;
    }
    SendMessageW(grid_->Handle(), WM_KEYDOWN, VK_END, 0);
    UpdateWindow(grid_->Handle());
}

TEST_F(GridTest, HugeTextAndZeroSizeDoNoHarm) {
    Refill(*grid_, 3, true);
    std::wstring huge;
    for (int i = 0; huge.size() < 100000; ++i) huge += L"word" + std::to_wstring(i) + L" ";
    grid_->SetCellText(2, 1, huge);
    grid_->AutoSizeRows(0);
    EXPECT_GT(grid_->RowHeight(1), 1000);
    EXPECT_LE(grid_->RowHeight(1), MaxRowHeight);
    EXPECT_EQ(grid_->CellText(2, 1).size(), huge.size());
    UpdateWindow(grid_->Handle());
    SendMessageW(grid_->Handle(), WM_KEYDOWN, VK_END, 0);
    UpdateWindow(grid_->Handle());
    EXPECT_TRUE(RowFullyVisible(*grid_, 2));

    grid_->SetBounds({0, 0, 0, 0});
    UpdateWindow(grid_->Handle());
    for (WPARAM key : {VK_HOME, VK_NEXT, VK_PRIOR, VK_END, VK_DOWN})
        SendMessageW(grid_->Handle(), WM_KEYDOWN, key, 0);
    SendMessageW(grid_->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    grid_->AutoSizeRows(0);
    UpdateWindow(grid_->Handle());
    EXPECT_EQ(grid_->CurrentRow(), 2);
}

TEST_F(GridTest, AListWithoutImagesShowsNoPictures) {
    grid_->SetImages(nullptr);
    Refill(*grid_, 3, false);
    // Without pictures the rows are as high as their names alone.
    for (int i = 0; i < 3; ++i) EXPECT_LT(grid_->RowHeight(i), 32 + 2 * PicturePadding) << i;
}

// Both lists side by side as the main window shows them, one row of each selected; the picture
// is saved to ORV_GRID_SHOT (or %TEMP%\orv_grid.bmp) for a look by eye.
TEST(GridLook, SelectedRowsShowTheGradientAndOtherRowsStayWhite) {
    TestHost host(760, 523, TestHost::ShowLater);
    const ImageList icons = UtilityIcons();
    Grid& categories =
        host.Add<Grid>(Bounds{3, 91, 264, 354}, AnchorLeft | AnchorTop, ui::ListSettings(false));
    Grid& utilities = host.Add<Grid>(UtilityBounds, AnchorAll, ui::ListSettings(true));
    categories.SetImages(&icons);
    utilities.SetImages(&icons);
    utilities.OnResize = [&] { LayOutColumns(utilities); };
    categories.SetColumnWidth(0, 10);
    categories.SetColumnWidth(1, 37);
    categories.SetColumnWidth(2, ui::CategoryNameColumnWidth(264));
    const wchar_t* names[] = {L"System tools",   L"Disks and storage", L"Network",      L"Security",
                              L"Administration", L"Command line",      L"Control Panel"};
    categories.SetRowCount(7);
    for (int i = 0; i < 7; ++i) {
        categories.SetCellText(2, i, ui::CategoryCellText(names[i]));
        categories.SetCellPicture(1, i, 40 + i, CellHAlign::Left, CellVAlign::Top);
    }
    categories.SelectRows(2, 1);
    host.Show();
    Refill(utilities, 26, true);
    utilities.SelectRows(1, 1);
    SetFocus(utilities.Handle());
    UpdateWindow(host.Handle());
    UpdateWindow(utilities.Handle());
    UpdateWindow(categories.Handle());
    PumpMessages();

    const WindowPixels shot(host.Handle(), WindowPixels::OnScreen);
    const char* env = std::getenv("ORV_GRID_SHOT");
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path =
        env ? std::wstring(env, env + std::strlen(env)) : std::wstring(temp) + L"orv_grid.bmp";
    EXPECT_TRUE(shot.SaveBmp(path));

    // Client coordinates of the host: the list's client area starts inside its 2-pixel edge.
    POINT origin = {0, 0};
    MapWindowPoints(utilities.Handle(), host.Handle(), &origin, 1);
    const RECT selected = utilities.RowRect(1), plain = utilities.RowRect(3);
    const int x = origin.x + 5;  // in the spacer column, clear of text and picture
    const int upper = origin.y + selected.top + 3;
    const int lower = origin.y + selected.bottom - 3;
    const GridSettings s = ui::ListSettings(true);
    EXPECT_TRUE(Near(shot.At(x, upper), s.SelectionColor, 40)) << std::hex << shot.At(x, upper);
    EXPECT_TRUE(Near(shot.At(x, lower), s.SelectionMirrorColorTo, 40))
        << std::hex << shot.At(x, lower);
    EXPECT_EQ(shot.At(x, origin.y + (plain.top + plain.bottom) / 2), s.Color);
    // The row's icon is drawn in column 1: some pixel there is not background.
    bool icon = false;
    for (int y = plain.top + 2; y < plain.top + 34 && !icon; ++y) {
        for (int px = 10; px < 47 && !icon; ++px)
            icon = shot.At(origin.x + px, origin.y + y) != s.Color;
    }
    EXPECT_TRUE(icon);
}

}  // namespace

namespace {

TEST_F(GridTest, TypeAheadIgnoresCaseAndAccentsAndTheMarkup) {
    const std::wstring names[] = {L"Zeta", L"Éditeur", L"<b>eXplorer</b>", L"Écran", L"Ärger",
                                  L"ångström"};
    grid_->Clear();
    grid_->SetRowCount(1);
    for (int i = 0; i < 6; ++i) {
        grid_->AddRow();
        grid_->SetCellText(2, i, names[i]);
    }
    grid_->SetRowCount(6);
    grid_->SelectRows(0, 1);
    TakeLog();
    // {typed, the row it leads to}; each group after a pause.
    const struct {
        const wchar_t* typed;
        int row;
    } groups[] = {
        {L"e", 1},     // "Éditeur": é is an e
        {L"e", 2},     // cycling on to "eXplorer", whose bold tag is no part of the name
        {L"e", 3},     // "Écran"
        {L"ecr", 3},   // narrowing keeps it
        {L"ar", 4},    // "Ärger"
        {L"ANG", 5},   // "ångström", case aside
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(g.typed)));
        for (const wchar_t* c = g.typed; *c; ++c) PostMessageW(grid_->Handle(), WM_CHAR, *c, 0);
        PumpMessages();
        EXPECT_EQ(grid_->CurrentRow(), g.row);
        Sleep(1100);
    }
    // Every keystroke that moved the row was a click, as by a key: "ecr" went by way of
    // "Éditeur" ("e" alone cycles from the row reached), "ar" and "ANG" by their first letters.
    const Log log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 7);
    EXPECT_EQ(std::count(log.begin(), log.end(), "key 101"), 4);  // every e reached the handler
}

}  // namespace
