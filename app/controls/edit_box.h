// A native single-line edit box (the system's EDIT class) with a C++ object behind it: a cue
// text while it is empty, and its keys and changes as events.
#pragma once

#include "controls/accessible.h"
#include "controls/control.h"
#include "controls/font_spec.h"

#include <windows.h>

#include <functional>
#include <string>

namespace controls {

// A screen reader hears it as an editable text named by its cue.
class EditBox : public WindowedControl, private AccessibleSource {
public:
    // The parent's window must exist; the box is created visible and empty at bounds.
    EditBox(ControlHost& parent, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    void SetFont(const FontSpec& font) { SetNativeFont(font); }
    // Greyed text shown while the box is empty, focused or not.
    void SetCueText(const std::wstring& cue);
    void SelectAll();

    // After every change of the text, by the user or by SetText.
    std::function<void()> OnChange;
    // A key pressed in the box (WM_KEYDOWN); true when the handler took it. Enter and Escape
    // reach it rather than the dialog manager.
    std::function<bool(WPARAM key)> OnKey;

    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleSource* Accessibility() override { return this; }

private:
    HWND AccWindow() const override { return Handle(); }
    AccessibleInfo AccDescribe(int child) override;
    int AccFocus() override { return GetFocus() == Handle() ? 0 : -1; }

    std::wstring cue_;
};

}  // namespace controls
