// Which parent edges a control keeps its distance to when the parent is resized.
#pragma once

namespace controls {

enum Anchor : unsigned {
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorLeftTop = AnchorLeft | AnchorTop,
    AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};

struct Bounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const Bounds& o) const {
        return Left == o.Left && Top == o.Top && Width == o.Width && Height == o.Height;
    }
};

struct Extent {
    int Width = 0, Height = 0;
};

// A control's place for any size of its parent. Made from the bounds and the parent's size at
// the moment the bounds were set, so setting bounds at run time re-bases it.
class AnchorRule {
public:
    AnchorRule() = default;
    AnchorRule(unsigned anchors, const Bounds& bounds, const Extent& parent)
        : anchors_(anchors), bounds_(bounds), parent_(parent) {}

    Bounds Place(const Extent& parent) const;
    unsigned Anchors() const { return anchors_; }

private:
    unsigned anchors_ = AnchorLeftTop;
    Bounds bounds_;
    Extent parent_;
};

}  // namespace controls
