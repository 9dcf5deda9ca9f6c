#include "controls/anchors.h"

namespace controls {

namespace {

// One axis: the near edge, the far edge, both (stretch), or neither (keep the centre's share).
void PlaceAxis(bool nearEdge, bool farEdge, int start, int length, int oldParent, int newParent,
               int& outStart, int& outLength) {
    const int grown = newParent - oldParent;
    outStart = start;
    outLength = length;
    if (nearEdge && farEdge) {
        outLength = length + grown;
        if (outLength < 0) outLength = 0;
    } else if (farEdge) {
        outStart = start + grown;
    } else if (!nearEdge) {
        outStart = start + grown / 2;
    }
}

}  // namespace

Bounds AnchorRule::Place(const Extent& parent) const {
    Bounds placed;
    PlaceAxis(anchors_ & AnchorLeft, anchors_ & AnchorRight, bounds_.Left, bounds_.Width,
              parent_.Width, parent.Width, placed.Left, placed.Width);
    PlaceAxis(anchors_ & AnchorTop, anchors_ & AnchorBottom, bounds_.Top, bounds_.Height,
              parent_.Height, parent.Height, placed.Top, placed.Height);
    return placed;
}

}  // namespace controls
