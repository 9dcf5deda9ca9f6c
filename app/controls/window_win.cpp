#include "controls/window.h"

#include "common/error.h"

#include <exception>

namespace controls {

namespace {

void MessageBoxReporter(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), L"Orvalde", MB_OK | MB_ICONERROR);
}

ErrorReporter g_reporter = MessageBoxReporter;

// A top-level window's own record of the cue state, where the system keeps none; without it the
// system is asked.
const wchar_t* const OwnCuesProperty = L"OrvOwnCues";
const HANDLE OwnCuesShown = reinterpret_cast<HANDLE>(1);
const HANDLE OwnCuesHidden = reinterpret_cast<HANDLE>(2);
const wchar_t* const LastFocusProperty = L"OrvLastFocus";

bool SystemShowsCues() {
    BOOL cues = FALSE;
    return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0) && cues;
}

// Asks, as the top-level window is made, whether the system keeps its cue state (changed, is it
// answered back?), and starts the cues hidden. Windows keeps it; Wine 8.0 answers WM_QUERYUISTATE
// with 0 whatever was set, to the window or its children, so there the record stands in.
void StartUiState(HWND root) {
    auto hidden = [root] {
        return (DefWindowProcW(root, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    };
    auto set = [root](bool hide) {
        DefWindowProcW(root, WM_UPDATEUISTATE,
                       MAKEWPARAM(hide ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
    };
    const bool hide = !SystemShowsCues();
    const bool was = hidden();
    set(!was);
    if (hidden() != was)
        set(hide);
    else  // also where Windows shows cues always and takes no change: the record shows them too
        SetPropW(root, OwnCuesProperty, hide ? OwnCuesHidden : OwnCuesShown);
}

// The record follows a change as Windows' own state does; false when the system keeps the state.
bool TrackUiState(HWND root, WPARAM wParam) {
    const HANDLE own = GetPropW(root, OwnCuesProperty);
    if (!own) return false;
    if (!(HIWORD(wParam) & UISF_HIDEFOCUS)) return true;
    bool hide = own == OwnCuesHidden;
    if (LOWORD(wParam) == UIS_SET) hide = !SystemShowsCues();
    if (LOWORD(wParam) == UIS_CLEAR) hide = false;
    if (hide == (own == OwnCuesHidden)) return true;
    SetPropW(root, OwnCuesProperty, hide ? OwnCuesHidden : OwnCuesShown);
    RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return true;
}

bool IsTopLevel(HWND hwnd) {
    return !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
}

}  // namespace

bool FocusCuesShown(HWND window) {
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (!root) return false;
    if (const HANDLE own = GetPropW(root, OwnCuesProperty)) return own == OwnCuesShown;
    return !(SendMessageW(root, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

HWND LastFocus(HWND topLevel) {
    HWND last = static_cast<HWND>(GetPropW(topLevel, LastFocusProperty));
    return last && IsWindow(last) && IsChild(topLevel, last) ? last : nullptr;
}

void ShowFocusCues(HWND window) {
    if (FocusCuesShown(window)) return;
    SendMessageW(GetAncestor(window, GA_ROOT), WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = g_reporter;
    g_reporter = reporter ? reporter : MessageBoxReporter;
    return previous;
}

void ReportError(HWND owner, const std::wstring& text) {
    g_reporter(owner, text);
}

std::wstring CurrentExceptionText() {
    try {
        throw;
    } catch (const AppError& e) {
        return e.Text();
    } catch (const std::exception& e) {
        const char* what = e.what();
        const int n = MultiByteToWideChar(CP_ACP, 0, what, -1, nullptr, 0);
        std::wstring text(n > 0 ? n : 0, L'\0');
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, what, -1, &text[0], n);
        if (!text.empty()) text.pop_back();  // the converted terminator
        return text;
    } catch (...) {  // not one of ours: reported all the same
        return L"Unknown error.";
    }
}

Window::~Window() {
    // WM_NCDESTROY clears hwnd_ and the window's pointer to this object.
    if (hwnd_) DestroyWindow(hwnd_);
}

bool Window::RegisterWindowClass(const wchar_t* className, UINT style, HCURSOR cursor,
                                 HBRUSH background, HICON icon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, className, &wc)) return true;
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = className;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Window::RegisterSuperclass(const wchar_t* className, const wchar_t* baseClass) {
    WNDCLASSEXW base{};
    base.cbSize = sizeof base;
    // With common controls 6 in the manifest, this finds the themed version of the class.
    if (!GetClassInfoExW(nullptr, baseClass, &base)) return false;
    baseProcedure_ = base.lpfnWndProc;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, className, &existing)) return true;
    // Same style, cursor and extra bytes as the base, whose procedure relies on them.
    base.cbSize = sizeof base;
    base.style &= ~CS_GLOBALCLASS;
    base.lpfnWndProc = Procedure;
    base.hInstance = instance;
    base.lpszMenuName = nullptr;
    base.lpszClassName = className;
    return RegisterClassExW(&base) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND Window::CreateWindowOf(const wchar_t* className, DWORD exStyle, DWORD style,
                            const wchar_t* text, int x, int y, int width, int height, HWND parent,
                            UINT_PTR id) {
    return CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), this);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);

    // Where the system keeps the cue state, a change repaints the whole top-level window as the
    // record's does: a windowless control draws its cue in its parent, which hears nothing.
    bool systemCueChange = false, cuesBefore = false;
    switch (message) {
        case WM_GETOBJECT:
            if (AccessibleSource* source = self->Accessibility()) {
                LRESULT answer = 0;
                if (self->accessible_.Answer(hwnd, *source, wParam, lParam, answer)) return answer;
            }
            break;
        case WM_CREATE:
            if (IsTopLevel(hwnd)) StartUiState(hwnd);
            break;
        case WM_CHANGEUISTATE:
        case WM_UPDATEUISTATE:
            if (IsTopLevel(hwnd) && !TrackUiState(hwnd, wParam) && message == WM_UPDATEUISTATE) {
                systemCueChange = true;
                cuesBefore = FocusCuesShown(hwnd);
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            ShowFocusCues(hwnd);
            break;
        case WM_SETFOCUS:
            // Remembered on the top-level window, which gives it back when activated again:
            // by the time it hears of its deactivation, the focus may have left already.
            if (!IsTopLevel(hwnd)) SetPropW(GetAncestor(hwnd, GA_ROOT), LastFocusProperty, hwnd);
            break;
        case WM_GETDLGCODE: {
            // The dialog manager asks with the key it is about to act on (Tab, an arrow).
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
                ShowFocusCues(hwnd);
            break;
        }
    }

    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {  // no exception may cross the system's frames: reported here
        ReportError(hwnd, CurrentExceptionText());
        result = self->Default(message, wParam, lParam);
    }
    if (systemCueChange && FocusCuesShown(hwnd) != cuesBefore)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        RemovePropW(hwnd, OwnCuesProperty);
        RemovePropW(hwnd, LastFocusProperty);
        self->accessible_.Disconnect();
        self->hwnd_ = nullptr;
    }
    return result;
}

}  // namespace controls
