#include "controls/anchors.h"

#include <gtest/gtest.h>

using controls::AnchorRule;
using controls::Bounds;
using controls::Extent;

namespace {

// The main window's client is designed at 760 x 523.
const Extent Design{760, 523};

TEST(Anchors, PlaceByAnchorsWhenTheParentGrows) {
    const struct {
        const char* what;
        unsigned anchors;
        Bounds design;
        Extent parent;
        Bounds expected;
    } cases[] = {
        {"left top keeps its place", controls::AnchorLeftTop, {3, 91, 264, 354}, {860, 623}, {3, 91, 264, 354}},
        {"all four stretch", controls::AnchorAll, {273, 138, 487, 338}, {860, 623}, {273, 138, 587, 438}},
        {"right bottom move", controls::AnchorRight | controls::AnchorBottom, {395, 485, 205, 33}, {860, 623}, {495, 585, 205, 33}},
        {"left right bottom: wider and lower", controls::AnchorLeft | controls::AnchorRight | controls::AnchorBottom, {-106, 479, 870, 72}, {860, 523}, {-106, 479, 970, 72}},
        {"left top bottom: taller", controls::AnchorLeft | controls::AnchorTop | controls::AnchorBottom, {-1, -65, 272, 588}, {760, 623}, {-1, -65, 272, 688}},
        {"left bottom: moves down only", controls::AnchorLeft | controls::AnchorBottom, {5, 451, 217, 17}, {900, 600}, {5, 528, 217, 17}},
        {"neither edge keeps the centre's share", 0, {100, 100, 50, 50}, {860, 723}, {150, 200, 50, 50}},
        {"shrinking below the design", controls::AnchorAll, {273, 138, 487, 338}, {700, 400}, {273, 138, 427, 215}},
        {"never a negative size", controls::AnchorAll, {10, 10, 20, 20}, {100, 100}, {10, 10, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnchorRule(c.anchors, c.design, Design).Place(c.parent), c.expected) << c.what;
    }
}

TEST(Anchors, SameSizeGivesTheDesignBack) {
    const Bounds design{273, 138, 487, 338};
    EXPECT_EQ(AnchorRule(controls::AnchorAll, design, Design).Place(Design), design);
}

TEST(Anchors, BoundsSetAtRunTimeRebaseTheRule) {
    // The help panel moves the list's top and height while the window is 100 wider.
    const Extent wide{860, 523};
    AnchorRule list(controls::AnchorAll, {273, 138, 587, 338}, wide);
    list = AnchorRule(controls::AnchorAll, {273, 25, 587, 451}, wide);
    EXPECT_EQ(list.Place({860, 623}), (Bounds{273, 25, 587, 551}));
    EXPECT_EQ(list.Place(Design), (Bounds{273, 25, 487, 451}));
}

} // namespace
