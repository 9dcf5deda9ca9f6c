// A push button drawn as a glass bar: an upper gradient over a mirror gradient, a one-pixel
// border, a picture at the left and the caption beside it. Transparent to what lies under it.
#pragma once

#include "controls/accessible.h"
#include "controls/control.h"
#include "controls/font_spec.h"
#include "controls/image.h"

#include <windows.h>

#include <functional>
#include <string>

namespace controls {

// The colours of one state; both gradients run from top to bottom.
struct GlowColors {
    COLORREF Border;
    COLORREF Color, ColorTo;              // the upper half
    COLORREF ColorMirror, ColorMirrorTo;  // the lower half
};

// The designed look of the program's buttons.
struct GlowButtonLook {
    GlowColors Normal = {0x00C0C0C0, 0x00F0F0F0, 0x00CECECE, 0x00E0E0E0, 0x00B4B4B4};
    GlowColors Hot = {0x00CDCDCD, 0x00F0F0F0, 0x00DBDBDB, 0x00E0E0E0, 0x00C5C5C5};
    GlowColors Down = {0x00CDCDCD, 0x00F0F0F0, 0x00DBDBDB, 0x00E0E0E0, 0x00C5C5C5};
};

// "Segoe UI" from Windows Vista on, "Tahoma" before; by the true version, whatever the
// compatibility layer reports.
const wchar_t* SystemInterfaceFace();

class GlowButton : public WindowedControl, private AccessibleSource {
public:
    // The parent's window must exist; the button is created visible at bounds.
    GlowButton(ControlHost& parent, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    // Runs OnClick whether or not the button is enabled or visible.
    void Click();
    std::function<void()> OnClick;

    void SetPicture(Image picture);
    // The caption's font; the designed one is the system interface face, -13, underlined.
    void SetFont(const FontSpec& font);
    void SetLook(const GlowButtonLook& look);
    void ScaleChanged() override;
    // The name a screen reader gives the button's action.
    void SetActionName(const std::wstring& action) { actionName_ = action; }

    // What the user sees now, for tests.
    bool IsHot() const { return hot_; }
    bool IsDown() const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleSource* Accessibility() override { return this; }

private:
    HWND AccWindow() const override { return Handle(); }
    AccessibleInfo AccDescribe(int child) override;
    bool AccDoDefaultAction(int child) override;
    int AccFocus() override { return GetFocus() == Handle() ? 0 : -1; }

    void Paint(HDC dc);
    LRESULT OnGetDlgCode(const MSG* msg);
    void OnDisabled();
    void OnMouseMove(LPARAM point);
    void OnMouseDown();
    void OnMouseUp(LPARAM point);
    bool OnKeyDown(WPARAM key, LPARAM flags);  // false for a key the button leaves alone
    bool OnKeyUp(WPARAM key);
    void SetHot(bool hot);
    void SetPressed(bool mousePressed, bool keyPressed);
    bool Inside(LPARAM lParam) const;

    GlowButtonLook look_;
    std::wstring actionName_ = L"Press";
    FontSpec fontSpec_;
    Font font_;
    Image picture_;
    bool hot_ = false;
    bool mousePressed_ = false;  // left button went down here and is held (captured)
    bool mouseInside_ = false;   // while captured: the pointer is over the button
    bool keyPressed_ = false;    // Space is held
    bool tracking_ = false;
};

}  // namespace controls
