#include "controls/grid.h"

namespace controls {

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

LRESULT Grid::OnGetDlgCode(const MSG* msg) {
    // Arrows and characters are ours, and Enter too, which the dialog manager would otherwise
    // turn into the default button; Tab and Escape stay with it.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return code;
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

void Grid::OnChar(wchar_t key) {
    if (OnKeyPress) OnKeyPress(key);
    // The handler may have taken the key (set it to 0); control characters are no names.
    if (key >= L' ' && key != 0x7F) TypeAheadTo(key);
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

}  // namespace controls
