// The string grid that both lists of the main window are: rows of markup cells with pictures,
// whole-row selection in the Windows 7 look, per-row heights and pixel-smooth scrolling.
#pragma once

#include "controls/accessible.h"
#include "controls/control.h"
#include "controls/font_spec.h"
#include "controls/grid_model.h"
#include "controls/image.h"
#include "controls/markup_paint.h"
#include "controls/type_ahead.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace controls {

struct GridSettings {
    int ColumnCount = 3;
    int RowCount = 1;               // rows at creation
    int RowHeight = 35;             // height of the rows made at creation
    int DefaultRowHeight = 35;      // height of rows added later
    std::vector<int> ColumnWidths;  // at creation; missing ones are 64
    bool WordWrap = false;          // wrap cell text to its column's width
    int WheelRows = 0;              // rows per notch of the mouse wheel; 0 leaves the wheel alone
    bool ThumbTracking = false;     // the list follows the scroll box while it is dragged
    bool HomeEndFirstLastRow = true;

    FontSpec Font{L"Segoe UI", -12, 0x00000000};  // of text outside the cells' tags

    COLORREF Color = 0x00FFFFFF;  // cell background
    COLORREF SelectionColor = 0x00EACAB6;
    COLORREF SelectionColorTo = 0x00FFE9D5;
    COLORREF SelectionMirrorColor = 0x00E6D6B9;
    COLORREF SelectionMirrorColorTo = 0x00FFF1D9;
    // Text of the selected row that names no colour of its own; colour tags keep their colour.
    COLORREF SelectionTextColor = 0x00986A2C;
};

// No fixed rows or columns, no cell editing, always whole rows selected. Indices outside the
// grid are ignored by every operation; reads of them give the empty text.
//
// Typing letters moves to the next row whose name starts with them (type-ahead, as Windows'
// lists do). Screen readers see a list whose rows are list items: a row's name is what the
// program sets with SetRowText, or else the first line of its last cell that has text.
//
// Settings are designed lengths: the grid draws them at its host's dpi.
class Grid : public WindowedControl, private AccessibleSource {
public:
    // grid_win.cpp: creation, settings and rows.
    Grid(ControlHost& parent, const Bounds& bounds, unsigned anchors, const GridSettings& settings);

    // A row clicked with the mouse, on release of the button, when the press made the row
    // current; and every move of the current row by a key.
    std::function<void()> OnClick;
    // A cell about to become current: a press of the mouse on a cell (the current one too) and
    // a move by a key, which canSelect false refuses; and a lowering of RowCount that moves the
    // current row, which has already happened and cannot be refused.
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // Every character typed while the list has the focus, Enter (13) included.
    std::function<void(wchar_t& key)> OnKeyPress;
    // A double click anywhere in the list, below the last row too.
    std::function<void()> OnDoubleClick;
    // Every change of the list's outer size, and its first showing on screen.
    std::function<void()> OnResize;

    // Pictures for SetCellPicture; not owned, must outlive the grid or be replaced first.
    void SetImages(const ImageList* images);

    int CurrentRow() const { return model_.Current(); }
    int RowCount() const { return model_.RowCount(); }
    // Never below 1. Lowering drops the rows past the new end; when the current row was among
    // them, the new last row becomes current and OnSelectCell is raised.
    void SetRowCount(int count);
    int ColumnCount() const { return model_.ColCount(); }
    void AddRow();
    // Empties every cell, text and picture; counts and sizes stay.
    void Clear();

    // Repainting waits until as many EndUpdate as BeginUpdate calls have been made.
    void BeginUpdate();
    void EndUpdate();

    std::wstring CellText(int col, int row) const { return model_.Text(col, row); }
    void SetCellText(int col, int row, const std::wstring& text);
    void SetCellPicture(int col, int row, int index, CellHAlign h, CellVAlign v);

    // Every row as high as its text (wrapped at its column's width) and pictures need, plus
    // extra.
    void AutoSizeRows(int extra = 0);

    int ColumnWidth(int col) const { return model_.ColWidth(col); }
    void SetColumnWidth(int col, int width);
    int RowHeight(int row) const { return model_.RowHeight(row); }
    void SetRowHeight(int row, int height);

    // Selects count rows from first and makes first current, without raising events.
    void SelectRows(int first, int count);
    bool IsRowSelected(int row) const { return model_.IsSelected(row); }
    // Shows no row as selected, without raising events, until the next selection.
    void ClearSelection();

    // Fonts, paddings, the heights of the rows there are and of those to come, and the scroll
    // position follow the new dpi; column widths are the owner's to set.
    void ScaleChanged() override;

    // grid_scroll_win.cpp: scrolling.
    // Scrolls the rows so that y pixels of them lie above the view (clamped).
    void ScrollToOffset(int y);

    // grid_accessible_win.cpp: what readers hear.
    // What a screen reader is told: the list's name, the name of its rows' default action (a
    // double click, or a click in a list that has no double-click handler), and a row's name
    // and description. Row texts are dropped by Clear.
    void SetAccessibleName(const std::wstring& name) { accessibleName_ = name; }
    void SetRowActionName(const std::wstring& action) { rowAction_ = action; }
    void SetRowText(int row, const std::wstring& name, const std::wstring& description);
    std::wstring RowName(int row) const;
    std::wstring RowDescription(int row) const;  // empty when none was set

    // grid_paint_win.cpp: painting.
    // The view, for tests and the curious.
    int TopRow() const { return model_.TopRow(); }
    int ScrollPos() const { return model_.ScrollY(); }
    RECT RowRect(int row) const;  // in client coordinates
    int PaintCount() const { return paintCount_; }

    // Paints the whole client area into dc, as WM_PAINT would.
    void PaintTo(HDC dc, const RECT& area);
    // Where a band of painting that starts at top (client coordinates) ends: at the end of the
    // last row that fits before limit; in a row taller than that, after its last line of text
    // that fits; at limit below the rows or where no line fits.
    int BandBottom(int top, int limit);

protected:
    // grid_win.cpp
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleSource* Accessibility() override { return this; }

private:
    // Used by more than one of the files below.
    // Text outside every colour tag is parsed in this colour, which no tag can give, so that
    // painting can tell it apart and draw it in the list's or the selection's text colour.
    static constexpr markup::Rgb InheritedColor = 0xFF000000u;
    // Pixels the horizontal scroll bar's arrows and the Left and Right keys move the view.
    static constexpr int HorizontalLine = 20;

    // grid_win.cpp
    void Changed();  // repaint and refit the scroll bars, unless inside an update bracket
    PictureInfo Pictures() const;
    void RaiseResizeIfNeeded(bool firstShow);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    void OnFocusChange(bool gained);

    // grid_accessible_win.cpp. AccessibleSource: the list is child 0, row r is child r + 1.
    HWND AccWindow() const override { return Handle(); }
    int AccChildCount() override { return model_.RowCount(); }
    AccessibleInfo AccDescribe(int child) override;
    bool AccDoDefaultAction(int child) override;
    bool AccSelect(int child, long flags) override;
    int AccFocus() override;
    int AccSelection() override;
    int AccHitTest(POINT screen) override;
    // Tells readers which row is current, when the list has the focus.
    void AnnounceCurrent();

    // grid_scroll_win.cpp
    void UpdateScrollBars();
    // Sets one bar (SB_HORZ or SB_VERT) to show total pixels, page of them at a time.
    void SetBar(int bar, bool shown, int total, int page, int pos);
    void SetBarPositions();
    bool BarShown(int bar) const;
    void ScrollTo(int y, int x);
    void SyncView();
    void OnScroll(int bar, int code, int thumb);

    // grid_mouse_keys_win.cpp: the mouse and the keyboard.
    // Makes a row current as a mouse press or key does; false when OnSelectCell refused.
    bool MoveCurrent(int col, int row);
    void OnMouseDown(int x, int y);
    void OnDoubleClickAt(int x, int y);
    void OnMouseUp();
    bool OnMouseWheel(int delta);  // false when the list leaves the wheel alone
    LRESULT OnGetDlgCode(const MSG* msg);
    void OnKeyDown(WPARAM key);
    void OnChar(wchar_t key);
    void TypeAheadTo(wchar_t character);

    // grid_paint_win.cpp
    // A cell of a row as painted: its text laid out, and where text and picture go.
    struct PlacedCell {
        const GridCell* Cell = nullptr;
        const markup::TextLayout* Layout = nullptr;
        CellPlacement Place;
        int PictureWidth = 0, PictureHeight = 0;
    };
    RECT CellRect(int col, const RECT& rowRect) const;
    PlacedCell PlaceRowCell(int col, int row, const RECT& cellRect, const PictureInfo& pictures);
    int CutInRow(int row, int top, int limit);
    // What a paint needs to know of the focus, asked once for all its bands and rows: each
    // question is a round trip to the window manager under Wine (Wine 8.0: GetFocus and the cue
    // query about 6 µs each, 40-50 µs with the server on another CPU).
    struct FocusLook {
        bool Focused = false, Cues = false;
    };
    FocusLook CurrentFocusLook() const;
    void PaintArea(HDC dc, const RECT& area, const FocusLook& focus);
    void PaintRow(HDC dc, int row, const RECT& clip, bool focused);
    void PaintSelection(HDC dc, const RECT& row, bool focused);
    void OnPaint();
    void OnPrintClient(HDC dc);

    struct RowText {
        std::wstring Name, Description;
    };

    GridSettings settings_;  // as designed, at 96 dpi
    int dpi_;                // what rows, scroll position and paddings are sized for
    GridModel model_;
    markup::RunStyle base_;
    MemoryDc measureDc_;  // for measuring outside painting
    GdiMeasurer measurer_;
    const ImageList* images_ = nullptr;
    int updateDepth_ = 0;
    bool inScrollUpdate_ = false;
    int wheelRemainder_ = 0;
    int pressedRow_ = -1;
    bool shownOnce_ = false;
    SIZE reportedSize_ = {-1, -1};
    int paintCount_ = 0;
    std::wstring accessibleName_;
    std::wstring rowAction_;
    std::vector<RowText> rowTexts_;
    bool rowsReplaced_ = false;  // since readers were last told
    TypeAhead typeAhead_;

    // What the scroll bars were last set to, indexed by SB_HORZ and SB_VERT.
    struct BarState {
        int Max = -1, Page = -1, Pos = -1;
    };
    BarState bars_[2];
};

}  // namespace controls
