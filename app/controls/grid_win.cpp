#include "controls/grid.h"

#include <windowsx.h>

namespace controls {

namespace {

const wchar_t* const GridClass = L"OrvGrid";

// Needed at construction and again at every change of scale, as the model keeps the paddings it
// was last given.
CellPadding ScaledPadding(int dpi) {
    return {Scaled(TextPadding, dpi), Scaled(PicturePadding, dpi)};
}

}  // namespace

// The initialisers of model_ and measurer_ read dpi_, and measurer_ also reads measureDc_. Members
// are initialised in the order the class declares them, so those two must stay declared ahead of
// their users.
Grid::Grid(ControlHost& parent, const Bounds& bounds, unsigned anchors,
           const GridSettings& settings)
    : WindowedControl(&parent),
      settings_(settings),
      dpi_(parent.Dpi()),
      model_(settings.ColumnCount, settings.RowCount, Scaled(settings.RowHeight, dpi_),
             Scaled(settings.DefaultRowHeight, dpi_)),
      base_(BaseStyle(settings.Font.Face.c_str(), settings.Font.Height, settings.Font.Color)),
      measurer_(measureDc_.Get(), dpi_) {
    // Replaces the font colour just handed to BaseStyle; PaintRow takes the real one from
    // settings_.Font.Color when it draws.
    base_.Color = InheritedColor;
    base_.Bold = settings.Font.Bold;
    base_.Italic = settings.Font.Italic;
    base_.Underline = settings.Font.Underline;
    for (int c = 0; c < model_.ColCount(); ++c) {
        // The settings may list fewer widths than there are columns; the columns left over keep
        // the width the model gave them.
        if (c < static_cast<int>(settings.ColumnWidths.size()))
            model_.SetColWidth(c, Scaled(settings.ColumnWidths[c], dpi_));
    }
    model_.SetPadding(ScaledPadding(dpi_));
    Design(bounds, anchors);
    // When the class cannot be registered no window is created, and the methods that test Handle()
    // then work on the model alone.
    if (RegisterWindowClass(GridClass, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr))
        CreateChild(GridClass, WS_EX_CLIENTEDGE, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, L"");
}

// Carries the grid over to a new display scale. The measurer gets the new dpi and the old layouts
// are dropped before anything is drawn again, since their line positions were measured at the old
// scale.
void Grid::ScaleChanged() {
    const int dpi = Dpi();
    if (dpi == dpi_) return;
    const int old = dpi_;
    dpi_ = dpi;
    measurer_.SetDpi(dpi);
    model_.ForgetLayouts();
    model_.SetPadding(ScaledPadding(dpi));
    model_.SetDefaultRowHeight(Scaled(settings_.DefaultRowHeight, dpi));
    // Rows the owner sizes again (AutoSizeRows) come out right either way.
    const int scroll = model_.ScrollY();
    // Each height is converted from its present value, not reset from the settings, so rows that
    // were sized one by one keep their proportions.
    for (int r = 0; r < model_.RowCount(); ++r)
        model_.SetRowHeight(r, Rescaled(model_.RowHeight(r), old, dpi));
    // The vertical offset was read before the loop, so whatever the changing heights do to the
    // model's offset cannot distort the conversion.
    ScrollTo(Rescaled(scroll, old, dpi), Rescaled(model_.ScrollX(), old, dpi));
    Changed();
}

// Only the pointer is kept, so the list must live as long as the grid may draw from it. Null turns
// pictures off, because Pictures then reports a count of 0.
void Grid::SetImages(const ImageList* images) {
    images_ = images;
    Changed();
}

// Returning early leaves rowsReplaced_ set, so the notice that the rows were replaced is not lost
// but goes out with the next call that gets through.
void Grid::Changed() {
    if (updateDepth_ > 0 || !Handle()) return;
    UpdateScrollBars();
    InvalidateShown(Handle());
    // The flag is cleared before the notifications go out. When a list is emptied and refilled
    // between BeginUpdate and EndUpdate, assistive tools hear of it once, with the new rows
    // already in place.
    if (rowsReplaced_) {
        rowsReplaced_ = false;
        NotifyAccessible(EVENT_OBJECT_REORDER, Handle(), 0);
        NotifyAccessible(EVENT_OBJECT_NAMECHANGE, Handle(), 0);
        AnnounceCurrent();
    }
}

// Calls nest: with two begun, the first EndUpdate brings the depth from 2 to 1 and nothing is
// shown; the second reaches 0 and refreshes once for the whole batch.
void Grid::BeginUpdate() {
    ++updateDepth_;
}

void Grid::EndUpdate() {
    // An EndUpdate without its BeginUpdate is ignored; a negative depth would let a later
    // BeginUpdate reach only 0 and hold nothing back.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) Changed();
}

// The model returns true only when the current row was among those dropped and gave way to the new
// last row. In that case the view, the handler and assistive tools have to follow it; otherwise a
// refresh is enough.
void Grid::SetRowCount(int count) {
    if (!model_.SetRowCount(count)) {
        Changed();
        return;
    }
    ScrollTo(model_.OffsetShowing(model_.Current()), model_.ScrollX());
    Changed();
    // The row has moved already; the handler is told but cannot keep the vanished one.
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(model_.CurrentCol(), model_.Current(), canSelect);
    AnnounceCurrent();
}

void Grid::AddRow() {
    model_.AddRow();
    Changed();
}

// The rows stay, only their contents go. The names and descriptions are dropped too, or RowName
// would go on giving the old ones, and the flag must be set before Changed, which reads it.
void Grid::Clear() {
    model_.Clear();
    rowTexts_.clear();
    rowsReplaced_ = true;
    Changed();
}

// The model returns false for a cell outside the grid, and then nothing is refitted or repainted.
void Grid::SetCellText(int col, int row, const std::wstring& text) {
    if (model_.SetText(col, row, text)) Changed();
}

void Grid::SetCellPicture(int col, int row, int index, CellHAlign h, CellVAlign v) {
    if (model_.SetPicture(col, row, index, h, v)) Changed();
}

// Without an image list the count is 0, so no picture index passes the range test in PlaceRowCell
// and no space is kept for one.
PictureInfo Grid::Pictures() const {
    if (!images_) return {};
    return {images_->Count(), images_->PictureWidth(), images_->PictureHeight()};
}

// Sizes with the same base style, wrap setting and picture size that PlaceRowCell paints with, so
// the heights fit the text as drawn. EndSizing has to follow the model's pass, which does the
// measuring. The extra height is passed on as it is, without scaling.
void Grid::AutoSizeRows(int extra) {
    model_.AutoSizeRows(extra, base_, settings_.WordWrap, Pictures(), measurer_);
    measurer_.EndSizing();
    Changed();
}

// The width is taken in device pixels, as the model stores it; the scaling done in the constructor
// is not repeated here.
void Grid::SetColumnWidth(int col, int width) {
    if (model_.SetColWidth(col, width)) Changed();
}

void Grid::SetRowHeight(int row, int height) {
    if (model_.SetRowHeight(row, height)) Changed();
}

// Selection by the owner: OnSelectCell is not asked and OnClick is not raised, so a handler may
// call this without being called back.
void Grid::SelectRows(int first, int count) {
    model_.SelectRows(first, count);
    ScrollTo(model_.OffsetShowing(model_.Current()), model_.ScrollX());
    Changed();
    AnnounceCurrent();
}

void Grid::ClearSelection() {
    model_.ClearSelection();
    Changed();
}

void Grid::RaiseResizeIfNeeded(bool showing) {
    if (!Handle()) return;
    RECT window;
    // The outer size is compared, so a scroll bar that comes or goes, which changes only the
    // client area, does not count as a resize.
    GetWindowRect(Handle(), &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    // Only a handler that has run counts as told: one bound after the grid first appeared is
    // still called at its next showing or painting.
    const bool first = showing && !shownOnce_ && OnResize && IsWindowVisible(Handle());
    if (first) shownOnce_ = true;
    if (!first && size.cx == reportedSize_.cx && size.cy == reportedSize_.cy) return;
    // Stored before the handler runs: if the handler causes another size message with the size
    // unchanged, the comparison above stops it from being called again.
    reportedSize_ = size;
    if (OnResize) OnResize();
}

LRESULT Grid::OnWindowPosChanged(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_WINDOWPOSCHANGED, wParam, lParam);
    if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)
        RaiseResizeIfNeeded(true);
    return result;
}

void Grid::OnFocusChange(bool gained) {
    InvalidateRect(Handle(), nullptr, FALSE);
    if (gained) AnnounceCurrent();
}

LRESULT Grid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // everything is painted in WM_PAINT, from one buffer
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_PRINTCLIENT:
            OnPrintClient(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SIZE:
            SyncView();
            RaiseResizeIfNeeded(false);
            return 0;
        case WM_WINDOWPOSCHANGED:
            return OnWindowPosChanged(wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            OnFocusChange(message == WM_SETFOCUS);
            return 0;
        case WM_UPDATEUISTATE:
            InvalidateRect(Handle(), nullptr, FALSE);
            break;
        case WM_GETDLGCODE:
            return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
        case WM_KEYDOWN:
            OnKeyDown(wParam);
            return 0;
        case WM_CHAR:
            OnChar(static_cast<wchar_t>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnDoubleClickAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnMouseUp();
            return 0;
        case WM_CAPTURECHANGED:
            pressedRow_ = -1;
            return 0;
        case WM_MOUSEWHEEL:
            if (OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam))) return 0;
            break;
        case WM_VSCROLL:
        case WM_HSCROLL:
            OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), HIWORD(wParam));
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace controls
