#include "controls/anchors.h"
#include "controls/picture_decode.h"
#include "controls/scale.h"
#include "ui/window_logic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using controls::AnchorRule;
using controls::Bounds;
using controls::Extent;
using controls::Scaled;
using controls::ScaledBounds;

namespace {

// The scales Windows offers, as the dpi it reports for each.
const struct {
    int percent, dpi;
} Scales[] = {{100, 96}, {125, 120}, {150, 144}, {175, 168}, {200, 192}, {300, 288}};

// Some of the window's designed controls: the two lists side by side, the run and close buttons
// side by side, the bottom band standing past the left edge, the left pane past the top.
const Bounds Categories{3, 91, 264, 354}, Tools{273, 138, 487, 338};
const Bounds RunButton{395, 485, 205, 33}, CloseButton{606, 485, 146, 33};
const Bounds Band{-106, 479, 870, 72}, Pane{-1, -65, 272, 588};
const Extent Client{760, 523};
const Bounds Designed[] = {Categories, Tools, RunButton, CloseButton, Band, Pane};

// |a - b * percent / 100| <= 1
::testing::AssertionResult Near(int actual, int design, int percent) {
    const long long exact = static_cast<long long>(design) * percent;  // in hundredths
    if (std::llabs(actual * 100LL - exact) <= 100) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not " << design << " at " << percent << " % within a pixel";
}

TEST(Scale, EveryDesignedBoundScalesWithinAPixelAndNeighboursStillTouch) {
    for (const auto& s : Scales) {
        for (const Bounds& b : Designed) {
            const Bounds scaled = ScaledBounds(b, s.dpi);
            EXPECT_TRUE(Near(scaled.Left, b.Left, s.percent)) << s.percent;
            EXPECT_TRUE(Near(scaled.Top, b.Top, s.percent)) << s.percent;
            EXPECT_TRUE(Near(scaled.Width, b.Width, s.percent)) << s.percent;
            EXPECT_TRUE(Near(scaled.Height, b.Height, s.percent)) << s.percent;
            EXPECT_TRUE(Near(scaled.Right(), b.Right(), s.percent)) << s.percent;
        }
        // The tool list starts where the design has it start, 6 pixels after the category list
        // ends; the close button keeps the gap to the run button the design gives it.
        const Bounds categories = ScaledBounds(Categories, s.dpi);
        const Bounds tools = ScaledBounds(Tools, s.dpi);
        EXPECT_EQ(tools.Left - categories.Right(), Scaled(Tools.Left, s.dpi) -
                                                       Scaled(Categories.Right(), s.dpi));
        EXPECT_EQ(ScaledBounds(CloseButton, s.dpi).Left - ScaledBounds(RunButton, s.dpi).Right(),
                  Scaled(CloseButton.Left, s.dpi) - Scaled(RunButton.Right(), s.dpi));
        // Edges that meet in the design meet at every scale: the tool list's right edge is the
        // client's.
        EXPECT_EQ(tools.Right(), controls::ScaledExtent(Client, s.dpi).Width) << s.percent;
    }
    // At 100 % nothing moves.
    for (const Bounds& b : Designed) EXPECT_EQ(ScaledBounds(b, 96), b);
}

TEST(Scale, LengthsRoundToTheNearestPixelAndNegativesAsTheirTwins) {
    const struct {
        int length, dpi, expected;
    } cases[] = {
        {1, 144, 2},     {1, 120, 1},   {-1, 144, -2},  {-11, 144, -17}, {-12, 144, -18},
        {-13, 120, -16}, {35, 168, 61}, {32, 120, 40},  {32, 168, 56},   {775, 288, 2325},
        {0, 288, 0},     {7, 96, 7},    {-65, 144, -98},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scaled(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
    // There and back gives the design again: what a window moved to another monitor and back
    // comes home to.
    for (const auto& s : Scales)
        for (int length : {1, 3, 20, 35, 137, 338, 523, 760})
            EXPECT_EQ(controls::Rescaled(Scaled(length, s.dpi), s.dpi, 96), length) << s.dpi;
    // A dpi no monitor has is the design's.
    EXPECT_EQ(controls::UsableDpi(0), 96);
    EXPECT_EQ(controls::UsableDpi(-144), 96);
    EXPECT_EQ(controls::UsableDpi(100000), 96);
    EXPECT_EQ(controls::UsableDpi(144), 144);
}

TEST(Scale, AnchorsKeepTheScaledMarginsWhenTheWindowGrows) {
    for (const auto& s : Scales) {
        const Extent design = controls::ScaledExtent(Client, s.dpi);
        const Extent grown{design.Width + 100, design.Height + 50};
        const struct {
            unsigned anchors;
            Bounds bounds;
        } cases[] = {
            {controls::AnchorAll, Tools},
            {controls::AnchorRight | controls::AnchorBottom, CloseButton},
            {controls::AnchorLeft | controls::AnchorRight | controls::AnchorBottom, Band},
            {controls::AnchorLeft | controls::AnchorTop | controls::AnchorBottom, Pane},
        };
        for (const auto& c : cases) {
            const Bounds scaled = ScaledBounds(c.bounds, s.dpi);
            const Bounds placed = AnchorRule(c.anchors, scaled, design).Place(grown);
            // The distance to each anchored edge is the design's, scaled.
            if (c.anchors & controls::AnchorRight) {
                EXPECT_EQ(grown.Width - placed.Right(),
                          design.Width - Scaled(c.bounds.Right(), s.dpi))
                    << s.percent;
            }
            if (c.anchors & controls::AnchorBottom) {
                EXPECT_EQ(grown.Height - placed.Bottom(),
                          design.Height - Scaled(c.bounds.Bottom(), s.dpi))
                    << s.percent;
            }
            if (c.anchors & controls::AnchorLeft) {
                EXPECT_EQ(placed.Left, scaled.Left);
            }
            if (c.anchors & controls::AnchorTop) {
                EXPECT_EQ(placed.Top, scaled.Top);
            }
            // At the design's size it stands where the design has it.
            EXPECT_EQ(AnchorRule(c.anchors, scaled, design).Place(design), scaled);
        }
    }
}

TEST(Scale, HelpPanelKeepsItsProportionsAndTheListItsBottom) {
    // Designed: panel at 2, 133 high; list at 138, 338 high; icon 32, text 77, link 15.
    for (const auto& s : Scales) {
        const int d = s.dpi;
        const Bounds panel = ScaledBounds({273, 2, 487, 133}, d);
        const Bounds list = ScaledBounds({273, 138, 487, 338}, d);
        const ui::HelpGeometry shown{panel.Top, panel.Height, list.Top, list.Height};
        const int link = ScaledBounds({7, 113, 34, 15}, d).Height;
        const ui::HelpGeometry hidden = ui::HideHelp(shown, link, d);
        // The design's hidden layout (panel 20 high, list at 25, 451 high), scaled.
        EXPECT_TRUE(Near(hidden.PanelHeight, 20, s.percent)) << s.percent;
        EXPECT_TRUE(Near(hidden.ListTop, 25, s.percent)) << s.percent;
        EXPECT_TRUE(Near(hidden.ListHeight, 451, s.percent)) << s.percent;
        EXPECT_EQ(hidden.ListTop + hidden.ListHeight, list.Top + list.Height) << s.percent;
        const ui::HelpGeometry again = ui::ShowHelp(hidden, ScaledBounds({6, 2, 32, 32}, d).Height,
                                                    ScaledBounds({7, 36, 472, 77}, d).Height,
                                                    link, d);
        EXPECT_TRUE(Near(again.PanelHeight, 131, s.percent)) << s.percent;
        EXPECT_TRUE(Near(again.ListTop, 136, s.percent)) << s.percent;
        EXPECT_EQ(again.ListTop + again.ListHeight, list.Top + list.Height) << s.percent;
        // The gap between panel and list stays the design's 3, scaled.
        EXPECT_EQ(again.ListTop - (again.PanelTop + again.PanelHeight), Scaled(3, d));
        EXPECT_EQ(hidden.ListTop - (hidden.PanelTop + hidden.PanelHeight), Scaled(3, d));
    }
    // The columns: the text column takes the list's width less the scaled margin.
    EXPECT_EQ(ui::UtilityTextColumnWidth(487, 96), 415);
    EXPECT_EQ(ui::UtilityTextColumnWidth(731, 144), 731 - 108);
    EXPECT_EQ(ui::CategoryNameColumnWidth(528, 192), 528 - 104);
}

TEST(Scale, PicturesComeFromTheNearestLargerVariant) {
    const struct {
        int dpi, expected;
    } cases[] = {
        {96, 100},  {72, 100},  {110, 150}, {120, 150}, {144, 150}, {145, 200},
        {168, 200}, {192, 200}, {240, 300}, {288, 300}, {384, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controls::PictureVariant(c.dpi, {100, 150, 200, 300}), c.expected) << c.dpi;
    // A set without the larger ones: the largest, made larger by as little as there is.
    EXPECT_EQ(controls::PictureVariant(288, {100, 150}), 150);
    EXPECT_EQ(controls::PictureVariant(96, {200, 100}), 100);
}

controls::DecodedPicture Picture(int w, int h, std::uint32_t pixel) {
    controls::DecodedPicture p;
    p.Width = w;
    p.Height = h;
    p.Pixels.assign(static_cast<size_t>(w) * h, pixel);
    return p;
}

TEST(Scale, ResamplingAveragesEveryPixelIn) {
    using controls::Resample;
    // A flat colour stays exactly that colour, at every size a variant is brought to.
    for (const auto& size : {std::pair{48, 40}, std::pair{64, 56}, std::pair{96, 80},
                             std::pair{48, 37}, std::pair{64, 66}}) {
        const auto out = Resample(Picture(size.first, size.first, 0xFF3366CCu), size.second,
                                  size.second);
        ASSERT_EQ(out.Width, size.second);
        for (std::uint32_t p : out.Pixels) ASSERT_EQ(p, 0xFF3366CCu) << size.first;
    }
    // Halving: each new pixel is the mean of the four it covers, colour premultiplied.
    controls::DecodedPicture checker = Picture(2, 2, 0);
    checker.Pixels = {0xFFFFFFFFu, 0x00000000u, 0x00000000u, 0xFFFFFFFFu};
    EXPECT_EQ(Resample(checker, 1, 1).Pixels[0], 0x80808080u);
    // A one-pixel line of a 4 x 4 picture made 3 x 3 spreads over the pixels it covers, and no
    // colour ever exceeds its alpha.
    controls::DecodedPicture line = Picture(4, 4, 0);
    for (int x = 0; x < 4; ++x) line.Pixels[4 + x] = 0xFF0000FFu;
    const auto small = Resample(line, 3, 3);
    int covered = 0;
    for (std::uint32_t p : small.Pixels) {
        EXPECT_LE(p & 0xFF, p >> 24);
        if (p) ++covered;
    }
    EXPECT_EQ(covered, 6);  // rows 0 and 1 of the result share it
    // What is no picture gives none.
    EXPECT_TRUE(Resample(controls::DecodedPicture{}, 10, 10).Empty());
    EXPECT_TRUE(Resample(Picture(4, 4, 0xFFFFFFFFu), 0, 10).Empty());
    EXPECT_TRUE(Resample(Picture(4, 4, 0xFFFFFFFFu), 100000, 100000).Empty());
    // The strip of 79 icons at 500 % is wider than any picture decoded, and still made.
    const auto strip = Resample(Picture(79 * 96, 96, 0xFF102030u), 79 * 160, 160);
    EXPECT_EQ(strip.Width, 79 * 160);
    EXPECT_EQ(strip.Pixels.size(), size_t(79 * 160 * 160));
    // A tall, thin picture made wide: the pass across would hold 4096 x 8192 pixels.
    EXPECT_TRUE(Resample(Picture(1, 8192, 0xFFFFFFFFu), 4096, 1024).Empty());
    controls::DecodedPicture lying = Picture(4, 4, 0xFFFFFFFFu);
    lying.Width = 400;  // claims more pixels than it has
    EXPECT_TRUE(Resample(lying, 10, 10).Empty());
}

}  // namespace
