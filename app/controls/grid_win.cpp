#include "controls/grid.h"

#include "controls/display_scale.h"
#include "controls/high_contrast.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>

namespace controls {

namespace {

const wchar_t* const GridClass = L"OrvGrid";

// Text outside every colour tag is parsed in this colour, which no tag can give, so that
// painting can tell it apart and draw it in the list's or the selection's text colour.
constexpr markup::Rgb InheritedColor = 0xFF000000u;

// Pixels the horizontal scroll bar's arrows and the Left and Right keys move the view.
constexpr int HorizontalLine = 20;

CellPadding ScaledPadding(int dpi) {
    return {Scaled(TextPadding, dpi), Scaled(PicturePadding, dpi)};
}

COLORREF Blend(COLORREF from, COLORREF to, int percentTo) {
    auto mix = [percentTo](int a, int b) { return (a * (100 - percentTo) + b * percentTo) / 100; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

}  // namespace

Grid::Grid(ControlHost& parent, const Bounds& bounds, unsigned anchors,
           const GridSettings& settings)
    : WindowedControl(&parent),
      settings_(settings),
      dpi_(parent.Dpi()),
      model_(settings.ColumnCount, settings.RowCount, Scaled(settings.RowHeight, dpi_),
             Scaled(settings.DefaultRowHeight, dpi_)),
      base_(BaseStyle(settings.Font.Face.c_str(), settings.Font.Height, settings.Font.Color)),
      measurer_(measureDc_.Get(), dpi_) {
    base_.Color = InheritedColor;
    base_.Bold = settings.Font.Bold;
    base_.Italic = settings.Font.Italic;
    base_.Underline = settings.Font.Underline;
    for (int c = 0; c < model_.ColCount(); ++c) {
        if (c < static_cast<int>(settings.ColumnWidths.size()))
            model_.SetColWidth(c, Scaled(settings.ColumnWidths[c], dpi_));
    }
    model_.SetPadding(ScaledPadding(dpi_));
    Design(bounds, anchors);
    if (RegisterWindowClass(GridClass, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr))
        CreateChild(GridClass, WS_EX_CLIENTEDGE, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, L"");
}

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
    for (int r = 0; r < model_.RowCount(); ++r)
        model_.SetRowHeight(r, Rescaled(model_.RowHeight(r), old, dpi));
    ScrollTo(Rescaled(scroll, old, dpi), Rescaled(model_.ScrollX(), old, dpi));
    Changed();
}

void Grid::SetImages(const ImageList* images) {
    images_ = images;
    Changed();
}

void Grid::Changed() {
    if (updateDepth_ > 0 || !Handle()) return;
    UpdateScrollBars();
    InvalidateShown(Handle());
    if (rowsReplaced_) {
        rowsReplaced_ = false;
        NotifyAccessible(EVENT_OBJECT_REORDER, Handle(), 0);
        NotifyAccessible(EVENT_OBJECT_NAMECHANGE, Handle(), 0);
        AnnounceCurrent();
    }
}

void Grid::BeginUpdate() {
    ++updateDepth_;
}

void Grid::EndUpdate() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) Changed();
}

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

void Grid::Clear() {
    model_.Clear();
    rowTexts_.clear();
    rowsReplaced_ = true;
    Changed();
}

void Grid::SetCellText(int col, int row, const std::wstring& text) {
    if (model_.SetText(col, row, text)) Changed();
}

void Grid::SetCellPicture(int col, int row, int index, CellHAlign h, CellVAlign v) {
    if (model_.SetPicture(col, row, index, h, v)) Changed();
}

PictureInfo Grid::Pictures() const {
    if (!images_) return {};
    return {images_->Count(), images_->PictureWidth(), images_->PictureHeight()};
}

void Grid::AutoSizeRows(int extra) {
    model_.AutoSizeRows(extra, base_, settings_.WordWrap, Pictures(), measurer_);
    measurer_.EndSizing();
    Changed();
}

void Grid::SetColumnWidth(int col, int width) {
    if (model_.SetColWidth(col, width)) Changed();
}

void Grid::SetRowHeight(int row, int height) {
    if (model_.SetRowHeight(row, height)) Changed();
}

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

void Grid::ScrollToOffset(int y) {
    ScrollTo(y, model_.ScrollX());
}

void Grid::SetRowText(int row, const std::wstring& name, const std::wstring& description) {
    if (row < 0 || row >= model_.RowCount()) return;
    if (static_cast<int>(rowTexts_.size()) <= row) rowTexts_.resize(row + 1);
    rowTexts_[row] = {name, description};
}

std::wstring Grid::RowDescription(int row) const {
    return row >= 0 && row < static_cast<int>(rowTexts_.size()) ? rowTexts_[row].Description
                                                                : std::wstring();
}

std::wstring Grid::RowName(int row) const {
    if (row >= 0 && row < static_cast<int>(rowTexts_.size()) && !rowTexts_[row].Name.empty())
        return rowTexts_[row].Name;
    for (int c = model_.ColCount() - 1; c >= 0; --c) {
        const std::wstring text = model_.Text(c, row);
        if (!text.empty()) return markup::FirstLine(text);
    }
    return std::wstring();
}

void Grid::AnnounceCurrent() {
    if (!Handle() || GetFocus() != Handle() || updateDepth_ > 0) return;
    const int current = model_.Current();
    const int child = current >= 0 && current < model_.RowCount() ? current + 1 : 0;
    NotifyAccessible(EVENT_OBJECT_FOCUS, Handle(), child);
    if (child > 0) NotifyAccessible(EVENT_OBJECT_SELECTION, Handle(), child);
}

AccessibleInfo Grid::AccDescribe(int child) {
    AccessibleInfo info;
    const bool focused = Handle() && GetFocus() == Handle();
    if (child == 0) {
        info.Role = ROLE_SYSTEM_LIST;
        info.Name = accessibleName_;
        info.State = STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0) |
                     (IsWindowVisible(Handle()) ? 0 : STATE_SYSTEM_INVISIBLE);
        GetWindowRect(Handle(), &info.Screen);
        return info;
    }
    const int row = child - 1;
    info.Role = ROLE_SYSTEM_LISTITEM;
    info.Name = RowName(row);
    if (row < static_cast<int>(rowTexts_.size())) info.Description = rowTexts_[row].Description;
    info.DefaultAction = rowAction_;
    info.State = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (model_.IsSelected(row)) info.State |= STATE_SYSTEM_SELECTED;
    if (focused && row == model_.Current()) info.State |= STATE_SYSTEM_FOCUSED;
    RECT rect = RowRect(row), client, shown;
    GetClientRect(Handle(), &client);
    if (!IntersectRect(&shown, &rect, &client)) info.State |= STATE_SYSTEM_OFFSCREEN;
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    info.Screen = rect;
    return info;
}

bool Grid::AccDoDefaultAction(int child) {
    if (child == 0 || !MoveCurrent(model_.CurrentCol(), child - 1)) return false;
    if (OnDoubleClick)
        OnDoubleClick();
    else if (OnClick)
        OnClick();
    return true;
}

bool Grid::AccSelect(int child, long flags) {
    if (flags & SELFLAG_TAKEFOCUS) SetFocus(Handle());
    if (child == 0) return (flags & SELFLAG_TAKEFOCUS) != 0;
    const int row = child - 1;
    if (flags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION | SELFLAG_EXTENDSELECTION)) {
        // As a key moves the current row.
        if (row != model_.Current() && MoveCurrent(model_.CurrentCol(), row) && OnClick) OnClick();
        return model_.Current() == row;
    }
    return (flags & SELFLAG_TAKEFOCUS) != 0;
}

int Grid::AccFocus() {
    if (!Handle() || GetFocus() != Handle()) return -1;
    const int current = model_.Current();
    return current >= 0 && current < model_.RowCount() ? current + 1 : 0;
}

int Grid::AccSelection() {
    const int current = model_.Current();
    return current >= 0 && current < model_.RowCount() ? current + 1 : -1;
}

int Grid::AccHitTest(POINT screen) {
    POINT point;
    if (!ClientPoint(Handle(), screen, point)) return AccessibleSource::AccHitTest(screen);
    const int row = model_.RowAt(point.y + model_.ScrollY());
    return row >= 0 ? row + 1 : 0;
}

void Grid::TypeAheadTo(wchar_t character) {
    const TypeAhead::Query query =
        typeAhead_.Type(character, static_cast<std::uint32_t>(GetMessageTime()));
    const int row = FindTypedRow(
        model_.RowCount(), model_.Current(), query, [this](int r, const std::wstring& text) {
            const std::wstring name = RowName(r);
            if (name.size() < text.size()) return false;
            // Case and accents as the user's language sees them, as Windows' own lists do. The
            // find box folds with its own table instead (ui::FoldForFind): it compares each
            // query word with thousands of indexed words, sorted once, and is tested natively,
            // where there is no CompareStringW. The two agree for Latin and Cyrillic letters.
            return CompareStringW(LOCALE_USER_DEFAULT,
                                  NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNOREWIDTH |
                                      NORM_IGNOREKANATYPE,
                                  name.c_str(), static_cast<int>(text.size()), text.c_str(),
                                  static_cast<int>(text.size())) == CSTR_EQUAL;
        });
    if (row < 0) return;
    if (row == model_.Current()) {
        ScrollTo(model_.OffsetShowing(row), model_.ScrollX());
        return;
    }
    if (MoveCurrent(model_.CurrentCol(), row) && OnClick) OnClick();
}

RECT Grid::RowRect(int row) const {
    if (row < 0 || row >= model_.RowCount()) return {0, 0, 0, 0};
    const int x = -model_.ScrollX(), y = -model_.ScrollY();
    return {x, model_.RowTop(row) + y, model_.TotalWidth() + x, model_.RowTop(row + 1) + y};
}

void Grid::ScrollTo(int y, int x) {
    const bool moved = model_.ScrollYTo(y) | model_.ScrollXTo(x);
    if (!moved || updateDepth_ > 0 || !Handle()) return;
    SetBarPositions();
    InvalidateShown(Handle());
}

void Grid::SetBar(int bar, bool shown, int total, int page, int pos) {
    const BarState want = {shown ? total - 1 : 0, shown ? page : 0, pos};
    BarState& have = bars_[bar];
    // Setting a bar redraws it, so only what changed is set.
    if (want.Max != have.Max || want.Page != have.Page || want.Pos != have.Pos) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = want.Max;
        info.nPage = static_cast<UINT>(want.Page);
        info.nPos = want.Pos;
        SetScrollInfo(Handle(), bar, &info, TRUE);
    }
    if (shown != BarShown(bar)) ShowScrollBar(Handle(), bar, shown);
    have = want;
}

bool Grid::BarShown(int bar) const {
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    return (style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

void Grid::SetBarPositions() {
    const int positions[2] = {model_.ScrollX(), model_.ScrollY()};
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (bars_[bar].Pos == positions[bar]) continue;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = positions[bar];
        SetScrollInfo(Handle(), bar, &info, TRUE);
        bars_[bar].Pos = positions[bar];
    }
}

void Grid::UpdateScrollBars() {
    if (updateDepth_ > 0 || inScrollUpdate_ || !Handle()) return;
    inScrollUpdate_ = true;
    RECT client;
    GetClientRect(Handle(), &client);
    const int barWidth = SystemMetricForDpi(SM_CXVSCROLL, dpi_);
    const int barHeight = SystemMetricForDpi(SM_CYHSCROLL, dpi_);
    // The room the bars may take, and which of them the contents need in it: a bar in one
    // direction can make the other one needed, and never the other way round.
    const int fullWidth = client.right + (BarShown(SB_VERT) ? barWidth : 0);
    const int fullHeight = client.bottom + (BarShown(SB_HORZ) ? barHeight : 0);
    bool vertical = false, horizontal = false;
    for (int pass = 0; pass < 2; ++pass) {
        vertical = model_.TotalHeight() > fullHeight - (horizontal ? barHeight : 0);
        horizontal = model_.TotalWidth() > fullWidth - (vertical ? barWidth : 0);
    }
    const int viewWidth = std::max(fullWidth - (vertical ? barWidth : 0), 0);
    const int viewHeight = std::max(fullHeight - (horizontal ? barHeight : 0), 0);
    model_.SetView(viewWidth, viewHeight);
    SetBar(SB_VERT, vertical, model_.TotalHeight(), viewHeight, model_.ScrollY());
    SetBar(SB_HORZ, horizontal, model_.TotalWidth(), viewWidth, model_.ScrollX());
    inScrollUpdate_ = false;

    // Should the system have given the bars other room than reckoned, the view is what it is.
    GetClientRect(Handle(), &client);
    if (client.right != viewWidth || client.bottom != viewHeight) {
        model_.SetView(client.right, client.bottom);
        SetBarPositions();
    }
}

void Grid::SyncView() {
    if (inScrollUpdate_ || !Handle()) return;
    RECT client;
    GetClientRect(Handle(), &client);
    model_.SetView(client.right, client.bottom);
    Changed();
}

void Grid::RaiseResizeIfNeeded(bool showing) {
    if (!Handle()) return;
    RECT window;
    GetWindowRect(Handle(), &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    // Only a handler that has run counts as told: one bound after the grid first appeared is
    // still called at its next showing or painting.
    const bool first = showing && !shownOnce_ && OnResize && IsWindowVisible(Handle());
    if (first) shownOnce_ = true;
    if (!first && size.cx == reportedSize_.cx && size.cy == reportedSize_.cy) return;
    reportedSize_ = size;
    if (OnResize) OnResize();
}

bool Grid::MoveCurrent(int col, int row) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    if (!canSelect) return false;
    // The handler may have changed the rows.
    model_.SetCurrentCol(col);
    model_.SetCurrent(row);
    ScrollTo(model_.OffsetShowing(model_.Current()), model_.ScrollX());
    Changed();
    AnnounceCurrent();
    return true;
}

void Grid::OnMouseDown(int x, int y) {
    if (GetFocus() != Handle()) SetFocus(Handle());
    SetCapture(Handle());
    pressedRow_ = -1;
    const int row = model_.RowAt(y + model_.ScrollY());
    if (row < 0) return;
    int col = model_.ColAt(x + model_.ScrollX());
    // Right of the last column still belongs to the row.
    if (col < 0) col = model_.ColCount() - 1;
    if (MoveCurrent(col, row)) pressedRow_ = row;
}

void Grid::OnKeyDown(WPARAM key) {
    GridKey move;
    switch (key) {
        case VK_UP:
            move = GridKey::Up;
            break;
        case VK_DOWN:
            move = GridKey::Down;
            break;
        case VK_PRIOR:
            move = GridKey::PageUp;
            break;
        case VK_NEXT:
            move = GridKey::PageDown;
            break;
        case VK_HOME:
        case VK_END:
            if (!settings_.HomeEndFirstLastRow) return;
            move = key == VK_HOME ? GridKey::Home : GridKey::End;
            break;
        case VK_LEFT:
        case VK_RIGHT: {
            const int line = Scaled(HorizontalLine, dpi_);
            ScrollTo(model_.ScrollY(), model_.ScrollX() + (key == VK_LEFT ? -line : line));
            return;
        }
        default:
            return;
    }
    const int target = model_.KeyTarget(move);
    if (target == model_.Current()) {
        ScrollTo(model_.OffsetShowing(target), model_.ScrollX());
        return;
    }
    if (MoveCurrent(model_.CurrentCol(), target) && OnClick) OnClick();
}

void Grid::OnScroll(int bar, int code, int thumb) {
    const bool vertical = bar == SB_VERT;
    const int now = vertical ? model_.ScrollY() : model_.ScrollX();
    const int page = vertical ? model_.ViewHeight() : model_.ViewWidth();
    int target = now;
    switch (code) {
        case SB_LINEUP:
            target = vertical ? model_.LineOffset(false) : now - Scaled(HorizontalLine, dpi_);
            break;
        case SB_LINEDOWN:
            target = vertical ? model_.LineOffset(true) : now + Scaled(HorizontalLine, dpi_);
            break;
        case SB_PAGEUP:
            target = vertical ? model_.PageOffset(false) : now - std::max(page, 1);
            break;
        case SB_PAGEDOWN:
            target = vertical ? model_.PageOffset(true) : now + std::max(page, 1);
            break;
        case SB_TOP:
            target = 0;
            break;
        case SB_BOTTOM:
            target = vertical ? model_.MaxScrollY() : model_.MaxScrollX();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            if (code == SB_THUMBTRACK && !settings_.ThumbTracking) return;
            target = thumb;
            // The message carries only 16 bits of the position; the bar knows all 32.
            const int range = vertical ? model_.TotalHeight() : model_.TotalWidth();
            if (range > 0xFFFF) {
                SCROLLINFO info{};
                info.cbSize = sizeof info;
                info.fMask = SIF_TRACKPOS;
                if (GetScrollInfo(Handle(), bar, &info)) target = info.nTrackPos;
            }
            break;
        }
        default:
            return;
    }
    if (vertical) {
        ScrollTo(target, model_.ScrollX());
    } else {
        ScrollTo(model_.ScrollY(), target);
    }
}

void Grid::PaintSelection(HDC dc, const RECT& row, bool focused) {
    if (HighContrast()) {
        FillSolid(dc, row, GetSysColor(COLOR_HIGHLIGHT));
        return;
    }
    const int line = Scaled(1, dpi_);
    if (row.right - row.left < 3 * line || row.bottom - row.top < 3 * line) {
        FillSolid(dc, row, settings_.SelectionColor);
        return;
    }
    const RECT inner = {row.left + line, row.top + line, row.right - line, row.bottom - line};
    const int middle = inner.top + (inner.bottom - inner.top) / 2;
    FillVerticalGradient(dc, {inner.left, inner.top, inner.right, middle}, settings_.SelectionColor,
                         settings_.SelectionColorTo);
    FillVerticalGradient(dc, {inner.left, middle, inner.right, inner.bottom},
                         settings_.SelectionMirrorColor, settings_.SelectionMirrorColorTo);
    // A border a shade darker, with its corners softened, as Windows 7 draws a selected item;
    // paler while the list does not have the focus.
    const COLORREF border = Blend(settings_.SelectionColor, 0x00000000, focused ? 22 : 10);
    FillSolid(dc, {inner.left, row.top, inner.right, inner.top}, border);
    FillSolid(dc, {inner.left, inner.bottom, inner.right, row.bottom}, border);
    FillSolid(dc, {row.left, inner.top, inner.left, inner.bottom}, border);
    FillSolid(dc, {inner.right, inner.top, row.right, inner.bottom}, border);
    const COLORREF corner = Blend(border, settings_.Color, 60);
    for (const POINT& p : {POINT{row.left, row.top}, POINT{inner.right, row.top},
                           POINT{row.left, inner.bottom}, POINT{inner.right, inner.bottom}})
        FillSolid(dc, {p.x, p.y, p.x + line, p.y + line}, corner);
    // The light inner edge that gives the selection its depth.
    const COLORREF highlight = Blend(settings_.SelectionColorTo, 0x00FFFFFF, 55);
    FillSolid(dc, {inner.left, inner.top, inner.right, inner.top + line}, highlight);
}

RECT Grid::CellRect(int col, const RECT& rowRect) const {
    const int left = model_.ColLeft(col) - model_.ScrollX();
    return {left, rowRect.top, left + model_.ColWidth(col), rowRect.bottom};
}

Grid::PlacedCell Grid::PlaceRowCell(int col, int row, const RECT& cellRect,
                                    const PictureInfo& pictures) {
    PlacedCell placed;
    placed.Cell = model_.Cell(col, row);
    const bool picture = placed.Cell->Picture >= 0 && placed.Cell->Picture < pictures.Count;
    placed.PictureWidth = picture ? pictures.Width : 0;
    placed.PictureHeight = picture ? pictures.Height : 0;
    if (!placed.Cell->Text.empty()) {
        const int wrap = settings_.WordWrap
                             ? TextWrapWidth(*placed.Cell, cellRect.right - cellRect.left,
                                             placed.PictureWidth, model_.Padding())
                             : 0;
        placed.Layout = model_.CellLayout(col, row, wrap, base_, measurer_);
    }
    placed.Place = PlaceCell(
        *placed.Cell, {cellRect.left, cellRect.top, cellRect.right, cellRect.bottom},
        placed.PictureWidth, placed.PictureHeight, placed.Layout ? placed.Layout->Width : 0,
        placed.Layout ? placed.Layout->Height : 0, model_.Padding());
    return placed;
}

void Grid::PaintRow(HDC dc, int row, const RECT& clip, bool focused) {
    const RECT rowRect = RowRect(row);
    const bool selected = model_.IsSelected(row);
    if (selected) PaintSelection(dc, rowRect, focused);

    const PictureInfo pictures = Pictures();
    for (int c = 0; c < model_.ColCount(); ++c) {
        const RECT cellRect = CellRect(c, rowRect);
        RECT cellClip;
        if (!IntersectRect(&cellClip, &cellRect, &clip)) continue;
        const PlacedCell placed = PlaceRowCell(c, row, cellRect, pictures);
        const GridCell* cell = placed.Cell;
        const CellPlacement& place = placed.Place;
        const markup::TextLayout* layout = placed.Layout;
        const RECT pictureRect = {place.PictureX, place.PictureY,
                                  place.PictureX + placed.PictureWidth,
                                  place.PictureY + placed.PictureHeight};
        RECT pictureClip;
        if (place.HasPicture && IntersectRect(&pictureClip, &pictureRect, &cellClip)) {
            std::optional<ClipTo> clipped;  // only for a picture that reaches past the cell
            if (!EqualRect(&pictureClip, &pictureRect)) clipped.emplace(dc, cellClip);
            images_->Draw(dc, cell->Picture, place.PictureX, place.PictureY);
        }
        if (!layout) continue;
        // Text outside every colour tag takes the list's colour, or the selection's; in high
        // contrast all text takes the system's.
        COLORREF plain = selected ? settings_.SelectionTextColor : settings_.Font.Color;
        const bool system = HighContrast();
        if (system) plain = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        DrawLayout(dc, measurer_, *layout, place.TextX, place.TextY, cellClip,
                   [plain, system](const markup::RunStyle& style) {
                       return system || style.Color == InheritedColor
                                  ? plain
                                  : markup::SwapRedBlue(style.Color);
                   });
    }
}

Grid::FocusLook Grid::CurrentFocusLook() const {
    FocusLook look;
    look.Focused = Handle() && GetFocus() == Handle();
    look.Cues = look.Focused && FocusCuesShown(Handle());
    return look;
}

void Grid::PaintTo(HDC dc, const RECT& area) {
    PaintArea(dc, area, CurrentFocusLook());
}

void Grid::PaintArea(HDC dc, const RECT& area, const FocusLook& focus) {
    FillSolid(dc, area, HighContrast() ? GetSysColor(COLOR_WINDOW) : settings_.Color);
    const int scrollY = model_.ScrollY();
    const int first = model_.RowAt(std::max<int>(area.top, 0) + scrollY);
    if (first < 0) return;
    for (int row = first; row < model_.RowCount(); ++row) {
        if (model_.RowTop(row) - scrollY >= area.bottom) break;
        PaintRow(dc, row, area, focus.Focused);
    }
    // The dotted keyboard cue inside the current row's border.
    const int current = model_.Current();
    if (focus.Cues && current >= 0 && current < model_.RowCount()) {
        RECT cue = RowRect(current);
        InflateRect(&cue, -Scaled(1, dpi_), -Scaled(1, dpi_));
        if (cue.right > cue.left && cue.bottom > cue.top) DrawFocusCue(dc, cue);
    }
}

int Grid::CutInRow(int row, int top, int limit) {
    // The lowest place in the band where no line of the row's text is cut in two: then each
    // line is drawn once, in one band, and only the row's background and picture in both.
    const RECT rowRect = RowRect(row);
    const PictureInfo pictures = Pictures();
    std::vector<std::pair<int, int>> lines;  // top and bottom of each line of text
    for (int c = 0; c < model_.ColCount(); ++c) {
        const PlacedCell placed = PlaceRowCell(c, row, CellRect(c, rowRect), pictures);
        if (!placed.Layout) continue;
        for (const markup::Line& line : placed.Layout->Lines) {
            // Only lines within the band can end in it or be cut by its end.
            const int lineTop = placed.Place.TextY + line.Top;
            if (lineTop >= limit) break;
            if (lineTop + line.Height > top) lines.emplace_back(lineTop, lineTop + line.Height);
        }
    }
    int best = top;
    for (const auto& candidate : lines) {
        const int y = candidate.second;
        if (y <= best || y > limit) continue;
        bool cutsALine = false;
        for (const auto& line : lines) cutsALine = cutsALine || (line.first < y && y < line.second);
        if (!cutsALine) best = y;
    }
    return best > top ? best : limit;
}

int Grid::BandBottom(int top, int limit) {
    // Whole rows, as many as fit: a row painted in two bands would be painted twice.
    const int scrollY = model_.ScrollY();
    int row = model_.RowAt(top + scrollY);
    if (row < 0) return limit;
    const int first = model_.RowTop(row + 1) - scrollY;
    if (first > limit) return CutInRow(row, top, limit);  // a row taller than a band
    int bottom = first;
    for (++row; row < model_.RowCount(); ++row) {
        const int next = model_.RowTop(row + 1) - scrollY;
        if (next > limit) break;
        bottom = next;
    }
    return row >= model_.RowCount() ? limit : bottom;
}

void Grid::OnPaint() {
    // A grid that was never sized while shown gets its first OnResize here, before its designed
    // column widths could show.
    RaiseResizeIfNeeded(true);
    ++paintCount_;
    const FocusLook focus = CurrentFocusLook();
    PaintBuffered(
        Handle(), [this, &focus](HDC dc, const RECT& band) { PaintArea(dc, band, focus); },
        [this](int top, int limit) { return BandBottom(top, limit); });
}

void Grid::OnPrintClient(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    const FocusLook focus = CurrentFocusLook();
    PaintInBands(
        dc, client,
        [this, &focus](HDC buffer, const RECT& band) { PaintArea(buffer, band, focus); },
        [this](int top, int limit) { return BandBottom(top, limit); });
}

LRESULT Grid::OnGetDlgCode(const MSG* msg) {
    // Arrows and characters are ours, and Enter too, which the dialog manager would otherwise
    // turn into the default button; Tab and Escape stay with it.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return code;
}

void Grid::OnChar(wchar_t key) {
    if (OnKeyPress) OnKeyPress(key);
    // The handler may have taken the key (set it to 0); control characters are no names.
    if (key >= L' ' && key != 0x7F) TypeAheadTo(key);
}

void Grid::OnDoubleClickAt(int x, int y) {
    OnMouseDown(x, y);
    // The first click of the pair has been raised already; a second one would choose the
    // category again (and open the Control Panel twice).
    pressedRow_ = -1;
    if (OnDoubleClick) OnDoubleClick();
}

void Grid::OnMouseUp() {
    const int pressed = pressedRow_;
    pressedRow_ = -1;
    if (GetCapture() == Handle()) ReleaseCapture();
    if (pressed >= 0 && OnClick) OnClick();
}

bool Grid::OnMouseWheel(int delta) {
    if (settings_.WheelRows <= 0) return false;
    if ((delta > 0) != (wheelRemainder_ > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    const int notches = wheelRemainder_ / WHEEL_DELTA;
    wheelRemainder_ -= notches * WHEEL_DELTA;
    if (notches != 0)
        ScrollTo(model_.WheelOffset(-notches * settings_.WheelRows), model_.ScrollX());
    return true;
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
        case WM_WINDOWPOSCHANGED: {
            const LRESULT result = Default(message, wParam, lParam);
            if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)
                RaiseResizeIfNeeded(true);
            return result;
        }
        case WM_SETFOCUS:
            InvalidateRect(Handle(), nullptr, FALSE);
            AnnounceCurrent();
            return 0;
        case WM_KILLFOCUS:
            InvalidateRect(Handle(), nullptr, FALSE);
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
