/*
 * Keeps the grid's cells, sizes, current row, selection and scroll position, and does the
 * arithmetic on them without drawing anything. Changes to rows, columns or the view end in
 * ClampAfterChange where they could leave the selection or scroll position out of range. Row tops
 * are summed lazily, so code that alters heights must drop or extend that cache before anything
 * reads a position. Text layouts are shared between a cell and a map of remembered ones, so that
 * refilled rows need not be laid out again. The offset and key functions only compute a target;
 * the caller applies it with ScrollYTo or SetCurrent.
 */
#include "controls/grid_model.h"

#include "common/decimal_text.h"

#include <algorithm>

namespace controls {

namespace {

// Text returns a reference, so the empty string it gives for a cell outside the grid must outlive
// the call.
const std::wstring EmptyText;

// Takes 64 bits so that callers can add first and limit afterwards without overflow. low must not
// exceed high; the limits of last row and last column rely on there being at least one of each.
int Clamp(long long value, int low, int high) {
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

bool PictureBesideText(CellHAlign h) {
    return h == CellHAlign::BeforeText || h == CellHAlign::AfterText;
}

}  // namespace

// Only a picture before or after the text takes width from it. With a Text padding of 2 and a
// Picture padding of 4, a 16 wide picture in a cell of 100 leaves 100 - 4 - 20 = 76. The result is
// at least 1, because NeededHeight passes 0 to mean no wrapping.
int TextWrapWidth(const GridCell& cell, int cellWidth, int pictureWidth,
                  const CellPadding& padding) {
    long long width = static_cast<long long>(cellWidth) - 2 * padding.Text;
    if (pictureWidth > 0 && PictureBesideText(cell.PictureH))
        width -= static_cast<long long>(pictureWidth) + padding.Picture;
    return Clamp(width, 1, MaxColWidth);
}

// The text is placed first, since a picture after or under it is positioned from TextX or TextY.
// The sums match CellNeededHeight, so a row of that height holds both; change them together.
CellPlacement PlaceCell(const GridCell& cell, const GridRect& area, int pictureWidth,
                        int pictureHeight, int textWidth, int textHeight,
                        const CellPadding& padding) {
    CellPlacement p;
    p.HasPicture = pictureWidth > 0 && pictureHeight > 0;
    const bool before = p.HasPicture && cell.PictureH == CellHAlign::BeforeText;
    const bool above = p.HasPicture && cell.PictureV == CellVAlign::AboveText;
    const bool under = p.HasPicture && cell.PictureV == CellVAlign::UnderText;

    p.TextX = before ? area.Left + padding.Picture + pictureWidth + padding.Text
                     : area.Left + padding.Text;
    if (above) {
        p.TextY = area.Top + padding.Picture + pictureHeight + padding.Text;
    } else if (under) {
        p.TextY = area.Top + padding.Text;
    } else {
        // Text that needs less than the row has is centred, so a single line stands level with
        // a picture beside it.
        const int room = area.Height() - 2 * padding.Text - textHeight;
        // In a row of 35 with a padding of 2, a text 15 high has 16 to spare and starts 10 below
        // the top. Text too high for the row starts at the padding, so its first line stays
        // visible and the end is cut.
        p.TextY = area.Top + padding.Text + (room > 0 ? room / 2 : 0);
    }
    if (!p.HasPicture) return p;

    switch (cell.PictureH) {
        case CellHAlign::Left:
        case CellHAlign::BeforeText:
            p.PictureX = area.Left + padding.Picture;
            break;
        case CellHAlign::Right:
            p.PictureX = area.Right - padding.Picture - pictureWidth;
            break;
        case CellHAlign::AfterText:
            // Follows the text, but stops at the right edge when the text is too long, where it
            // may overlap the text.
            p.PictureX = std::min(p.TextX + textWidth + padding.Text,
                                  area.Right - padding.Picture - pictureWidth);
            break;
        case CellHAlign::Center:
        case CellHAlign::Full:
            p.PictureX = area.Left + (area.Width() - pictureWidth) / 2;
            break;
    }
    switch (cell.PictureV) {
        case CellVAlign::Top:
        case CellVAlign::AboveText:
            p.PictureY = area.Top + padding.Picture;
            break;
        case CellVAlign::Bottom:
            p.PictureY = area.Bottom - padding.Picture - pictureHeight;
            break;
        case CellVAlign::UnderText:
            p.PictureY = p.TextY + textHeight + padding.Picture;
            break;
        case CellVAlign::Center:
        case CellVAlign::Full:
            p.PictureY = area.Top + (area.Height() - pictureHeight) / 2;
            break;
    }
    return p;
}

// Side by side, the taller of the two decides; stacked, they add up with one gap between them.
// With paddings of 2 (Text) and 4 (Picture), text 15 high and a picture of 16 need 24 side by
// side, 4 + 16 + 19 = 39 with the picture above, and 19 - 2 + 24 = 41 with it under. An empty cell
// needs 0.
int CellNeededHeight(const GridCell& cell, int pictureHeight, int textHeight,
                     const CellPadding& padding) {
    const long long text = textHeight > 0 ? textHeight + 2LL * padding.Text : 0;
    const long long picture = pictureHeight > 0 ? pictureHeight + 2LL * padding.Picture : 0;
    long long needed = std::max(text, picture);
    if (text > 0 && picture > 0) {
        if (cell.PictureV == CellVAlign::AboveText)
            needed = padding.Picture + pictureHeight + text;
        else if (cell.PictureV == CellVAlign::UnderText)
            needed = text - padding.Text + picture;
    }
    return Clamp(needed, 0, MaxRowHeight);
}

GridModel::GridModel(int colCount, int rowCount, int rowHeight, int defaultRowHeight)
    : colWidths_(Clamp(colCount, 1, MaxColCount), 64),
      defaultRowHeight_(Clamp(defaultRowHeight, 1, MaxRowHeight)) {
    rows_.resize(Clamp(rowCount, 1, MaxRowCount));
    const int height = Clamp(rowHeight, 1, MaxRowHeight);
    for (Row& row : rows_) {
        row.Cells.resize(colWidths_.size());
        row.Height = height;
    }
}

// True only when the current row was among those dropped and another took its place; false does
// not mean that the count stayed the same.
bool GridModel::SetRowCount(int count) {
    // The upper limit also ends the loop below: AddRow adds nothing at MaxRowCount, so a higher
    // count would never be reached.
    count = Clamp(count, 1, MaxRowCount);
    const int old = RowCount();
    if (count == old) return false;
    if (count > old) {
        while (RowCount() < count) AddRow();
        return false;
    }
    rows_.resize(count);
    // Must come before the clamping, which limits the scroll position by the total height.
    topsValid_ = false;
    const bool moved = current_ >= count;
    // This also selects the new last row, even if the selection had been cleared.
    if (moved) SetCurrent(count - 1);
    ClampAfterChange();
    return moved;
}

void GridModel::AddRow() {
    if (RowCount() >= MaxRowCount) return;
    Row row;
    row.Cells.resize(colWidths_.size());
    row.Height = defaultRowHeight_;
    rows_.push_back(std::move(row));
    // A valid cache is extended instead of rebuilt, so adding many rows stays cheap: tops 0, 35,
    // 70 and a new row of 35 give 105. Nothing needs clamping, as growth cannot put a position out
    // of range.
    if (topsValid_) tops_.push_back(tops_.back() + defaultRowHeight_);
}

// Rows that exist already keep their height.
void GridModel::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = Clamp(height, 1, MaxRowHeight);
}

// Needed when the base style or the measuring changes: CellLayout hands back a cell's own layout
// after comparing nothing but the width. Cells and map share ownership, so both have to let go.
void GridModel::ForgetLayouts() {
    layouts_.clear();
    for (Row& row : rows_)
        for (GridCell& cell : row.Cells) {
            cell.Layout.reset();
            cell.LayoutWidth = -1;
        }
}

// The remembered layouts stay, so filling the grid with the same texts again finds them.
void GridModel::Clear() {
    for (Row& row : rows_) {
        for (GridCell& cell : row.Cells) cell = GridCell{};
    }
}

// Null for any index outside the grid; the cell functions build their handling of bad indices on
// this.
GridCell* GridModel::MutableCell(int col, int row) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return nullptr;
    return &rows_[row].Cells[col];
}

const GridCell* GridModel::Cell(int col, int row) const {
    return const_cast<GridModel*>(this)->MutableCell(col, row);
}

const std::wstring& GridModel::Text(int col, int row) const {
    const GridCell* cell = Cell(col, row);
    return cell ? cell->Text : EmptyText;
}

bool GridModel::SetText(int col, int row, const std::wstring& text) {
    GridCell* cell = MutableCell(col, row);
    if (!cell) return false;
    cell->Text = text;
    // CellLayout checks the width but not the text, so the old layout would otherwise go on being
    // shown.
    cell->Layout.reset();
    cell->LayoutWidth = -1;
    return true;
}

bool GridModel::SetPicture(int col, int row, int index, CellHAlign h, CellVAlign v) {
    GridCell* cell = MutableCell(col, row);
    if (!cell) return false;
    // An index past the end of the image list is stored as it is; NeededHeight treats it as no
    // picture.
    cell->Picture = index < 0 ? -1 : index;
    cell->PictureH = h;
    cell->PictureV = v;
    return true;
}

int GridModel::ColWidth(int col) const {
    return col >= 0 && col < ColCount() ? colWidths_[col] : 0;
}

// Layouts need no reset: a new wrap width no longer matches the cell's LayoutWidth, and CellLayout
// replaces them.
bool GridModel::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return false;
    colWidths_[col] = Clamp(width, 0, MaxColWidth);
    ClampAfterChange();
    return true;
}

// ColCount() is allowed as col and gives the total width.
int GridModel::ColLeft(int col) const {
    col = Clamp(col, 0, ColCount());
    int left = 0;
    for (int c = 0; c < col; ++c) left += colWidths_[c];
    return left;
}

int GridModel::TotalWidth() const {
    return ColLeft(ColCount());
}

// Columns of width 0 are never hit, because x must lie below the right edge: with widths 64, 0 and
// 30, x = 64 falls in column 2.
int GridModel::ColAt(int x) const {
    if (x < 0) return -1;
    int left = 0;
    for (int c = 0; c < ColCount(); ++c) {
        left += colWidths_[c];
        if (x < left) return c;
    }
    return -1;
}

// Holds one entry more than there are rows: entry r is the top of row r, and the last is the
// height of all rows together.
const std::vector<int>& GridModel::Tops() const {
    if (!topsValid_) {
        tops_.assign(rows_.size() + 1, 0);
        for (size_t r = 0; r < rows_.size(); ++r) tops_[r + 1] = tops_[r] + rows_[r].Height;
        topsValid_ = true;
    }
    return tops_;
}

int GridModel::RowHeight(int row) const {
    return row >= 0 && row < RowCount() ? rows_[row].Height : 0;
}

bool GridModel::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return false;
    rows_[row].Height = Clamp(height, 1, MaxRowHeight);
    topsValid_ = false;
    ClampAfterChange();
    return true;
}

int GridModel::RowTop(int row) const {
    return Tops()[Clamp(row, 0, RowCount())];
}

// Heights are at least 1, so the tops rise strictly and exactly one row holds y. With tops 0, 35,
// 85, 120 and y = 35, the first larger entry is number 2, so the row is 1; y = 120 is below the
// rows and gives -1.
int GridModel::RowAt(int y) const {
    if (y < 0 || y >= TotalHeight()) return -1;
    const std::vector<int>& tops = Tops();
    return static_cast<int>(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
}

// Looks in the cell first, then among the remembered layouts, and lays the text out only if both
// fail. The cell shares ownership of the result, so the pointer holds until its layout is reset or
// replaced.
const markup::TextLayout* GridModel::CellLayout(int col, int row, int wrapWidth,
                                                const markup::RunStyle& base,
                                                markup::TextMeasurer& measurer) {
    GridCell* cell = MutableCell(col, row);
    if (!cell) return nullptr;
    if (!cell->Layout || cell->LayoutWidth != wrapWidth) {
        constexpr size_t MaxRemembered = 512;
        // Emptying the map drops only what no cell uses; cells keep their own share.
        if (base != layoutBase_ || layouts_.size() >= MaxRemembered) {
            layouts_.clear();
            layoutBase_ = base;
        }
        std::wstring key = DecimalText(wrapWidth);
        // Keeps width and text apart: without it, width 12 with text "3" and width 1 with text
        // "23" would share a key.
        key += L'\x1';
        key += cell->Text;
        RememberedLayout& known = layouts_[key];
        if (!known.Layout)
            known.Layout = std::make_shared<const markup::TextLayout>(
                markup::Layout(markup::Parse(cell->Text, base), wrapWidth, measurer));
        known.Sizing = sizing_;
        cell->Layout = known.Layout;
        cell->LayoutWidth = wrapWidth;
    }
    return cell->Layout.get();
}

int GridModel::NeededHeight(int col, int row, const markup::RunStyle& base, bool wrap,
                            const PictureInfo& pictures, markup::TextMeasurer& measurer) {
    const GridCell* cell = Cell(col, row);
    if (!cell) return 0;
    const bool picture = cell->Picture >= 0 && cell->Picture < pictures.Count;
    const int pictureWidth = picture ? pictures.Width : 0;
    const int pictureHeight = picture ? pictures.Height : 0;
    int textHeight = 0;
    if (!cell->Text.empty()) {
        const int wrapWidth =
            wrap ? TextWrapWidth(*cell, ColWidth(col), pictureWidth, padding_) : 0;
        textHeight = CellLayout(col, row, wrapWidth, base, measurer)->Height;
    }
    return CellNeededHeight(*cell, pictureHeight, textHeight, padding_);
}

void GridModel::AutoSizeRows(int extra, const markup::RunStyle& base, bool wrap,
                             const PictureInfo& pictures, markup::TextMeasurer& measurer) {
    // One line of the base font with its padding, so that a row of empty cells keeps a usable
    // height.
    const int least = measurer.Metrics(base).Height + 2 * padding_.Text;
    for (int r = 0; r < RowCount(); ++r) {
        long long height = least;
        for (int c = 0; c < ColCount(); ++c)
            height =
                std::max<long long>(height, NeededHeight(c, r, base, wrap, pictures, measurer));
        // Written directly and not through SetRowHeight, which would clamp the scroll position
        // against half-finished heights and have the tops summed again for each row.
        rows_[r].Height = Clamp(height + extra, 1, MaxRowHeight);
    }
    topsValid_ = false;
    ClampAfterChange();
    ++sizing_;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // The map holds one share itself, so a count above 1 means that a cell uses the layout.
        const bool shown = it->second.Layout.use_count() > 1;
        // An unused layout survives one sizing after its last lookup: stamped 4, it is kept when
        // the counter reaches 5 and dropped at 6. Texts cleared and filled in again between two
        // sizings are thus found.
        if (!shown && sizing_ - it->second.Sizing > 1)
            it = layouts_.erase(it);
        else
            ++it;
    }
}

void GridModel::SetCurrentCol(int col) {
    currentCol_ = Clamp(col, 0, ColCount() - 1);
}

void GridModel::SetCurrent(int row) {
    current_ = Clamp(row, 0, RowCount() - 1);
    selFirst_ = selLast_ = current_;
}

// A count below 1 selects one row, and one past the end is cut: of 5 rows, first 3 and count 4
// select rows 3 and 4.
void GridModel::SelectRows(int first, int count) {
    const int last = RowCount() - 1;
    first = Clamp(first, 0, last);
    current_ = selFirst_ = first;
    selLast_ = Clamp(static_cast<long long>(first) + std::max(count, 1) - 1, first, last);
}

void GridModel::SetView(int width, int height) {
    viewWidth_ = std::max(width, 0);
    viewHeight_ = std::max(height, 0);
    ClampAfterChange();
}

int GridModel::MaxScrollY() const {
    return std::max(TotalHeight() - viewHeight_, 0);
}

int GridModel::MaxScrollX() const {
    return std::max(TotalWidth() - viewWidth_, 0);
}

bool GridModel::ScrollYTo(int y) {
    const int old = scrollY_;
    scrollY_ = Clamp(y, 0, MaxScrollY());
    return scrollY_ != old;
}

bool GridModel::ScrollXTo(int x) {
    const int old = scrollX_;
    scrollX_ = Clamp(x, 0, MaxScrollX());
    return scrollX_ != old;
}

// The selection counts as cleared while selFirst_ is greater than selLast_. One that no longer
// contains the current row shrinks to that row. The last row is limited before the first, which
// must not pass it.
void GridModel::ClampAfterChange() {
    const int last = RowCount() - 1;
    current_ = Clamp(current_, 0, last);
    // A cleared selection stays cleared; any other follows the rows.
    if (selFirst_ <= selLast_) {
        selLast_ = Clamp(selLast_, 0, last);
        selFirst_ = Clamp(selFirst_, 0, selLast_);
        if (current_ < selFirst_ || current_ > selLast_) selFirst_ = selLast_ = current_;
    }
    currentCol_ = Clamp(currentCol_, 0, ColCount() - 1);
    ScrollYTo(scrollY_);
    ScrollXTo(scrollX_);
}

int GridModel::TopRow() const {
    return std::max(RowAt(scrollY_), 0);
}

// With a view of 300 the step is at most 150: a row of 400 is read at 0, 150 and 300, and then the
// next row is at the top. Going up, a row cut at the top is first brought back to its own top.
int GridModel::LineOffset(bool down) const {
    // One row, but never more than half the view, so that a tall row is read a piece at a time.
    const int most = std::max(viewHeight_ / 2, 1);
    const int top = TopRow();
    long long target;
    if (down) {
        target = std::min<long long>(RowTop(top + 1), static_cast<long long>(scrollY_) + most);
    } else {
        target = scrollY_ > RowTop(top) ? RowTop(top) : RowTop(top - 1);
        target = std::max<long long>(target, static_cast<long long>(scrollY_) - most);
    }
    return Clamp(target, 0, MaxScrollY());
}

int GridModel::PageOffset(bool down) const {
    const long long page = std::max(viewHeight_, 1);
    return Clamp(scrollY_ + (down ? page : -page), 0, MaxScrollY());
}

// Lands on a row's top, unless the end of the scroll range comes first. If row 4 is cut at the
// top, -1 shows it whole and -3 goes to row 2.
int GridModel::WheelOffset(int rows) const {
    const int top = TopRow();
    long long target = top;
    if (rows > 0) {
        target += rows;
    } else if (rows < 0) {
        // A row cut at the top counts as the first step up.
        target += rows + (scrollY_ > RowTop(top) ? 1 : 0);
    }
    return Clamp(RowTop(Clamp(target, 0, RowCount())), 0, MaxScrollY());
}

// A row already wholly in view leaves the position alone. One above the view, or taller than it,
// is shown from its top; one below is moved up just far enough: with a view of 100 at 0, a row
// from 70 to 105 gives 5.
int GridModel::OffsetShowing(int row) const {
    row = Clamp(row, 0, RowCount() - 1);
    const long long top = RowTop(row), bottom = RowTop(row + 1);
    long long target = scrollY_;
    if (top < scrollY_ || bottom - top > viewHeight_) {
        target = top;
    } else if (bottom > static_cast<long long>(scrollY_) + viewHeight_) {
        target = bottom - viewHeight_;
    }
    return Clamp(target, 0, MaxScrollY());
}

int GridModel::KeyTarget(GridKey key) const {
    const int last = RowCount() - 1;
    switch (key) {
        case GridKey::Up:
            return std::max(current_ - 1, 0);
        case GridKey::Down:
            return std::min(current_ + 1, last);
        case GridKey::Home:
            return 0;
        case GridKey::End:
            return last;
        case GridKey::PageDown: {
            if (current_ >= last) return last;
            // The last row that fits whole in a view whose top is the current row's top.
            const long long limit = static_cast<long long>(RowTop(current_)) + viewHeight_;
            int row = limit > TotalHeight() ? last : RowAt(Clamp(limit - 1, 0, TotalHeight() - 1));
            // RowAt finds the row that holds the last visible pixel, which may be cut. With rows
            // of 35, a view of 100 and row 0 current, that is row 2, ending at 105, so the target
            // is row 1.
            if (RowTop(row + 1) > limit) --row;
            // Moves at least one row on, even when the next one is too tall to fit.
            return Clamp(row, current_ + 1, last);
        }
        case GridKey::PageUp: {
            if (current_ <= 0) return 0;
            // The first row that fits whole in a view whose bottom is the current row's bottom.
            const long long limit = static_cast<long long>(RowTop(current_ + 1)) - viewHeight_;
            if (limit <= 0) return 0;
            int row = RowAt(Clamp(limit, 0, TotalHeight() - 1));
            // With the same sizes and row 5 current, the limit is 210 - 100 = 110; row 3 starts at
            // 105 and is cut, so the target is row 4.
            if (RowTop(row) < limit) ++row;
            return Clamp(row, 0, current_ - 1);
        }
    }
    return current_;
}

}  // namespace controls
