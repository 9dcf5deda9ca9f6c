#include "controls/group_box.h"

namespace controls {

namespace {

const wchar_t* const ClassName = L"OrvGroupBox";

}  // namespace

GroupBox::GroupBox(ControlHost& parent, const Bounds& bounds, unsigned anchors)
    : ControlHost(&parent) {
    SetBackgroundColor(parent.BackgroundColor());
    Design(bounds, anchors);
    // A container in the tab order: focus passes through it to whatever it holds.
    if (RegisterWindowClass(ClassName, 0, LoadCursor(nullptr, IDC_ARROW), nullptr))
        CreateChild(ClassName, WS_EX_CONTROLPARENT, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                    L"");
}

}  // namespace controls
