#include "ui/main_window.h"

#include "controls/display_scale.h"
#include "ui/caption.h"

#include <utility>

// Windows 8.1's; headers for XP leave it out.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace ui {

TfmWinUtilities::TfmWinUtilities(catalogue::ShellSink& shell)
    : controls::ControlHost(nullptr), shell_(shell) {}

TfmWinUtilities::~TfmWinUtilities() = default;

bool TfmWinUtilities::CreateWindowAndControls() {
    if (!RegisterWindowClass(MainWindowClass, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr,
                             LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))))
        return false;
    RECT outer = {0, 0, DesignClientWidth, DesignClientHeight};
    AdjustWindowRectEx(&outer, Style, FALSE, ExStyle);
    if (!CreateWindowOf(MainWindowClass, ExStyle, Style, L"fmWinUtilities", CW_USEDEFAULT,
                        CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr))
        return false;
    // The scale of the monitor the window was made on; the design's size is made for 96 dpi.
    SetDpi(controls::WindowDpi(Handle()));
    if (Dpi() != controls::DesignDpi) {
        const RECT scaled = OuterRect(Dpi());
        MoveOwn(nullptr, scaled.right - scaled.left, scaled.bottom - scaled.top);
        SetIcons();
    }
    SetBackgroundColor(BackgroundColor);
    CreateControls();
    CenterOnDesktop();
    return true;
}

bool TfmWinUtilities::CreateDesigned() {
    return CreateWindowAndControls();
}

bool TfmWinUtilities::Create() {
    if (!CreateWindowAndControls()) return false;
    if (!FormCreate()) {
        DestroyWindow(Handle());
        return false;
    }
    return true;
}

void TfmWinUtilities::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    // Activation has put the focus on the first control in the tab order, the category list;
    // a window shown without activation gets it here.
    if (!GetFocus() || !IsChild(Handle(), GetFocus())) SetFocus(GridCategories->Handle());
    UpdateWindow(Handle());
}

void TfmWinUtilities::cbShowTipsClick() {
    isShowDetailedTips = cbShowTips->Checked();
    if (finding_) {
        ShowTools(listed_, true);
        return;
    }
    if (GridCategories->OnClick) GridCategories->OnClick();
}

void TfmWinUtilities::btCloseClick() {
    SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

LRESULT TfmWinUtilities::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            if (ownMove_) break;
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = Pixels(MinOuterWidth);
            info->ptMinTrackSize.y = Pixels(MinOuterHeight);
            return 0;
        }
        case WM_DPICHANGED:
            // Moved to a monitor of another scale, or its scale changed: the system suggests the
            // rectangle that keeps the window's place and its size in the new scale.
            if (lParam) {
                controls::Guarded(Handle(), [&] {
                    ChangeScale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                });
                return 0;
            }
            break;
        case WM_DESTROY:
            if (endsProgram_) PostQuitMessage(0);
            break;
        case WM_TIMER:
            if (wParam != CheckToolsTimer) break;
            KillTimer(Handle(), CheckToolsTimer);
            CheckListedTools(std::exchange(checkAgain_, false));
            return 0;
        case WM_ACTIVATE:
            // Back from elsewhere: a tool may have been installed or removed meanwhile. What the
            // list does not show is looked at again when it is listed.
            if (LOWORD(wParam) != WA_INACTIVE && !toolStates_.empty()) {
                ForgetUnlistedTools();
                ScheduleCheck(true);
            }
            break;
    }
    return ControlHost::HandleMessage(message, wParam, lParam);
}

}  // namespace ui
