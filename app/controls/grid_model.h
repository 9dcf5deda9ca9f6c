// The rows and cells of the markup grid and the arithmetic of its view: which row is current,
// where a cell's text and picture go, how high a row must be, and where a key, the wheel or the
// scroll bar takes the view. Pure C++; the window is in grid.h.
#pragma once

#include "controls/markup.h"

#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

namespace controls {

// Where a picture sits across a cell and up and down in it.
enum class CellHAlign { Left, Right, Center, BeforeText, AfterText, Full };
enum class CellVAlign { Top, Bottom, Center, UnderText, AboveText, Full };

// Text keeps this distance to every edge of its cell; a picture keeps PicturePadding to the
// edges it is aligned to, and TextPadding to the text beside, above or under it.
constexpr int TextPadding = 3;
constexpr int PicturePadding = 2;
// The two paddings as drawn: the designed ones scaled to the display.
struct CellPadding {
    int Text = TextPadding;
    int Picture = PicturePadding;
};

// Rows beyond this are not made, and no row is higher: the whole list stays within an int.
constexpr int MaxRowCount = 50000;
constexpr int MaxRowHeight = 32767;
constexpr int MaxColCount = 64;
constexpr int MaxColWidth = 32767;

struct GridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

struct GridCell {
    std::wstring Text;
    int Picture = -1;  // index into the grid's image list; -1 for none
    CellHAlign PictureH = CellHAlign::Left;
    CellVAlign PictureV = CellVAlign::Top;
    // The text laid out at LayoutWidth (0 = unwrapped); dropped whenever the text changes.
    std::shared_ptr<const markup::TextLayout> Layout;
    int LayoutWidth = -1;
};

// The size of the pictures a cell may show; Count 0 when the grid has no image list.
struct PictureInfo {
    int Count = 0;
    int Width = 0;
    int Height = 0;
};

// Where a cell's laid-out text and its picture go.
struct CellPlacement {
    int TextX = 0, TextY = 0;
    bool HasPicture = false;
    int PictureX = 0, PictureY = 0;
};

// The width text wraps to in a cell of the given width; a picture before or after the text
// takes its share. Never below 1.
int TextWrapWidth(const GridCell& cell, int cellWidth, int pictureWidth,
                  const CellPadding& padding = {});

// Places text of the given size and a picture of the given size (0 x 0 for none) in a cell.
// Text stands at the top and is centred up and down when the cell is higher than it needs.
CellPlacement PlaceCell(const GridCell& cell, const GridRect& area, int pictureWidth,
                        int pictureHeight, int textWidth, int textHeight,
                        const CellPadding& padding = {});

// The height a cell needs for text and picture of these heights (0 for none).
int CellNeededHeight(const GridCell& cell, int pictureHeight, int textHeight,
                     const CellPadding& padding = {});

enum class GridKey { Up, Down, PageUp, PageDown, Home, End };

class GridModel {
public:
    // At least one column and one row; counts and sizes outside the limits are clamped.
    GridModel(int colCount, int rowCount, int rowHeight, int defaultRowHeight);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    // Lowering drops the rows past the new end; a current row among them gives way to the new
    // last row. Returns true when the current row moved.
    bool SetRowCount(int count);
    void AddRow();
    // Empties every cell, text and picture; rows, columns and sizes stay.
    void Clear();

    // Out-of-range cells read as empty and ignore writes (which then return false).
    const std::wstring& Text(int col, int row) const;
    bool SetText(int col, int row, const std::wstring& text);
    bool SetPicture(int col, int row, int index, CellHAlign h, CellVAlign v);
    const GridCell* Cell(int col, int row) const;

    const CellPadding& Padding() const { return padding_; }
    void SetPadding(const CellPadding& padding) { padding_ = padding; }
    // Rows made from now on; those there keep theirs.
    void SetDefaultRowHeight(int height);
    // Drops every laid-out text: the fonts they were measured with have changed size.
    void ForgetLayouts();

    int ColWidth(int col) const;
    bool SetColWidth(int col, int width);
    int ColLeft(int col) const;
    int TotalWidth() const;
    // The column under x, or -1 outside every column.
    int ColAt(int x) const;

    int RowHeight(int row) const;
    bool SetRowHeight(int row, int height);
    int RowTop(int row) const;  // RowCount() gives the bottom of the last row
    int TotalHeight() const { return RowTop(RowCount()); }
    // The row under y, or -1 outside every row.
    int RowAt(int y) const;

    // The laid-out text of a cell at a wrap width (0: unwrapped), kept until text or width
    // change. Null for a cell that does not exist.
    const markup::TextLayout* CellLayout(int col, int row, int wrapWidth,
                                         const markup::RunStyle& base,
                                         markup::TextMeasurer& measurer);

    // Every row as high as its cells need, plus extra; never lower than one line of `base`.
    void AutoSizeRows(int extra, const markup::RunStyle& base, bool wrap,
                      const PictureInfo& pictures, markup::TextMeasurer& measurer);
    // The height one cell needs at its column's width.
    int NeededHeight(int col, int row, const markup::RunStyle& base, bool wrap,
                     const PictureInfo& pictures, markup::TextMeasurer& measurer);

    // The current row, always a row that exists, and the selected run of rows around it.
    int Current() const { return current_; }
    int CurrentCol() const { return currentCol_; }
    void SetCurrentCol(int col);
    // Makes the row current and the only one selected; the row is clamped.
    void SetCurrent(int row);
    // Selects count rows from first and makes first current; both clamped.
    void SelectRows(int first, int count);
    // No row selected (the current row stays, for the keyboard) until the next selection.
    void ClearSelection() {
        selFirst_ = 1;
        selLast_ = 0;
    }
    bool IsSelected(int row) const { return row >= selFirst_ && row <= selLast_; }

    // The visible part: its size and the scroll offsets, in pixels.
    void SetView(int width, int height);
    int ViewWidth() const { return viewWidth_; }
    int ViewHeight() const { return viewHeight_; }
    int ScrollY() const { return scrollY_; }
    int ScrollX() const { return scrollX_; }
    int MaxScrollY() const;
    int MaxScrollX() const;
    // Clamp to the scrollable range; true when the offset changed.
    bool ScrollYTo(int y);
    bool ScrollXTo(int x);
    // The first row seen, even in part.
    int TopRow() const;

    // Offsets that the scroll bar's arrows, a page and the wheel go to from the present one.
    int LineOffset(bool down) const;
    int PageOffset(bool down) const;
    int WheelOffset(int rows) const;
    // The offset that brings a row into view with the least movement; a row higher than the
    // view shows its top.
    int OffsetShowing(int row) const;
    // The row a navigation key makes current.
    int KeyTarget(GridKey key) const;

private:
    struct Row {
        std::vector<GridCell> Cells;
        int Height = 0;
    };

    GridCell* MutableCell(int col, int row);
    void ClampAfterChange();
    const std::vector<int>& Tops() const;

    std::vector<int> colWidths_;
    std::vector<Row> rows_;
    int defaultRowHeight_;
    CellPadding padding_;
    int current_ = 0;
    int currentCol_ = 0;
    int selFirst_ = 0, selLast_ = 0;
    int viewWidth_ = 0, viewHeight_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    mutable std::vector<int> tops_;  // RowCount() + 1 entries when valid
    mutable bool topsValid_ = false;
    // Layouts by wrap width and text, for texts that come back (a list filled again with rows
    // it had before, a find narrowing its results): those the cells show and those the last
    // sizing asked for, so that going through every list does not leave all of them laid out.
    // All are dropped when the base style changes.
    struct RememberedLayout {
        std::shared_ptr<const markup::TextLayout> Layout;
        unsigned Sizing = 0;  // the last sizing that asked for it
    };
    std::unordered_map<std::wstring, RememberedLayout> layouts_;
    markup::RunStyle layoutBase_;
    unsigned sizing_ = 0;
};

}  // namespace controls
