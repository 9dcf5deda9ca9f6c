// What every control of the kit shares: a place on its parent kept by anchors, windowed controls
// (a child window behind a C++ object) and graphic controls (no window: the parent paints them
// in creation order and routes the mouse to them).
#pragma once

#include "controls/accessible.h"
#include "controls/anchors.h"
#include "controls/font_spec.h"
#include "controls/gdi.h"
#include "controls/scale.h"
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
    // Places the control anew, now, by a rule made for a parent whose client had designParent's
    // size: what a change of display scale does with every designed control.
    void Redesign(const Bounds& bounds, unsigned anchors, const Extent& designParent);

    // The dots per inch the control is drawn at: its top-level host's.
    virtual int Dpi() const;
    // A designed length at the control's dpi.
    int Pixels(int designed) const { return Scaled(designed, Dpi()); }
    // The host's dpi has changed: the control makes its fonts and metrics again. Bounds are the
    // business of whoever designed them (Redesign).
    virtual void ScaleChanged() {}

protected:
    explicit Placed(ControlHost* parent) : parent_(parent) {}
    virtual void ApplyBounds(const Bounds& old, const Bounds& bounds) = 0;
    // A control that sizes itself to its content (a picture, a text) does so again; Redesign
    // calls it once it has placed the control.
    virtual void FitToContent() {}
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
    // What a screen reader is told of the control (Screen left for the host to fill); false for
    // decoration nobody needs to hear of.
    virtual bool Describe(AccessibleInfo&) const { return false; }
    // A control the keyboard reaches (a link): its host window takes the focus for it, shows the
    // cue around it and gives Enter and Space to Click.
    virtual bool TakesFocus() const { return false; }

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

    // A native control's font is made again for the new dpi.
    void ScaleChanged() override;

protected:
    void ApplyBounds(const Bounds& old, const Bounds& bounds) override;
    // Creates the child window at the control's bounds.
    HWND CreateChild(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* text);
    // Gives a native control the font described by look at the control's dpi, and again whenever
    // the dpi changes; the old font goes only after the control has let go of it.
    void SetNativeFont(const FontSpec& look);
    const FontSpec& NativeFont() const { return nativeLook_; }

private:
    FontSpec nativeLook_;
    Font nativeFont_;  // null until SetNativeFont
};

// A window that holds controls: keeps their anchors, paints its graphic controls double-buffered
// over its background colour, and gives them the mouse.
//
// Screen readers see the host as a client area (a grouping inside another host) whose children
// are its described graphic controls, then its child windows. A top-level host gives the focus
// back to the control that had it when the window is activated again, the first in the tab
// order at first.
class ControlHost : public WindowedControl, private AccessibleSource {
public:
    explicit ControlHost(ControlHost* parent) : WindowedControl(parent) {}
    ~ControlHost() override;

    // The name of a host inside another one, as a reader announces the group.
    void SetAccessibleName(const std::wstring& name) { accessibleName_ = name; }

    // The host owns its controls; they are painted and placed in the order they were added.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *control;
        if constexpr (std::is_base_of_v<GraphicControl, T>) {
            graphics_.push_back(&added);
            if (added.TakesFocus()) BecomeTabStop();
        }
        if constexpr (std::is_base_of_v<WindowedControl, T>) windowed_.push_back(&added);
        children_.push_back(std::move(control));
        return added;
    }

    Extent ClientExtent() const;

    // A top-level host draws at the dpi it is given (the design's until then), and tells every
    // control it holds, in the order they were added, when it changes.
    int Dpi() const override;
    void SetDpi(int dpi);
    void ScaleChanged() override;

    COLORREF BackgroundColor() const { return background_; }
    void SetBackgroundColor(COLORREF color);

    // Paints what lies under a transparent child: the background and the graphic controls.
    void PaintBackgroundUnder(HWND child, HDC dc);

    // The graphic control under a client point, topmost first; null when none.
    GraphicControl* GraphicAt(POINT point) const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleSource* Accessibility() override { return this; }
    // Paints background and graphic controls into dc, for the given area.
    virtual void PaintContent(HDC dc, const RECT& area);

private:
    void TrackHover(GraphicControl* control);
    WindowedControl* WindowedChild(HWND handle) const;
    void BecomeTabStop();
    // The graphic control the keyboard reaches; null when there is none or it is hidden.
    GraphicControl* FocusGraphic() const;
    // The link whose keyboard cue a paint draws now, if any.
    GraphicControl* CueToPaint() const;
    bool OnActivate(WPARAM wParam);

    // The messages HandleMessage gives them; a bool is true when the message was answered.
    void OnPaint();
    void OnFocusChange(bool gained);
    bool WantsDialogKey(const MSG* msg) const;
    bool OnLinkKey(bool down, WPARAM key);
    void OnSize(const Extent& extent);
    void OnMouseLeave();
    bool OnSetCursor(WORD hitTest);
    void OnSettingChange(WPARAM setting);
    // WM_COMMAND and the colour messages, to the child window they are about.
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnMouseUp(POINT point);

    // AccessibleSource: the host is child 0; then its described graphic controls and its
    // child windows, in that order.
    struct AccessibleChild {
        GraphicControl* Graphic;
        WindowedControl* Windowed;
    };
    std::vector<AccessibleChild> AccessibleChildren() const;
    AccessibleChild AccessibleChildAt(int child) const;
    int ChildNumber(const GraphicControl* graphic) const;
    HWND AccWindow() const override { return Handle(); }
    int AccChildCount() override { return static_cast<int>(AccessibleChildren().size()); }
    AccessibleInfo AccDescribe(int child) override;
    IDispatch* AccChildObject(int child) override;
    bool AccDoDefaultAction(int child) override;
    bool AccSelect(int child, long flags) override;
    int AccFocus() override;
    int AccHitTest(POINT screen) override;

    std::vector<std::unique_ptr<Placed>> children_;
    std::vector<GraphicControl*> graphics_;
    std::vector<WindowedControl*> windowed_;
    COLORREF background_ = GetSysColor(COLOR_BTNFACE);
    int dpi_ = DesignDpi;
    GraphicControl* hot_ = nullptr;
    GraphicControl* pressed_ = nullptr;
    bool tracking_ = false;
    std::wstring accessibleName_;
};

}  // namespace controls
