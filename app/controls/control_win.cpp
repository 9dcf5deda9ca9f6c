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

GraphicControl::GraphicControl(ControlHost& host) : Placed(&host) {}

void GraphicControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Invalidate();
}

void GraphicControl::Invalidate() const {
    if (!Parent() || !Parent()->Handle()) return;
    const RECT area = ToRect(GetBounds());
    InvalidateRect(Parent()->Handle(), &area, FALSE);
}

void GraphicControl::ApplyBounds(const Bounds& old, const Bounds& bounds) {
    if (!Parent() || !Parent()->Handle()) return;
    const RECT before = ToRect(old), after = ToRect(bounds);
    InvalidateRect(Parent()->Handle(), &before, FALSE);
    InvalidateRect(Parent()->Handle(), &after, FALSE);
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

Extent ControlHost::ClientExtent() const {
    RECT client = {0, 0, 0, 0};
    if (Handle()) GetClientRect(Handle(), &client);
    return {client.right, client.bottom};
}

void ControlHost::SetBackgroundColor(COLORREF color) {
    background_ = color;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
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

LRESULT ControlHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // everything is painted in WM_PAINT, from one buffer
        case WM_PAINT:
            PaintBuffered(Handle(), [this](HDC dc, const RECT& area) { PaintContent(dc, area); });
            return 0;
        case WM_SIZE: {
            const Extent extent{LOWORD(lParam), HIWORD(lParam)};
            for (auto& child : children_) child->ParentResized(extent);
            break;
        }
        case WM_MOUSEMOVE:
            TrackHover(GraphicAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            break;
        case WM_MOUSELEAVE:
            tracking_ = false;
            TrackHover(nullptr);
            break;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && hot_ && hot_->Cursor()) {
                SetCursor(hot_->Cursor());
                return TRUE;
            }
            break;
        case WM_SETTINGCHANGE:
            // Windows tells only top-level windows; the children are repainted from here.
            if (wParam == SPI_SETHIGHCONTRAST && !Parent()) {
                RefreshHighContrast();
                RedrawWindow(Handle(), nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            }
            break;
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (WindowedControl* child = WindowedChild(reinterpret_cast<HWND>(lParam))) {
                LRESULT result = 0;
                if (child->HandleReflected(message, wParam, lParam, result)) return result;
            }
            break;
        case WM_LBUTTONDOWN:
            pressed_ = GraphicAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            break;
        case WM_LBUTTONUP: {
            GraphicControl* released = GraphicAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            GraphicControl* pressed = pressed_;
            pressed_ = nullptr;
            if (released && released == pressed) released->Click();
            break;
        }
    }
    return Default(message, wParam, lParam);
}

}  // namespace controls
