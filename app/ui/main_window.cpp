#include "ui/main_window.h"

#include "suite/suite.h"
#include "ui/caption.h"

namespace ui {

namespace {

const wchar_t* const LanguageErrorText =
    L"Error loading language file. Please reinstall the application.";

}  // namespace

TfmWinUtilities::TfmWinUtilities(catalogue::ShellSink& shell) : shell_(shell) {}

TfmWinUtilities::~TfmWinUtilities() {
    if (backgroundBrush_) DeleteObject(backgroundBrush_);
}

bool TfmWinUtilities::Create() {
    backgroundBrush_ = CreateSolidBrush(BackgroundColor);
    RegisterWindowClass(MainWindowClass, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                        backgroundBrush_,
                        LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    RECT outer = {0, 0, DesignClientWidth, DesignClientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    if (!CreateWindowOf(MainWindowClass, exStyle, style, L"fmWinUtilities", CW_USEDEFAULT,
                        CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr))
        return false;
    CenterOnDesktop();
    if (!FormCreate()) {
        DestroyWindow(Handle());
        return false;
    }
    return true;
}

void TfmWinUtilities::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
}

void TfmWinUtilities::CenterOnDesktop() {
    // The work area of the primary display, so that the task bar never covers the window.
    RECT area;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RECT window;
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    const int x = area.left + ((area.right - area.left) - width) / 2;
    const int y = area.top + ((area.bottom - area.top) - height) / 2;
    SetWindowPos(Handle(), nullptr, x > area.left ? x : area.left, y > area.top ? y : area.top, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TfmWinUtilities::FormCreate() {
    Reg = std::make_unique<settings::RegistryKey>(L"Software\\Orvalde");

    try {
        Lang = std::make_unique<settings::LanguageFile>(settings::ProgramLanguagePath(*Reg));
    } catch (...) {
        MessageBoxW(nullptr, LanguageErrorText, L"Orvalde", MB_OK);
        return false;
    }
    isShowDetailedTips = true;

    try {
        SetWindowTextW(Handle(), MainCaption(suite::EditionName(),
                                             Lang->Read(L"Windows Utils", L"Windows Utils"))
                                     .c_str());
    } catch (...) {
    }
    return true;
}

LRESULT TfmWinUtilities::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = MinOuterWidth;
            info->ptMinTrackSize.y = MinOuterHeight;
            return 0;
        }
        case WM_DESTROY:
            if (endsProgram_) PostQuitMessage(0);
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace ui
