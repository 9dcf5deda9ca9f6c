// What screen readers are told, through Microsoft Active Accessibility (XP on; Windows bridges it
// to UI Automation for Narrator). A control describes itself (child 0) and the parts it draws
// without windows of their own (children 1 to n); AccessibleServer turns that into IAccessible
// and answers WM_GETOBJECT. oleacc and oleaut32 are loaded from the system folder on the first
// question, so a program nobody reads pays nothing at start-up.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace controls {

struct AccessibleInfo {
    long Role = ROLE_SYSTEM_CLIENT;
    std::wstring Name;
    std::wstring Description;
    std::wstring DefaultAction;  // empty: the element has none
    std::wstring Value;          // what an edit box holds
    long State = 0;
    RECT Screen = {0, 0, 0, 0};  // in screen coordinates
};

class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;

    virtual int AccChildCount() { return 0; }
    // child is 0 to AccChildCount().
    virtual AccessibleInfo AccDescribe(int child) = 0;
    // A child that has an object of its own (a child window), AddRef'ed; null for a part.
    virtual IDispatch* AccChildObject(int) { return nullptr; }
    // False when the element has no default action now.
    virtual bool AccDoDefaultAction(int) { return false; }
    // SELFLAG_* flags; false when the element cannot be selected or focused.
    virtual bool AccSelect(int, long) { return false; }
    // The child with the keyboard focus, or the one selected: 0 the control itself, -1 none.
    virtual int AccFocus() { return -1; }
    virtual int AccSelection() { return -1; }
    // The child at a screen point; -1 outside the control.
    virtual int AccHitTest(POINT screen);

protected:
    // The window the source describes, for the default hit test.
    virtual HWND AccWindow() const = 0;
};

// Owns the IAccessible of one window. Readers may hold the object longer than the window lives:
// Disconnect (also done by the destructor) leaves it answering "disconnected".
class AccessibleServer {
public:
    AccessibleServer() = default;
    ~AccessibleServer() { Disconnect(); }
    AccessibleServer(const AccessibleServer&) = delete;
    AccessibleServer& operator=(const AccessibleServer&) = delete;

    // Answers WM_GETOBJECT for OBJID_CLIENT; false for any other object, which the system
    // answers.
    bool Answer(HWND window, AccessibleSource& source, WPARAM wParam, LPARAM lParam,
                LRESULT& result);
    void Disconnect();

private:
    class Object;
    Object* object_ = nullptr;
};

// The point in the window's client coordinates; false when it lies outside the client area.
bool ClientPoint(HWND window, POINT screen, POINT& client);

// Tells readers of a change: NotifyWinEvent for the client area of the window; child 0 is the
// control itself.
void NotifyAccessible(DWORD event, HWND window, int child);

// The standard object of a window (OBJID_WINDOW), for a host's child windows; null when oleacc
// cannot be had.
IDispatch* WindowAccessible(HWND window);

}  // namespace controls
