// scripts/run --screenshot: the Windows side of taking a picture of the program's window.
//   capture.exe ready [--untick-tips] [--find TEXT] [--row N]
//                                       waits until the window shows, prints its screen rectangle;
//                                       --row moves the tool list's selection down to row N
//   capture.exe close                   closes it
// The picture itself is taken from the X display, which holds the frame as Wine draws it.
#include <windows.h>

#include <cstdio>

namespace {

HWND WaitForWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        HWND window = FindWindowW(L"TfmWinUtilities", nullptr);
        if (window && IsWindowVisible(window)) return window;
        Sleep(100);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

// The tips box is the only ticked box in the window; its class is the program's own.
BOOL CALLBACK UntickTips(HWND child, LPARAM) {
    if (SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        SendMessageW(child, BM_CLICK, 0, 0);
        return FALSE;
    }
    return TRUE;
}

// The find box is the window's one edit box.
BOOL CALLBACK TypeInFindBox(HWND child, LPARAM text) {
    wchar_t name[32];
    if (!GetClassNameW(child, name, 32) || lstrcmpW(name, L"OrvEditBox") != 0) return TRUE;
    SendMessageW(child, WM_SETTEXT, 0, text);
    return FALSE;
}

// The tool list is the right one of the window's two lists.
BOOL CALLBACK RightmostGrid(HWND child, LPARAM found) {
    wchar_t name[32];
    if (!GetClassNameW(child, name, 32) || lstrcmpW(name, L"OrvGrid") != 0) return TRUE;
    HWND& best = *reinterpret_cast<HWND*>(found);
    RECT a, b;
    GetWindowRect(child, &a);
    if (!best || (GetWindowRect(best, &b) && a.left > b.left)) best = child;
    return TRUE;
}

void MoveToRow(HWND window, int row) {
    HWND list = nullptr;
    EnumChildWindows(window, RightmostGrid, reinterpret_cast<LPARAM>(&list));
    if (!list) return;
    for (int i = 0; i < row; ++i) SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool ready = argc >= 2 && lstrcmpW(argv[1], L"ready") == 0;
    const bool close = argc >= 2 && lstrcmpW(argv[1], L"close") == 0;
    if (!ready && !close) {
        std::fputs("usage: capture ready [--untick-tips] [--find TEXT] [--row N] | capture close\n",
                   stderr);
        return 2;
    }
    HWND window = WaitForWindow(close ? 2000 : 60000);
    if (!window) {
        std::fputs("capture: the program's window did not appear\n", stderr);
        return 1;
    }
    if (close) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    for (int i = 2; i < argc; ++i) {
        if (lstrcmpW(argv[i], L"--untick-tips") == 0) EnumChildWindows(window, UntickTips, 0);
        if (lstrcmpW(argv[i], L"--find") == 0 && i + 1 < argc)
            EnumChildWindows(window, TypeInFindBox, reinterpret_cast<LPARAM>(argv[++i]));
        if (lstrcmpW(argv[i], L"--row") == 0 && i + 1 < argc) MoveToRow(window, _wtoi(argv[++i]));
    }
    SetForegroundWindow(window);
    Sleep(1500);  // let it paint
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%ldx%ld+%ld+%ld\n", rect.right - rect.left, rect.bottom - rect.top, rect.left,
                rect.top);
    return 0;
}
