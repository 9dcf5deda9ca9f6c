#include "ui/main_window.h"

#include "controls/display_scale.h"

#include <utility>

namespace ui {

void TfmWinUtilities::MoveOwn(const RECT* place, int width, int height) {
    // The size the design has at a scale, or the one Windows suggests for it, is taken as it is:
    // the smallest size is for the user's dragging, and its scaled frame need not be Windows'.
    const bool was = std::exchange(ownMove_, true);
    SetWindowPos(Handle(), nullptr, place ? place->left : 0, place ? place->top : 0, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (place ? 0 : SWP_NOMOVE));
    ownMove_ = was;
}

RECT TfmWinUtilities::OuterRect(int dpi) const {
    const RECT client = {0, 0, controls::Scaled(DesignClientWidth, dpi),
                         controls::Scaled(DesignClientHeight, dpi)};
    return controls::OuterRectForDpi(client, Style, ExStyle, dpi);
}

void TfmWinUtilities::SetIcons() {
    // The class icon is the system's size at the system's scale; a window on another monitor
    // needs the sizes of its own.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const int dpi = Dpi();
    auto load = [&](int width, int height) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             controls::SystemMetricForDpi(width, dpi),
                                             controls::SystemMetricForDpi(height, dpi), 0));
    };
    HICON big = load(SM_CXICON, SM_CYICON), small = load(SM_CXSMICON, SM_CYSMICON);
    // The window holds a new one once it is set; only then may the old one go.
    if (big) {
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        bigIcon_.Reset(big);
    }
    if (small) {
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        smallIcon_.Reset(small);
    }
}

void TfmWinUtilities::ChangeScale(int dpi, const RECT& suggested) {
    dpi = controls::UsableDpi(dpi);
    if (!imgInfo) {  // before the controls exist there is only the window to move
        SetDpi(dpi);
        MoveOwn(&suggested, suggested.right - suggested.left, suggested.bottom - suggested.top);
        return;
    }
    if (dpi == Dpi()) {
        // No new scale: a move like any other, within the smallest size.
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const bool helpShown = imgInfo->Visible();
    // Each list keeps the row at its top, and how far into it it is scrolled: rows do not grow by
    // exactly the scale (fonts come in whole pixels), so an offset alone would drift.
    struct ScrollAnchor {
        controls::Grid* List;
        int Row, Into;
    };
    ScrollAnchor anchors[] = {{GridAppList, 0, 0}, {GridCategories, 0, 0}};
    for (ScrollAnchor& a : anchors) {
        a.Row = a.List->TopRow();
        a.Into = -a.List->RowRect(a.Row).top;
    }
    const int oldDpi = Dpi();
    // One repaint when all is done, whatever ends it: the window neither shows the old scale's
    // layout in the new size nor a half-made new one.
    class RedrawOnce {
    public:
        explicit RedrawOnce(HWND window) : window_(window) {
            SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
        }
        ~RedrawOnce() {
            SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(window_, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        RedrawOnce(const RedrawOnce&) = delete;
        RedrawOnce& operator=(const RedrawOnce&) = delete;

    private:
        HWND window_;
    } redraw(Handle());
    SetDpi(dpi);  // fonts, paddings, row heights and scroll positions
    SetIcons();
    MoveOwn(&suggested, suggested.right - suggested.left, suggested.bottom - suggested.top);
    PlaceDesigned();
    ApplyPictures();
    if (!helpShown) PlaceHelp(false);
    SetCategoryColumns();
    GridAppListResize();
    for (const ScrollAnchor& a : anchors)
        a.List->ScrollToOffset(a.List->RowRect(a.Row).top + a.List->ScrollPos() +
                               controls::Rescaled(a.Into, oldDpi, dpi));
}

}  // namespace ui
