/*
 * Turns window messages into a few flags (hot, pressed by mouse, pointer inside, pressed by Space)
 * and paints the button from them. HandleMessage passes input to the On... methods, which change
 * the flags through SetHot and SetPressed; these ask for a repaint only when something changed.
 * Paint and AccDescribe read the flags back, joining the pressed ones through IsDown. Mouse
 * release, Space release, Enter and a screen reader's default action all end in Click, and the two
 * releases clear the pressed state and repaint before it.
 */
#include "controls/glow_button.h"

#include "common/os_version.h"
#include "controls/high_contrast.h"

#include <windowsx.h>

namespace controls {

namespace {

const wchar_t* const ClassName = L"OrvGlowButton";
// Designed lengths, scaled when drawn.
const int Margin = 4;  // from the border to the picture, and from the caption to the border
const int Gap = 4;     // between the picture and the caption

}  // namespace

const wchar_t* SystemInterfaceFace() {
    // The version is asked for once, on the first call; later calls return the kept pointer.
    static const wchar_t* const face =
        win::RunningOsVersion().Major >= 6 ? L"Segoe UI" : L"Tahoma";
    return face;
}

GlowButton::GlowButton(ControlHost& parent, const Bounds& bounds, unsigned anchors)
    : WindowedControl(&parent) {
    fontSpec_.Face = SystemInterfaceFace();
    fontSpec_.Height = -13;
    fontSpec_.Color = 0x008C5337;
    fontSpec_.Underline = true;
    font_ = fontSpec_.Make(parent.Dpi());
    // The bounds are set before the window is created, since it is created visible. If the class
    // cannot be registered, no window is made.
    Design(bounds, anchors);
    if (RegisterWindowClass(ClassName, 0, LoadCursor(nullptr, IDC_ARROW), nullptr))
        CreateChild(ClassName, 0, WS_VISIBLE | WS_TABSTOP, L"");
}

void GlowButton::Click() {
    if (OnClick) OnClick();
}

void GlowButton::SetPicture(Image picture) {
    picture_ = std::move(picture);
    InvalidateShown(Handle());
}

void GlowButton::ScaleChanged() {
    // Makes the font anew from the kept spec at the present dpi, so rounding does not build up
    // over several changes of scale.
    SetFont(fontSpec_);
}

void GlowButton::SetFont(const FontSpec& font) {
    fontSpec_ = font;
    font_ = fontSpec_.Make(Dpi());
    InvalidateShown(Handle());
}

void GlowButton::SetLook(const GlowButtonLook& look) {
    look_ = look;
    InvalidateShown(Handle());
}

bool GlowButton::IsDown() const {
    // A mouse press counts only while the pointer is over the button, so dragging off shows it
    // released and dragging back shows it down again. Space counts wherever the pointer is.
    return keyPressed_ || (mousePressed_ && mouseInside_);
}

bool GlowButton::Inside(LPARAM lParam) const {
    RECT client;
    GetClientRect(Handle(), &client);
    // With the mouse captured, points left of or above the button arrive as negative 16-bit
    // values: 0xFFFD is read as -3. PtInRect leaves out the right and bottom edges, so a client
    // 100 wide takes x from 0 to 99.
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, point) != FALSE;
}

void GlowButton::SetHot(bool hot) {
    // One request gives one WM_MOUSELEAVE, whose handler clears tracking_ so that the next move
    // asks again. This stands before the early return so that a request that failed is retried on
    // the next move even though the button is already hot.
    if (hot && !tracking_) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, Handle(), 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    if (hot_ == hot) return;
    hot_ = hot;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void GlowButton::SetPressed(bool mousePressed, bool keyPressed) {
    // mouseInside_ is not compared here: OnMouseMove repaints for it itself.
    if (mousePressed_ == mousePressed && keyPressed_ == keyPressed) return;
    mousePressed_ = mousePressed;
    keyPressed_ = keyPressed;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void GlowButton::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    // Nothing of the parent shows through the square face today, but a look with a margin or
    // round corners would rely on it.
    if (Parent()) Parent()->PaintBackgroundUnder(Handle(), dc);

    const bool down = IsDown();
    const bool system = HighContrast();
    // Down wins over hot, and hot over normal.
    const GlowColors& colors = down ? look_.Down : hot_ ? look_.Hot : look_.Normal;
    // Keyboard focus is shown by the hot border alone.
    const bool focused = GetFocus() == Handle();
    COLORREF border = (focused && !hot_ && !down) ? look_.Hot.Border : colors.Border;
    if (system) border = GetSysColor(hot_ || focused ? COLOR_HOTLIGHT : COLOR_WINDOWTEXT);
    const int line = Pixels(1);
    const RECT inner = {client.left + line, client.top + line, client.right - line,
                        client.bottom - line};
    if (system) {
        FillSolid(dc, inner, GetSysColor(COLOR_BTNFACE));
    } else {
        // Both halves share this edge, so no row is left out or painted twice. With inner from 1
        // to 24, middle is 1 + 23 / 2 = 12: 11 rows above and 12 below.
        const int middle = inner.top + (inner.bottom - inner.top) / 2;
        FillVerticalGradient(dc, {inner.left, inner.top, inner.right, middle}, colors.Color,
                             colors.ColorTo);
        FillVerticalGradient(dc, {inner.left, middle, inner.right, inner.bottom},
                             colors.ColorMirror, colors.ColorMirrorTo);
    }
    FrameSolid(dc, client, border, line);

    // Pressed content sinks by a pixel: the pressed colours are those of the hot state.
    const int shift = down ? line : 0;
    int left = client.left + Pixels(Margin) + shift;
    if (!picture_.Empty()) {
        // A picture 16 high in a client 30 high starts at (30 - 16) / 2 = 7, one line lower when
        // pressed.
        const int top = client.top + (client.bottom - client.top - picture_.Height()) / 2 + shift;
        picture_.Draw(dc, left, top, picture_.Width(), picture_.Height());
        left += picture_.Width() + Pixels(Gap);
    }
    const std::wstring caption = Text();
    if (caption.empty()) return;
    // Both sides move by the shift, so the caption keeps its width and is cut at the same place
    // when pressed. It is centred in what the picture leaves free, not in the whole button.
    RECT text = {left, client.top + shift, client.right - Pixels(Margin) + shift,
                 client.bottom + shift};
    SelectIn font(dc, font_.Get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF enabled = system ? GetSysColor(COLOR_BTNTEXT) : fontSpec_.Color;
    const COLORREF oldColor =
        SetTextColor(dc, IsWindowEnabled(Handle()) ? enabled : GetSysColor(COLOR_GRAYTEXT));
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX draws an ampersand as it is
    // instead of underlining the next letter.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

// The child number is ignored: the button describes itself as a single element.
AccessibleInfo GlowButton::AccDescribe(int) {
    AccessibleInfo info;
    info.Role = ROLE_SYSTEM_PUSHBUTTON;
    info.Name = Text();
    info.DefaultAction = actionName_;
    const bool enabled = IsWindowEnabled(Handle()) != FALSE;
    info.State = (enabled ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE) |
                 (IsWindowVisible(Handle()) ? 0 : STATE_SYSTEM_INVISIBLE) |
                 (GetFocus() == Handle() ? STATE_SYSTEM_FOCUSED : 0) |
                 (IsDown() ? STATE_SYSTEM_PRESSED : 0) | (hot_ ? STATE_SYSTEM_HOTTRACKED : 0);
    GetWindowRect(Handle(), &info.Screen);
    return info;
}

bool GlowButton::AccDoDefaultAction(int) {
    // What a user cannot press, a reader cannot either.
    if (!IsWindowEnabled(Handle()) || !IsWindowVisible(Handle())) return false;
    Click();
    return true;
}

LRESULT GlowButton::OnGetDlgCode(const MSG* msg) {
    // Enter must reach the button, not the dialog manager's default button; Tab and the arrows
    // stay with the dialog manager.
    LRESULT code = DLGC_BUTTON;
    // msg is null when the dialog manager asks in general rather than about one message; the
    // answer is then the plain button code.
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

void GlowButton::OnDisabled() {
    // ReleaseCapture sends WM_CAPTURECHANGED at once, which already drops the mouse press; the
    // call below also drops a held Space. A release that comes later then finds nothing pressed
    // and does not click.
    if (mousePressed_ && GetCapture() == Handle()) ReleaseCapture();
    SetPressed(false, false);
}

void GlowButton::OnMouseMove(LPARAM point) {
    SetHot(true);
    if (!mousePressed_) return;
    const bool inside = Inside(point);
    // Repaints only when the pointer crosses the edge, not on every move of a drag.
    if (inside == mouseInside_) return;
    mouseInside_ = inside;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void GlowButton::OnMouseDown() {
    if (GetFocus() != Handle()) SetFocus(Handle());
    // Capture brings the moves and the release here even when the pointer has left the button.
    SetCapture(Handle());
    mouseInside_ = true;
    SetPressed(true, keyPressed_);
}

void GlowButton::OnMouseUp(LPARAM point) {
    // A release without a press that began here, or whose press was cancelled meanwhile, is no
    // click.
    if (!mousePressed_) return;
    const bool click = Inside(point);
    // Cleared before the capture is let go, so the WM_CAPTURECHANGED that follows finds nothing to
    // change.
    SetPressed(false, keyPressed_);
    if (GetCapture() == Handle()) ReleaseCapture();
    if (!click) return;
    UpdateWindow(Handle());  // released before whatever the click starts
    Click();
}

bool GlowButton::OnKeyDown(WPARAM key, LPARAM flags) {
    if (key == VK_SPACE) {
        // Bit 30 is set when the key was already down. Without the test, a Space held while the
        // focus arrives would press the button by its repeats, and letting go would click it.
        if (!(flags & (1 << 30))) SetPressed(mousePressed_, true);  // not a repeat
        return true;
    }
    if (key != VK_RETURN) return false;
    // Enter acts on the way down and shows no pressed state, unlike Space.
    Click();
    return true;
}

bool GlowButton::OnKeyUp(WPARAM key) {
    if (key != VK_SPACE || !keyPressed_) return false;
    SetPressed(mousePressed_, false);
    UpdateWindow(Handle());
    Click();
    return true;
}

LRESULT GlowButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Nothing is erased beforehand, as Paint covers the whole client area; this avoids
            // flicker.
            return 1;
        case WM_PAINT:
            PaintBuffered(Handle(), [this](HDC dc, const RECT&) { Paint(dc); });
            return 0;
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SETTEXT:
        case WM_ENABLE: {
            if (message == WM_ENABLE && !wParam) OnDisabled();
            // The default handling stores the new caption, so the repaint and the notice to screen
            // readers come after it.
            const LRESULT result = Default(message, wParam, lParam);
            InvalidateRect(Handle(), nullptr, FALSE);
            NotifyAccessible(
                message == WM_ENABLE ? EVENT_OBJECT_STATECHANGE : EVENT_OBJECT_NAMECHANGE, Handle(),
                0);
            return result;
        }
        case WM_SHOWWINDOW:
            NotifyAccessible(EVENT_OBJECT_STATECHANGE, Handle(), 0);
            break;
        case WM_SETFOCUS:
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            // The release of Space will go to the window that now has the focus, so the key press
            // is dropped here without a click. The mouse press stays.
            SetPressed(mousePressed_, false);
            // Needed even when SetPressed changed nothing, because the border shows the focus.
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE:
            return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            SetHot(false);
            return 0;
        case WM_LBUTTONDOWN:
            OnMouseDown();
            return 0;
        case WM_LBUTTONUP:
            OnMouseUp(lParam);
            return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. Losing it to another window, or to
            // none, cancels the mouse press without a click.
            if (reinterpret_cast<HWND>(lParam) != Handle()) SetPressed(false, keyPressed_);
            return 0;
        case WM_KEYDOWN:
            if (OnKeyDown(wParam, lParam)) return 0;
            break;
        case WM_KEYUP:
            if (OnKeyUp(wParam)) return 0;
            break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace controls
