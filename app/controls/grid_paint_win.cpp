#include "controls/grid.h"

#include "controls/high_contrast.h"

#include <algorithm>
#include <optional>

namespace controls {

namespace {

COLORREF Blend(COLORREF from, COLORREF to, int percentTo) {
    auto mix = [percentTo](int a, int b) { return (a * (100 - percentTo) + b * percentTo) / 100; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

}  // namespace

RECT Grid::RowRect(int row) const {
    if (row < 0 || row >= model_.RowCount()) return {0, 0, 0, 0};
    const int x = -model_.ScrollX(), y = -model_.ScrollY();
    return {x, model_.RowTop(row) + y, model_.TotalWidth() + x, model_.RowTop(row + 1) + y};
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

}  // namespace controls
