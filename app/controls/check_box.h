// A native check box (the system's BUTTON class, themed with common controls 6) with a C++
// object behind it, so that it ticks, takes focus and answers Space as Windows' own does.
#pragma once

#include "controls/control.h"
#include "controls/font_spec.h"

#include <windows.h>

#include <functional>
#include <string>

namespace controls {

class CheckBox : public WindowedControl {
public:
    // The parent's window must exist; the box is created visible and unticked at bounds.
    CheckBox(ControlHost& parent, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    bool Checked() const;
    // Changes the tick without raising OnClick.
    void SetChecked(bool checked);
    // Raised after the user ticked or unticked the box (mouse or Space).
    std::function<void()> OnClick;

    // Face, height and colour of the caption; the colour shows only without visual styles.
    void SetFont(const FontSpec& font) { SetNativeFont(font); }

    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    Brush background_;  // what the parent paints under the box, behind it and its caption
};

}  // namespace controls
