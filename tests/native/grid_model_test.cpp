#include "controls/grid_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using controls::CellNeededHeight;
using controls::GridCell;
using controls::GridKey;
using controls::GridModel;
using controls::GridRect;
using controls::PictureInfo;
using controls::PicturePadding;
using controls::CellHAlign;
using controls::CellVAlign;
using controls::TextPadding;
namespace markup = controls::markup;

// Every character is SizePoints / 2 wide; a line is 2 * SizePoints high. Counts characters
// measured, so that tests can see whether a layout was made again.
class FixedMeasurer : public markup::TextMeasurer {
public:
    int Width(const markup::RunStyle& style, const wchar_t*, std::size_t length) override {
        Characters += length;
        return static_cast<int>(length) * (style.SizePoints / 2);
    }
    markup::LineMetrics Metrics(const markup::RunStyle& style) override {
        return {style.SizePoints * 2, style.SizePoints * 3 / 2};
    }
    std::size_t Characters = 0;
};

markup::RunStyle Base() {
    markup::RunStyle style;
    style.Face = L"Segoe UI";
    style.SizePoints = 8;  // 4 pixels a character, 16 a line
    return style;
}

constexpr int BaseLine = 16;

// Heights of the rows of a model, in order.
GridModel ModelWithHeights(const std::vector<int>& heights, int viewHeight) {
    GridModel model(3, static_cast<int>(heights.size()), 10, 35);
    for (size_t r = 0; r < heights.size(); ++r) model.SetRowHeight(static_cast<int>(r), heights[r]);
    model.SetView(300, viewHeight);
    return model;
}

TEST(GridPlaceCell, PicturesAndTextGoWhereTheirAlignmentSays) {
    const GridRect area{100, 50, 200, 130};  // 100 wide, 80 high
    const int pw = 32, ph = 32, tw = 40, th = 20;
    struct Case {
        CellHAlign h;
        CellVAlign v;
        int pictureX, pictureY, textX, textY;
    };
    const int centredTextY = 50 + TextPadding + (80 - 2 * TextPadding - th) / 2;
    const Case cases[] = {
        {CellHAlign::Left, CellVAlign::Top, 100 + PicturePadding, 50 + PicturePadding,
         100 + TextPadding, centredTextY},
        {CellHAlign::Right, CellVAlign::Bottom, 200 - PicturePadding - pw,
         130 - PicturePadding - ph, 100 + TextPadding, centredTextY},
        {CellHAlign::Center, CellVAlign::Center, 100 + (100 - pw) / 2, 50 + (80 - ph) / 2,
         100 + TextPadding, centredTextY},
        {CellHAlign::Full, CellVAlign::Full, 100 + (100 - pw) / 2, 50 + (80 - ph) / 2,
         100 + TextPadding, centredTextY},
        {CellHAlign::BeforeText, CellVAlign::Top, 100 + PicturePadding, 50 + PicturePadding,
         100 + PicturePadding + pw + TextPadding, centredTextY},
        {CellHAlign::AfterText, CellVAlign::Top, 100 + TextPadding + tw + TextPadding,
         50 + PicturePadding, 100 + TextPadding, centredTextY},
        {CellHAlign::Center, CellVAlign::AboveText, 100 + (100 - pw) / 2, 50 + PicturePadding,
         100 + TextPadding, 50 + PicturePadding + ph + TextPadding},
        {CellHAlign::Center, CellVAlign::UnderText, 100 + (100 - pw) / 2,
         50 + TextPadding + th + PicturePadding, 100 + TextPadding, 50 + TextPadding},
    };
    for (const Case& c : cases) {
        GridCell cell;
        cell.Picture = 0;
        cell.PictureH = c.h;
        cell.PictureV = c.v;
        const auto p = controls::PlaceCell(cell, area, pw, ph, tw, th);
        SCOPED_TRACE(testing::Message()
                     << "h " << static_cast<int>(c.h) << " v " << static_cast<int>(c.v));
        EXPECT_TRUE(p.HasPicture);
        EXPECT_EQ(p.PictureX, c.pictureX);
        EXPECT_EQ(p.PictureY, c.pictureY);
        EXPECT_EQ(p.TextX, c.textX);
        EXPECT_EQ(p.TextY, c.textY);
    }
}

TEST(GridPlaceCell, AfterTextPictureStaysInsideTheCell) {
    GridCell cell;
    cell.PictureH = CellHAlign::AfterText;
    const auto p = controls::PlaceCell(cell, {0, 0, 100, 40}, 32, 32, 500, 16);
    EXPECT_EQ(p.PictureX, 100 - PicturePadding - 32);
}

TEST(GridPlaceCell, TextTallerThanTheCellStartsAtTheTop) {
    const auto p = controls::PlaceCell(GridCell{}, {0, 10, 100, 40}, 0, 0, 50, 200);
    EXPECT_FALSE(p.HasPicture);
    EXPECT_EQ(p.TextY, 10 + TextPadding);
}

TEST(GridCellHeight, PictureAndTextShareOrStackByAlignment) {
    struct Case {
        CellVAlign v;
        int picture, text, needed;
    };
    const Case cases[] = {
        {CellVAlign::Top, 32, 0, 32 + 2 * PicturePadding},
        {CellVAlign::Top, 0, 20, 20 + 2 * TextPadding},
        {CellVAlign::Top, 32, 60, 60 + 2 * TextPadding},
        {CellVAlign::Center, 32, 10, 32 + 2 * PicturePadding},
        {CellVAlign::AboveText, 32, 20, PicturePadding + 32 + TextPadding + 20 + TextPadding},
        {CellVAlign::UnderText, 32, 20, TextPadding + 20 + PicturePadding + 32 + PicturePadding},
        {CellVAlign::UnderText, 32, 0, 32 + 2 * PicturePadding},
        {CellVAlign::Top, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GridCell cell;
        cell.PictureV = c.v;
        EXPECT_EQ(CellNeededHeight(cell, c.picture, c.text), c.needed)
            << static_cast<int>(c.v) << " " << c.picture << " " << c.text;
    }
}

TEST(GridPlaceCell, StackedPlacementFitsTheNeededHeight) {
    for (CellVAlign v : {CellVAlign::AboveText, CellVAlign::UnderText}) {
        GridCell cell;
        cell.PictureV = v;
        const int needed = CellNeededHeight(cell, 32, 20);
        const auto p = controls::PlaceCell(cell, {0, 0, 100, needed}, 32, 32, 40, 20);
        const int bottom = std::max(p.PictureY + 32 + PicturePadding, p.TextY + 20 + TextPadding);
        EXPECT_EQ(bottom, needed) << static_cast<int>(v);
    }
}

TEST(GridModelRows, RowCountLoweringMovesTheCurrentRowOnlyWhenItVanishes) {
    struct Case {
        int rows, current, newCount;
        int expectRows, expectCurrent;
        bool moved;
    };
    const Case cases[] = {
        {10, 7, 5, 5, 4, true},    {10, 3, 5, 5, 3, false},
        {10, 4, 5, 5, 4, false},   {10, 5, 5, 5, 4, true},
        {10, 9, 1, 1, 0, true},    {10, 9, 0, 1, 0, true},
        {10, 9, -7, 1, 0, true},   {1, 0, 0, 1, 0, false},
        {3, 2, 8, 8, 2, false},    {3, 1, INT_MAX, controls::MaxRowCount, 1, false},
        {27, 0, 26, 26, 0, false},
    };
    for (const Case& c : cases) {
        GridModel model(3, c.rows, 20, 35);
        model.SetCurrent(c.current);
        EXPECT_EQ(model.SetRowCount(c.newCount), c.moved) << c.rows << "->" << c.newCount;
        EXPECT_EQ(model.RowCount(), c.expectRows);
        EXPECT_EQ(model.Current(), c.expectCurrent);
        EXPECT_TRUE(model.IsSelected(model.Current()));
    }
}

TEST(GridModelRows, NewRowsTakeTheDefaultHeightAndDesignedOnesKeepTheirs) {
    GridModel model(3, 1, 20, 35);
    model.AddRow();
    model.SetRowCount(4);
    const std::vector<int> expected = {20, 35, 35, 35};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(model.RowHeight(r), expected[r]) << r;
    EXPECT_EQ(model.TotalHeight(), 20 + 3 * 35);
}

TEST(GridModelRows, ClearEmptiesCellsAndKeepsCountsAndSizes) {
    GridModel model(3, 4, 20, 35);
    model.SetText(2, 3, L"name");
    model.SetPicture(1, 3, 5, CellHAlign::Center, CellVAlign::Top);
    model.SetRowHeight(3, 77);
    model.SetColWidth(2, 300);
    model.SetCurrent(3);
    model.Clear();
    EXPECT_EQ(model.RowCount(), 4);
    EXPECT_EQ(model.ColCount(), 3);
    EXPECT_EQ(model.Text(2, 3), L"");
    EXPECT_EQ(model.Cell(1, 3)->Picture, -1);
    EXPECT_EQ(model.RowHeight(3), 77);
    EXPECT_EQ(model.ColWidth(2), 300);
    EXPECT_EQ(model.Current(), 3);
}

TEST(GridModelRows, IndicesOutsideTheGridAreIgnored) {
    GridModel model(3, 2, 20, 35);
    const int badCols[] = {-1, 3, INT_MIN, INT_MAX};
    const int badRows[] = {-1, 2, INT_MIN, INT_MAX};
    for (int col : badCols) {
        EXPECT_FALSE(model.SetColWidth(col, 10));
        EXPECT_EQ(model.ColWidth(col), 0);
        EXPECT_FALSE(model.SetText(col, 0, L"x"));
        EXPECT_EQ(model.Cell(col, 0), nullptr);
    }
    for (int row : badRows) {
        EXPECT_FALSE(model.SetRowHeight(row, 10));
        EXPECT_EQ(model.RowHeight(row), 0);
        EXPECT_FALSE(model.SetText(0, row, L"x"));
        EXPECT_FALSE(model.SetPicture(0, row, 1, CellHAlign::Left, CellVAlign::Top));
        EXPECT_EQ(model.Text(0, row), L"");
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(model.Text(c, r), L"") << c << "," << r;
        EXPECT_EQ(model.RowHeight(r), 20);
    }
    model.SelectRows(INT_MAX, INT_MAX);
    EXPECT_EQ(model.Current(), 1);
    model.SelectRows(INT_MIN, INT_MIN);
    EXPECT_EQ(model.Current(), 0);
    EXPECT_TRUE(model.IsSelected(0));
    EXPECT_FALSE(model.IsSelected(1));
}

TEST(GridModelRows, SelectRowsSelectsARunAndMovingCollapsesIt) {
    GridModel model(3, 6, 20, 35);
    model.SelectRows(2, 3);
    EXPECT_EQ(model.Current(), 2);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(model.IsSelected(r), r >= 2 && r <= 4) << r;
    model.SetCurrent(5);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(model.IsSelected(r), r == 5) << r;
}

TEST(GridModelGeometry, RowAtAndRowTopAgree) {
    const GridModel model = ModelWithHeights({35, 1, 80, 20, 1, 1, 300}, 100);
    for (int r = 0; r < model.RowCount(); ++r) {
        EXPECT_EQ(model.RowAt(model.RowTop(r)), r);
        EXPECT_EQ(model.RowAt(model.RowTop(r + 1) - 1), r);
    }
    EXPECT_EQ(model.RowAt(-1), -1);
    EXPECT_EQ(model.RowAt(model.TotalHeight()), -1);
}

TEST(GridModelGeometry, ColumnsLieSideBySide) {
    GridModel model(3, 1, 20, 35);
    const int widths[] = {10, 37, 415};
    for (int c = 0; c < 3; ++c) model.SetColWidth(c, widths[c]);
    EXPECT_EQ(model.TotalWidth(), 462);
    const int probes[][2] = {{-1, -1}, {0, 0},  {9, 0},   {10, 1},
                             {46, 1},  {47, 2}, {461, 2}, {462, -1}};
    for (const auto& probe : probes) EXPECT_EQ(model.ColAt(probe[0]), probe[1]) << probe[0];
    EXPECT_EQ(model.ColLeft(2), 47);
}

TEST(GridModelView, KeysMoveTheCurrentRow) {
    // Rows of 40 in a view of 130: three rows fit whole.
    struct Case {
        int current;
        GridKey key;
        int target;
    };
    const Case cases[] = {
        {0, GridKey::Up, 0},       {0, GridKey::Down, 1},     {9, GridKey::Down, 9},
        {5, GridKey::Home, 0},     {5, GridKey::End, 9},      {0, GridKey::PageDown, 2},
        {2, GridKey::PageDown, 4}, {8, GridKey::PageDown, 9}, {9, GridKey::PageDown, 9},
        {9, GridKey::PageUp, 7},   {1, GridKey::PageUp, 0},   {0, GridKey::PageUp, 0},
    };
    GridModel model = ModelWithHeights(std::vector<int>(10, 40), 130);
    for (const Case& c : cases) {
        model.SetCurrent(c.current);
        EXPECT_EQ(model.KeyTarget(c.key), c.target)
            << c.current << " key " << static_cast<int>(c.key);
    }
}

TEST(GridModelView, PageKeysMoveAtLeastOneRowPastRowsTallerThanTheView) {
    GridModel model = ModelWithHeights({300, 300, 300}, 100);
    model.SetCurrent(0);
    EXPECT_EQ(model.KeyTarget(GridKey::PageDown), 1);
    model.SetCurrent(2);
    EXPECT_EQ(model.KeyTarget(GridKey::PageUp), 1);
    model.SetView(0, 0);
    model.SetCurrent(1);
    EXPECT_EQ(model.KeyTarget(GridKey::PageDown), 2);
    EXPECT_EQ(model.KeyTarget(GridKey::PageUp), 0);
}

TEST(GridModelView, ShowingARowMovesTheViewTheLeast) {
    // Rows of 40, view 100, view at 60 shows rows 1 (in part) to 3 (in part).
    struct Case {
        int row, expect;
    };
    const Case cases[] = {{0, 0}, {1, 40}, {2, 60}, {3, 60}, {4, 100}, {9, 300}};
    GridModel model = ModelWithHeights(std::vector<int>(10, 40), 100);
    for (const Case& c : cases) {
        model.ScrollYTo(60);
        EXPECT_EQ(model.OffsetShowing(c.row), c.expect) << c.row;
    }
    GridModel tall = ModelWithHeights({40, 500, 40}, 100);
    EXPECT_EQ(tall.OffsetShowing(1), 40);  // the top of a row higher than the view
}

TEST(GridModelView, WheelScrollsByWholeRows) {
    struct Case {
        int from, rows, expect;
    };
    // Rows of 40, total 400, view 100: the view goes no further than 300.
    const Case cases[] = {
        {0, 2, 80},  {0, 1, 40},        {80, -2, 0},       {50, -1, 40},
        {50, -2, 0}, {40, -1, 0},       {280, 2, 300},     {300, 5, 300},
        {0, -2, 0},  {0, INT_MAX, 300}, {300, INT_MIN, 0},
    };
    GridModel model = ModelWithHeights(std::vector<int>(10, 40), 100);
    for (const Case& c : cases) {
        model.ScrollYTo(c.from);
        EXPECT_EQ(model.WheelOffset(c.rows), c.expect) << c.from << " by " << c.rows;
    }
}

TEST(GridModelView, ArrowsStepARowButAtMostHalfTheView) {
    struct Case {
        std::vector<int> heights;
        int from;
        bool down;
        int expect;
    };
    const Case cases[] = {
        {std::vector<int>(10, 40), 0, true, 40},
        {std::vector<int>(10, 40), 40, false, 0},
        {std::vector<int>(10, 40), 50, false, 40},
        {std::vector<int>(10, 40), 300, true, 300},
        {{40, 500, 40}, 40, true, 90},
        {{40, 500, 40}, 90, false, 40},
    };
    for (const Case& c : cases) {
        GridModel model = ModelWithHeights(c.heights, 100);
        model.ScrollYTo(c.from);
        EXPECT_EQ(model.LineOffset(c.down), c.expect) << c.from << (c.down ? " down" : " up");
    }
}

TEST(GridModelView, ScrollStaysWithinTheContents) {
    GridModel model = ModelWithHeights(std::vector<int>(10, 40), 100);
    EXPECT_EQ(model.MaxScrollY(), 300);
    model.ScrollYTo(INT_MAX);
    EXPECT_EQ(model.ScrollY(), 300);
    model.SetRowCount(2);  // the list shrinks under the view
    EXPECT_EQ(model.ScrollY(), 0);
    EXPECT_EQ(model.TopRow(), 0);
    model.ScrollYTo(-5);
    EXPECT_EQ(model.ScrollY(), 0);
}

std::wstring UtilityCell(const std::wstring& name, const std::wstring& tip, bool tips) {
    std::wstring text = L"<font size=4><font color=\"#117700\">" + name + L"</font></font>";
    if (tips) text += L"<font size=2><font color=\"#2d3e5b\"><br>" + tip + L"<br></font></font>";
    return text;
}

TEST(GridModelAutoSize, RowsFitTheirWrappedTextAndPictures) {
    FixedMeasurer measurer;
    const PictureInfo pictures{79, 32, 32};
    const std::wstring tip(120, L'x');
    GridModel model(3, 4, 20, 35);
    model.SetColWidth(0, 10);
    model.SetColWidth(1, 37);
    model.SetColWidth(2, 200 + 2 * TextPadding);  // 200 for text: 40 tip characters a line
    for (int r = 0; r < 3; ++r)
        model.SetPicture(1, r, r, CellHAlign::Center, CellVAlign::Top);
    model.SetText(2, 0, UtilityCell(L"Name", tip, true));
    model.SetText(2, 1, UtilityCell(L"Name", tip, false));
    model.SetText(2, 2, UtilityCell(L"Name", L"", true));
    model.AutoSizeRows(0, Base(), true, pictures, measurer);

    const int name = 14 * 2, tipLine = 10 * 2;  // size 4 is 14 points, size 2 is 10
    EXPECT_EQ(model.RowHeight(0), name + 3 * tipLine + tipLine + 2 * TextPadding);
    EXPECT_EQ(model.RowHeight(1), 32 + 2 * PicturePadding);  // the picture is higher than a name
    EXPECT_EQ(model.RowHeight(2), name + 2 * tipLine + 2 * TextPadding);
    EXPECT_EQ(model.RowHeight(3), BaseLine + 2 * TextPadding);  // empty: one line of the font

    model.SetColWidth(2, 100 + 2 * TextPadding);
    model.AutoSizeRows(5, Base(), true, pictures, measurer);
    EXPECT_EQ(model.RowHeight(0), name + 6 * tipLine + tipLine + 2 * TextPadding + 5);
    EXPECT_EQ(model.RowHeight(1), 32 + 2 * PicturePadding + 5);
}

TEST(GridModelAutoSize, WithoutWrappingTextKeepsOneLine) {
    FixedMeasurer measurer;
    GridModel model(3, 1, 20, 35);
    model.SetColWidth(2, 50);
    model.SetText(2, 0, std::wstring(500, L'y'));
    model.AutoSizeRows(0, Base(), false, {}, measurer);
    EXPECT_EQ(model.RowHeight(0), BaseLine + 2 * TextPadding);
}

TEST(GridModelAutoSize, PicturesOutsideTheImageListTakeNoRoom) {
    FixedMeasurer measurer;
    GridModel model(3, 2, 20, 35);
    model.SetPicture(1, 0, 5, CellHAlign::Center, CellVAlign::Top);
    model.SetPicture(1, 1, 79, CellHAlign::Center, CellVAlign::Top);
    model.AutoSizeRows(0, Base(), true, {79, 32, 32}, measurer);
    EXPECT_EQ(model.RowHeight(0), 32 + 2 * PicturePadding);
    EXPECT_EQ(model.RowHeight(1), BaseLine + 2 * TextPadding);
    model.AutoSizeRows(0, Base(), true, {}, measurer);
    EXPECT_EQ(model.RowHeight(0), BaseLine + 2 * TextPadding);
}

TEST(GridModelAutoSize, HugeTextIsClampedToTheHighestRow) {
    FixedMeasurer measurer;
    GridModel model(3, 1, 20, 35);
    model.SetColWidth(2, 10);
    model.SetText(2, 0, std::wstring(30000, L'z'));
    model.AutoSizeRows(0, Base(), true, {}, measurer);
    EXPECT_EQ(model.RowHeight(0), controls::MaxRowHeight);
}

TEST(GridModelLayout, LayoutIsKeptUntilTextOrWidthChange) {
    FixedMeasurer measurer;
    GridModel model(3, 1, 20, 35);
    model.SetText(2, 0, L"some words to lay out");
    const markup::TextLayout* first = model.CellLayout(2, 0, 40, Base(), measurer);
    ASSERT_NE(first, nullptr);
    const std::size_t measured = measurer.Characters;
    EXPECT_EQ(model.CellLayout(2, 0, 40, Base(), measurer), first);
    EXPECT_EQ(measurer.Characters, measured);
    model.CellLayout(2, 0, 80, Base(), measurer);
    EXPECT_GT(measurer.Characters, measured);
    const std::size_t widened = measurer.Characters;
    model.SetText(2, 0, L"other words");
    model.CellLayout(2, 0, 80, Base(), measurer);
    EXPECT_GT(measurer.Characters, widened);
    EXPECT_EQ(model.CellLayout(3, 0, 80, Base(), measurer), nullptr);
}

// A list filled again keeps the layouts its last filling asked for (a find narrowing its
// results lays out nothing), and forgets the rest, so that going through many lists does not
// keep them all.
TEST(GridModelLayout, AFillingKeepsWhatTheLastOneLaidOutAndNoMore) {
    FixedMeasurer measurer;
    GridModel model(3, 1, 20, 35);
    model.SetColWidth(2, 200);
    const auto fill = [&](const std::vector<std::wstring>& texts) {
        model.Clear();
        model.SetRowCount(static_cast<int>(texts.size()));
        for (size_t r = 0; r < texts.size(); ++r) model.SetText(2, static_cast<int>(r), texts[r]);
        const std::size_t before = measurer.Characters;
        model.AutoSizeRows(0, Base(), true, PictureInfo{}, measurer);
        return measurer.Characters - before;
    };
    EXPECT_GT(fill({L"alpha tool", L"beta tool", L"gamma tool"}), 0u);
    EXPECT_EQ(fill({L"beta tool", L"gamma tool"}), 0u);
    EXPECT_EQ(fill({L"gamma tool"}), 0u);
    EXPECT_GT(fill({L"delta tool"}), 0u);
    // "alpha" and "beta" were last asked for two and three fillings back.
    EXPECT_GT(fill({L"alpha tool"}), 0u);
    EXPECT_GT(fill({L"beta tool"}), 0u);
    EXPECT_EQ(fill({L"beta tool"}), 0u);
}

}  // namespace
