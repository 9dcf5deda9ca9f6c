// A borderless, captionless panel with its own background colour that holds graphic controls.
#pragma once

#include "controls/control.h"
#include "controls/font_spec.h"

namespace controls {

class GroupBox : public ControlHost {
public:
    // The parent's window must exist; the box is created visible at bounds. Its controls are
    // added with Add<T>, in the box's client coordinates.
    GroupBox(ControlHost& parent, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    // The box's own font; it draws no text itself, so this is what its labels are meant to
    // take when they share it.
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font) { font_ = font; }

private:
    FontSpec font_;
};

}  // namespace controls
