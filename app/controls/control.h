// What every control of the kit shares: a place on its parent kept by anchors, windowed controls
// (a child window behind a C++ object) and graphic controls (no window: the parent paints them
// in creation order and routes the mouse to them).
#pragma once

#include "controls/anchors.h"
#include "controls/window.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace controls {

class ControlHost;

// A control's bounds in its parent's client area, kept by its anchors when the parent resizes.
class Placed {
public:
    virtual ~Placed() = default;

    const Bounds& GetBounds() const { return bounds_; }
    // Sets the bounds now and re-bases the anchors on the parent's present size.
    void SetBounds(const Bounds& bounds);
    void SetAnchors(unsigned anchors);
    // The designed place, set once before the control's window exists.
    void Design(const Bounds& bounds, unsigned anchors);
    // Called by the parent when its client area changes size.
    void ParentResized(const Extent& parent);

protected:
    explicit Placed(ControlHost* parent) : parent_(parent) {}
    virtual void ApplyBounds(const Bounds& old, const Bounds& bounds) = 0;
    ControlHost* Parent() const { return parent_; }

private:
    ControlHost* parent_;
    Bounds bounds_;
    AnchorRule rule_;
    unsigned anchors_ = AnchorLeftTop;
};

// A control without a window of its own.
class GraphicControl : public Placed {
public:
    explicit GraphicControl(ControlHost& host);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Invalidate() const;

    // Paints into the host's buffer, in the host's client coordinates.
    virtual void Paint(HDC dc) = 0;
    // The cursor over the control; null for the host's own.
    virtual HCURSOR Cursor() const { return nullptr; }
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // A press and release of the left button on the control.
    virtual void Click() {}

protected:
    void ApplyBounds(const Bounds& old, const Bounds& bounds) override;

private:
    bool visible_ = true;
};

// A control with a child window of its own.
class WindowedControl : public Window, public Placed {
public:
    explicit WindowedControl(ControlHost* parent) : Placed(parent) {}

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetText(const std::wstring& text);
    std::wstring Text() const;

    // A message about this control that its parent received (WM_COMMAND, WM_CTLCOLORSTATIC,
    // WM_CTLCOLORBTN), so that a native control handles its own notifications; true when
    // answered in result.
    virtual bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    void ApplyBounds(const Bounds& old, const Bounds& bounds) override;
    // Creates the child window at the control's bounds.
    HWND CreateChild(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* text);
};

// A window that holds controls: keeps their anchors, paints its graphic controls double-buffered
// over its background colour, and gives them the mouse.
class ControlHost : public WindowedControl {
public:
    explicit ControlHost(ControlHost* parent) : WindowedControl(parent) {}

    // The host owns its controls; they are painted and placed in the order they were added.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *control;
        if constexpr (std::is_base_of_v<GraphicControl, T>) graphics_.push_back(&added);
        if constexpr (std::is_base_of_v<WindowedControl, T>) windowed_.push_back(&added);
        children_.push_back(std::move(control));
        return added;
    }

    Extent ClientExtent() const;
    COLORREF BackgroundColor() const { return background_; }
    void SetBackgroundColor(COLORREF color);

    // Paints what lies under a transparent child: the background and the graphic controls.
    void PaintBackgroundUnder(HWND child, HDC dc);

    // The graphic control under a client point, topmost first; null when none.
    GraphicControl* GraphicAt(POINT point) const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Paints background and graphic controls into dc, for the given area.
    virtual void PaintContent(HDC dc, const RECT& area);

private:
    void TrackHover(GraphicControl* control);
    WindowedControl* WindowedChild(HWND handle) const;

    std::vector<std::unique_ptr<Placed>> children_;
    std::vector<GraphicControl*> graphics_;
    std::vector<WindowedControl*> windowed_;
    COLORREF background_ = GetSysColor(COLOR_BTNFACE);
    GraphicControl* hot_ = nullptr;
    GraphicControl* pressed_ = nullptr;
    bool tracking_ = false;
};

}  // namespace controls
