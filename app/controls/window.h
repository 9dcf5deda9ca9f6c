// The base of every windowed control and of the main window: a C++ object behind an HWND, with
// one window procedure that forwards to a member and keeps exceptions from crossing into Windows.
#pragma once

#include "controls/accessible.h"

#include <windows.h>

#include <string>

namespace controls {

// The general error report: a message box with the error's text. Tests replace the reporter so
// that no modal box stops them.
using ErrorReporter = void (*)(HWND owner, const std::wstring& text);
ErrorReporter SetErrorReporter(ErrorReporter reporter);  // returns the previous one
void ReportError(HWND owner, const std::wstring& text);

// The text of the exception being handled; call only inside a catch block.
std::wstring CurrentExceptionText();

// Runs fn and reports whatever it throws; false when it threw.
template <typename Fn>
bool Guarded(HWND owner, Fn&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {  // anything: reported, never let through to the system
        ReportError(owner, CurrentExceptionText());
        return false;
    }
}

// Destruction: ~Window destroys the window while the Window part of the object is still whole,
// so every message of the destruction (down to WM_NCDESTROY) still has a procedure: by then the
// derived parts are gone and virtual calls reach Window::HandleMessage, which leaves them to the
// system class (a superclass's own procedure frees what it keeps for the window). A derived
// control that must see one of those messages destroys the window in its own destructor.
// Focus rectangles show once the user works with the keyboard, as in Windows' own dialogs, or
// always when the system says so (SPI_GETKEYBOARDCUES). The state is the top-level window's, kept
// by the system (by the kit where the system keeps none), and every kit window asks it;
// WM_CHANGEUISTATE and WM_UPDATEUISTATE change it.
bool FocusCuesShown(HWND window);
// Called on keyboard input to any kit window: the cues appear in the whole top-level window.
void ShowFocusCues(HWND window);

// The kit window inside a top-level window that last had the keyboard focus; null when none
// has, or it is gone.
HWND LastFocus(HWND topLevel);

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }

protected:
    // Registers the class once per process; the procedure is always Window's own. False when
    // the system refused it (the window cannot then be created).
    static bool RegisterWindowClass(const wchar_t* className, UINT style, HCURSOR cursor,
                                    HBRUSH background, HICON icon = nullptr);

    // Creates the window with this object behind it.
    HWND CreateWindowOf(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* text,
                        int x, int y, int width, int height, HWND parent, UINT_PTR id = 0);

    // Registers (once) a class that behaves as the system class baseClass (L"BUTTON") for every
    // message this object leaves to Default: a native control with a C++ object behind it.
    bool RegisterSuperclass(const wchar_t* className, const wchar_t* baseClass);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // What a screen reader is told of this window; null leaves it to the system.
    virtual AccessibleSource* Accessibility() { return nullptr; }
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return baseProcedure_ ? CallWindowProcW(baseProcedure_, hwnd_, message, wParam, lParam)
                              : DefWindowProcW(hwnd_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    WNDPROC baseProcedure_ = nullptr;  // the system class's procedure, for a superclass
    AccessibleServer accessible_;
};

}  // namespace controls
