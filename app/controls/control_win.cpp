#include "controls/control.h"

#include "controls/gdi.h"
#include "controls/high_contrast.h"

#include <windowsx.h>

namespace controls {

namespace {

RECT ToRect(const Bounds& b) {
    return {b.Left, b.Top, b.Right(), b.Bottom()};
}

}  // namespace

void Placed::SetBounds(const Bounds& bounds) {
    const Bounds old = bounds_;
    bounds_ = bounds;
    rule_ = AnchorRule(anchors_, bounds, parent_ ? parent_->ClientExtent() : Extent{});
    ApplyBounds(old, bounds);
}

void Placed::SetAnchors(unsigned anchors) {
    anchors_ = anchors;
    rule_ = AnchorRule(anchors_, bounds_, parent_ ? parent_->ClientExtent() : Extent{});
}

void Placed::Design(const Bounds& bounds, unsigned anchors) {
    bounds_ = bounds;
    anchors_ = anchors;
    rule_ = AnchorRule(anchors_, bounds, parent_ ? parent_->ClientExtent() : Extent{});
}

void Placed::ParentResized(const Extent& parent) {
    const Bounds placed = rule_.Place(parent);
    if (placed == bounds_) return;
    const Bounds old = bounds_;
    bounds_ = placed;
    ApplyBounds(old, placed);
}

void Placed::Redesign(const Bounds& bounds, unsigned anchors, const Extent& designParent) {
    anchors_ = anchors;
    rule_ = AnchorRule(anchors, bounds, designParent);
    const Bounds old = bounds_;
    bounds_ = rule_.Place(parent_ ? parent_->ClientExtent() : designParent);
    ApplyBounds(old, bounds_);
    FitToContent();
}

int Placed::Dpi() const {
    return parent_ ? parent_->Dpi() : DesignDpi;
}

GraphicControl::GraphicControl(ControlHost& host) : Placed(&host) {}

void GraphicControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Invalidate();
}

void GraphicControl::Invalidate() const {
    if (!Parent() || !Parent()->Handle()) return;
    const RECT area = ToRect(GetBounds());
    InvalidateShown(Parent()->Handle(), &area);
}

void GraphicControl::ApplyBounds(const Bounds& old, const Bounds& bounds) {
    if (!Parent() || !Parent()->Handle()) return;
    const RECT before = ToRect(old), after = ToRect(bounds);
    InvalidateShown(Parent()->Handle(), &before);
    InvalidateShown(Parent()->Handle(), &after);
}

bool WindowedControl::Visible() const {
    return Handle() && IsWindowVisible(Handle());
}

void WindowedControl::SetVisible(bool visible) {
    if (Handle()) ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

bool WindowedControl::Enabled() const {
    return Handle() && IsWindowEnabled(Handle());
}

void WindowedControl::SetEnabled(bool enabled) {
    if (Handle()) EnableWindow(Handle(), enabled);
}

void WindowedControl::SetText(const std::wstring& text) {
    if (Handle()) SetWindowTextW(Handle(), text.c_str());
}

std::wstring WindowedControl::Text() const {
    if (!Handle()) return std::wstring();
    std::wstring text(GetWindowTextLengthW(Handle()) + 1, L'\0');
    text.resize(GetWindowTextW(Handle(), &text[0], static_cast<int>(text.size())));
    return text;
}

bool WindowedControl::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void WindowedControl::ApplyBounds(const Bounds&, const Bounds& bounds) {
    if (Handle())
        SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND WindowedControl::CreateChild(const wchar_t* className, DWORD exStyle, DWORD style,
                                  const wchar_t* text) {
    const Bounds& b = GetBounds();
    return CreateWindowOf(className, exStyle, style | WS_CHILD, text, b.Left, b.Top, b.Width,
                          b.Height, Parent() ? Parent()->Handle() : nullptr);
}

ControlHost::~ControlHost() {
    // The children go while this host is still whole: destroying a child window sends the
    // host messages (focus, notifications), which must find empty lists, not freed ones.
    graphics_.clear();
    windowed_.clear();
    hot_ = pressed_ = nullptr;
    children_.clear();
}

void WindowedControl::SetNativeFont(const FontSpec& look) {
    nativeLook_ = look;
    Font font = nativeLook_.Make(Dpi());
    if (Handle()) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    nativeFont_ = std::move(font);
}

void WindowedControl::ScaleChanged() {
    if (nativeFont_) SetNativeFont(nativeLook_);
}

int ControlHost::Dpi() const {
    return Parent() ? Parent()->Dpi() : dpi_;
}

void ControlHost::SetDpi(int dpi) {
    dpi = UsableDpi(dpi);
    if (dpi == dpi_) return;
    dpi_ = dpi;
    ScaleChanged();
}

void ControlHost::ScaleChanged() {
    WindowedControl::ScaleChanged();
    for (auto& child : children_) child->ScaleChanged();
    InvalidateShown(Handle());
}

Extent ControlHost::ClientExtent() const {
    RECT client = {0, 0, 0, 0};
    if (Handle()) GetClientRect(Handle(), &client);
    return {client.right, client.bottom};
}

void ControlHost::SetBackgroundColor(COLORREF color) {
    background_ = color;
    InvalidateShown(Handle());
}

void ControlHost::PaintContent(HDC dc, const RECT& area) {
    FillSolid(dc, area, HighContrast() ? GetSysColor(COLOR_WINDOW) : background_);
    for (GraphicControl* control : graphics_) {
        if (!control->Visible()) continue;
        const RECT bounds = ToRect(control->GetBounds());
        RECT overlap;
        if (IntersectRect(&overlap, &bounds, &area)) control->Paint(dc);
    }
}

void ControlHost::PaintBackgroundUnder(HWND child, HDC dc) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    POINT oldOrigin;
    OffsetWindowOrgEx(dc, rect.left, rect.top, &oldOrigin);
    PaintContent(dc, rect);
    SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

GraphicControl* ControlHost::GraphicAt(POINT point) const {
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        const RECT bounds = ToRect((*it)->GetBounds());
        if ((*it)->Visible() && PtInRect(&bounds, point)) return *it;
    }
    return nullptr;
}

WindowedControl* ControlHost::WindowedChild(HWND handle) const {
    if (!handle) return nullptr;
    for (WindowedControl* child : windowed_)
        if (child->Handle() == handle) return child;
    return nullptr;
}

void ControlHost::BecomeTabStop() {
    // A top-level window is no tab stop; a container that passed the focus on becomes one.
    if (!Handle() || !(GetWindowLongW(Handle(), GWL_STYLE) & WS_CHILD)) return;
    SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) | WS_TABSTOP);
    SetWindowLongW(Handle(), GWL_EXSTYLE,
                   GetWindowLongW(Handle(), GWL_EXSTYLE) & ~WS_EX_CONTROLPARENT);
}

GraphicControl* ControlHost::FocusGraphic() const {
    for (GraphicControl* control : graphics_)
        if (control->TakesFocus() && control->Visible()) return control;
    return nullptr;
}

GraphicControl* ControlHost::CueToPaint() const {
    GraphicControl* focused = FocusGraphic();
    if (!focused || GetFocus() != Handle() || !FocusCuesShown(Handle())) return nullptr;
    return focused;
}

bool ControlHost::OnActivate(WPARAM wParam) {
    if (Parent()) return false;
    if (LOWORD(wParam) == WA_INACTIVE) return false;
    if (HIWORD(wParam)) return false;  // activated while minimised: nothing to focus yet
    HWND target = LastFocus(Handle());
    if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (!target) return false;
    SetFocus(target);
    return true;
}

std::vector<ControlHost::AccessibleChild> ControlHost::AccessibleChildren() const {
    std::vector<AccessibleChild> children;
    AccessibleInfo ignored;
    for (GraphicControl* graphic : graphics_)
        if (graphic->Describe(ignored)) children.push_back({graphic, nullptr});
    for (WindowedControl* windowed : windowed_)
        if (windowed->Handle()) children.push_back({nullptr, windowed});
    return children;
}

ControlHost::AccessibleChild ControlHost::AccessibleChildAt(int child) const {
    const std::vector<AccessibleChild> children = AccessibleChildren();
    // The server has checked the number; a child gone since is nothing.
    if (child < 1 || child > static_cast<int>(children.size())) return {nullptr, nullptr};
    return children[static_cast<size_t>(child - 1)];
}

int ControlHost::ChildNumber(const GraphicControl* graphic) const {
    const std::vector<AccessibleChild> children = AccessibleChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].Graphic == graphic) return static_cast<int>(i) + 1;
    return 0;
}

AccessibleInfo ControlHost::AccDescribe(int child) {
    AccessibleInfo info;
    const bool focused = GetFocus() == Handle();
    if (child == 0) {
        if (Parent()) {
            info.Role = ROLE_SYSTEM_GROUPING;
            info.Name = accessibleName_;
        } else {
            info.Role = ROLE_SYSTEM_CLIENT;
            info.Name = Text();
        }
        info.State = (IsWindowVisible(Handle()) ? 0 : STATE_SYSTEM_INVISIBLE) |
                     (focused ? STATE_SYSTEM_FOCUSED : 0);
        RECT client;
        GetClientRect(Handle(), &client);
        MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        info.Screen = client;
        return info;
    }
    const AccessibleChild entry = AccessibleChildAt(child);
    if (entry.Windowed) {
        // Readers ask the child window itself; this is what they are told in passing.
        info.Role = ROLE_SYSTEM_WINDOW;
        info.Name = entry.Windowed->Text();
        GetWindowRect(entry.Windowed->Handle(), &info.Screen);
        return info;
    }
    if (!entry.Graphic) return info;
    entry.Graphic->Describe(info);
    if (!entry.Graphic->Visible()) info.State |= STATE_SYSTEM_INVISIBLE;
    if (entry.Graphic->TakesFocus()) {
        info.State |= STATE_SYSTEM_FOCUSABLE;
        if (focused && entry.Graphic == FocusGraphic()) info.State |= STATE_SYSTEM_FOCUSED;
    }
    RECT bounds = ToRect(entry.Graphic->GetBounds());
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    info.Screen = bounds;
    return info;
}

IDispatch* ControlHost::AccChildObject(int child) {
    const AccessibleChild entry = AccessibleChildAt(child);
    return entry.Windowed ? WindowAccessible(entry.Windowed->Handle()) : nullptr;
}

bool ControlHost::AccDoDefaultAction(int child) {
    if (child == 0) return false;
    const AccessibleChild entry = AccessibleChildAt(child);
    AccessibleInfo info;
    if (!entry.Graphic || !entry.Graphic->Describe(info) || info.DefaultAction.empty() ||
        !entry.Graphic->Visible())
        return false;
    entry.Graphic->Click();
    return true;
}

bool ControlHost::AccSelect(int child, long flags) {
    if (!(flags & SELFLAG_TAKEFOCUS)) return false;
    if (child == 0) {
        SetFocus(Handle());
        return true;
    }
    const AccessibleChild entry = AccessibleChildAt(child);
    if (entry.Windowed) {
        SetFocus(entry.Windowed->Handle());
        return true;
    }
    if (!entry.Graphic || entry.Graphic != FocusGraphic()) return false;
    SetFocus(Handle());
    return true;
}

int ControlHost::AccFocus() {
    if (GetFocus() != Handle()) return -1;
    const GraphicControl* focused = FocusGraphic();
    return focused ? ChildNumber(focused) : 0;
}

int ControlHost::AccHitTest(POINT screen) {
    POINT point;
    if (!ClientPoint(Handle(), screen, point)) return AccessibleSource::AccHitTest(screen);
    const std::vector<AccessibleChild> children = AccessibleChildren();
    HWND under = ChildWindowFromPointEx(Handle(), point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].Windowed && children[i].Windowed->Handle() == under)
            return static_cast<int>(i) + 1;
    // Topmost first, as painted.
    for (size_t i = children.size(); i-- > 0;) {
        const GraphicControl* graphic = children[i].Graphic;
        if (!graphic || !graphic->Visible()) continue;
        const RECT bounds = ToRect(graphic->GetBounds());
        if (PtInRect(&bounds, point)) return static_cast<int>(i) + 1;
    }
    return 0;
}

void ControlHost::TrackHover(GraphicControl* control) {
    if (control == hot_) return;
    if (hot_) hot_->MouseLeave();
    hot_ = control;
    if (hot_) hot_->MouseEnter();
    if (!tracking_) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, Handle(), 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
}

void ControlHost::OnPaint() {
    // Asked once, not for each band: under Wine each question is a server round trip (Wine 8.0:
    // about 6 µs, 40-50 µs with the server on another CPU).
    GraphicControl* cue = CueToPaint();
    PaintBuffered(Handle(), [this, cue](HDC dc, const RECT& area) {
        PaintContent(dc, area);
        if (cue) DrawFocusCue(dc, ToRect(cue->GetBounds()));
    });
}

void ControlHost::OnFocusChange(bool gained) {
    if (GraphicControl* focused = FocusGraphic()) {
        focused->Invalidate();
        if (gained) NotifyAccessible(EVENT_OBJECT_FOCUS, Handle(), ChildNumber(focused));
    }
}

bool ControlHost::WantsDialogKey(const MSG* msg) const {
    // Enter and Space belong to the focused link, not to the dialog manager.
    return FocusGraphic() && msg && msg->message == WM_KEYDOWN &&
           (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE);
}

bool ControlHost::OnLinkKey(bool down, WPARAM key) {
    // Enter acts when pressed; Space on release, as on a button.
    const WPARAM acting = down ? VK_RETURN : VK_SPACE;
    GraphicControl* focused = GetFocus() == Handle() ? FocusGraphic() : nullptr;
    if (key != acting || !focused) return false;
    focused->Click();
    return true;
}

void ControlHost::OnSize(const Extent& extent) {
    for (auto& child : children_) child->ParentResized(extent);
}

void ControlHost::OnMouseLeave() {
    tracking_ = false;
    TrackHover(nullptr);
}

bool ControlHost::OnSetCursor(WORD hitTest) {
    if (hitTest != HTCLIENT || !hot_ || !hot_->Cursor()) return false;
    SetCursor(hot_->Cursor());
    return true;
}

void ControlHost::OnSettingChange(WPARAM setting) {
    // Windows tells only top-level windows; the children are repainted from here.
    if (setting == SPI_SETHIGHCONTRAST && !Parent()) {
        RefreshHighContrast();
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

bool ControlHost::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    WindowedControl* child = WindowedChild(reinterpret_cast<HWND>(lParam));
    return child && child->HandleReflected(message, wParam, lParam, result);
}

void ControlHost::OnMouseUp(POINT point) {
    GraphicControl* released = GraphicAt(point);
    GraphicControl* pressed = pressed_;
    pressed_ = nullptr;
    if (released && released == pressed) released->Click();
}

LRESULT ControlHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    LRESULT result = 0;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // everything is painted in WM_PAINT, from one buffer
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ACTIVATE:
            if (OnActivate(wParam)) return 0;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            OnFocusChange(message == WM_SETFOCUS);
            break;
        case WM_GETDLGCODE:
            if (WantsDialogKey(reinterpret_cast<const MSG*>(lParam))) return DLGC_WANTMESSAGE;
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (OnLinkKey(message == WM_KEYDOWN, wParam)) return 0;
            break;
        case WM_SIZE:
            OnSize({LOWORD(lParam), HIWORD(lParam)});
            break;
        case WM_MOUSEMOVE:
            TrackHover(GraphicAt(point));
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        case WM_SETCURSOR:
            if (OnSetCursor(LOWORD(lParam))) return TRUE;
            break;
        case WM_SETTINGCHANGE:
            OnSettingChange(wParam);
            break;
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (ReflectToChild(message, wParam, lParam, result)) return result;
            break;
        case WM_LBUTTONDOWN:
            pressed_ = GraphicAt(point);
            break;
        case WM_LBUTTONUP:
            OnMouseUp(point);
            break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace controls
