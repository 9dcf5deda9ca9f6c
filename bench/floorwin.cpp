// The floor of the program's platform choices: common controls 6 with the system's theme, per
// monitor scaling, and one window holding the kinds of standard controls the program's window
// has (two lists, one long enough for its scroll bar, an edit box, a check box, a group box, two
// push buttons), with nothing of the program's own. The start-up benchmark runs it beside minwin
// and the program, so that the table shows what the platform alone costs.
#include <windows.h>
#include <commctrl.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"OrvFloorWin";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, L"OrvFloorWin", L"floorwin", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 776, 562, nullptr, nullptr,
                                  instance, nullptr);
    const struct {
        const wchar_t* Class;
        DWORD Style, ExStyle;
        RECT Place;
    } children[] = {
        {L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, {10, 10, 260, 310}},
        {L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, {280, 60, 750, 440}},
        {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {10, 320, 260, 342}},
        {L"BUTTON", BS_PUSHBUTTON, 0, {280, 450, 400, 478}},
        {L"BUTTON", BS_AUTOCHECKBOX, 0, {420, 455, 570, 475}},
        {L"BUTTON", BS_GROUPBOX, 0, {280, 5, 750, 55}},
        {L"BUTTON", BS_PUSHBUTTON, 0, {630, 450, 750, 478}},
    };
    HWND lists[2] = {};
    int made = 0;
    for (const auto& c : children) {
        const RECT& r = c.Place;
        HWND child = CreateWindowExW(c.ExStyle, c.Class, L"Text",
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.Style, r.left, r.top,
                                     r.right - r.left, r.bottom - r.top, window, nullptr,
                                     instance, nullptr);
        if (made < 2) lists[made] = child;
        ++made;
    }
    for (int i = 0; i < 7; ++i)
        SendMessageW(lists[0], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A category"));
    for (int i = 0; i < 40; ++i)
        SendMessageW(lists[1], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A tool and its tip"));
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
