/*
 * Presents the grid to accessibility clients as a list whose items are its rows. Child 0 is the
 * list itself and child n is row n - 1. An item's name is the text set for its row or, failing
 * that, comes from its cells. Selecting or activating an item goes through MoveCurrent, as mouse
 * and keys do, so OnSelectCell can refuse it; MoveCurrent then calls AnnounceCurrent.
 */
#include "controls/grid.h"

namespace controls {

void Grid::SetRowText(int row, const std::wstring& name, const std::wstring& description) {
    if (row < 0 || row >= model_.RowCount()) return;
    // Grows only as far as needed, so readers must check its size: setting row 5 when there are
    // two entries makes six, with 2 to 4 blank.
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
    // Without a set name, the rightmost cell with text gives it; type-ahead matches against the
    // same result.
    for (int c = model_.ColCount() - 1; c >= 0; --c) {
        const std::wstring text = model_.Text(c, row);
        if (!text.empty()) return markup::FirstLine(text);
    }
    return std::wstring();
}

void Grid::AnnounceCurrent() {
    // Silent without the focus and while updateDepth_ is above zero.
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
    // Both rectangles are in client coordinates here, so this must precede the mapping to the
    // screen.
    if (!IntersectRect(&shown, &rect, &client)) info.State |= STATE_SYSTEM_OFFSCREEN;
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    info.Screen = rect;
    return info;
}

bool Grid::AccDoDefaultAction(int child) {
    if (child == 0 || !MoveCurrent(model_.CurrentCol(), child - 1)) return false;
    // OnClick stands in only when OnDoubleClick is unset.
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
        // Checked afresh, since OnSelectCell may have refused the move or a handler changed the
        // current row.
        return model_.Current() == row;
    }
    return (flags & SELFLAG_TAKEFOCUS) != 0;
}

int Grid::AccFocus() {
    // -1 means the focus is elsewhere; 0, that the grid has it but no valid current row.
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
    // Scrolled by 100, a point at client y 10 is looked up at 110.
    const int row = model_.RowAt(point.y + model_.ScrollY());
    return row >= 0 ? row + 1 : 0;
}

}  // namespace controls
