#include "controls/grid.h"

#include "controls/display_scale.h"

#include <algorithm>

namespace controls {

void Grid::ScrollToOffset(int y) {
    ScrollTo(y, model_.ScrollX());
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

}  // namespace controls
