// A borderless, captionless panel with its own background colour that holds graphic controls.
#pragma once

#include "controls/control.h"

namespace controls {

class GroupBox : public ControlHost {
public:
    // The parent's window must exist; the box is created visible at bounds. Its controls are
    // added with Add<T>, in the box's client coordinates.
    GroupBox(ControlHost& parent, const Bounds& bounds, unsigned anchors = AnchorLeftTop);
};

}  // namespace controls
