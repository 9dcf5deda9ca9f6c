// Vector drawings: what each record paints, pixel by pixel; the shipped drawings against the
// pictures rsvg-convert draws of the same SVGs; and data that must give nothing.
#include "controls/drawing/drawing.h"

#include "drawing_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using controls::DecodedPicture;
using controls::Drawing;
using drawing_builder::Body;

std::string ReadFile(const std::string& relative) {
    std::ifstream file(std::string(ORV_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Drawing Parsed(const Body& body) {
    const std::string file = drawing_builder::File(body);
    return Drawing::Parse(file.data(), file.size());
}

DecodedPicture Rendered(const Body& body, int width, int height) {
    const Drawing drawing = Parsed(body);
    EXPECT_FALSE(drawing.Empty());
    return drawing.Render(width, height);
}

std::uint32_t At(const DecodedPicture& p, int x, int y) {
    return p.Pixels[std::size_t(y) * p.Width + x];
}
int Alpha(std::uint32_t px) {
    return px >> 24;
}
int Red(std::uint32_t px) {
    return (px >> 16) & 0xFF;
}
int Blue(std::uint32_t px) {
    return px & 0xFF;
}

constexpr std::uint32_t Red100 = 0xFFFF0000;

TEST(Drawing, FillsCoverExactlyTheirArea) {
    // On whole pixels: full inside, nothing outside.
    Body whole(8, 8, 1);
    whole.Fill(Red100).Rect(2, 2, 4, 4).End();
    const DecodedPicture p = Rendered(whole, 8, 8);
    ASSERT_EQ(p.Width, 8);
    ASSERT_EQ(p.Height, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(At(p, x, y), inside ? Red100 : 0u) << x << "," << y;
        }
    // Twice the size: the same area in twice the pixels.
    const DecodedPicture big = Rendered(whole, 16, 16);
    EXPECT_EQ(At(big, 4, 4), Red100);
    EXPECT_EQ(At(big, 11, 11), Red100);
    EXPECT_EQ(At(big, 3, 4), 0u);
    EXPECT_EQ(At(big, 12, 11), 0u);
    // An edge through the middle of a pixel covers half of it, premultiplied.
    Body half(8, 8, 1);
    half.Fill(Red100).Rect(2.5, 2, 3, 4).End();
    const DecodedPicture h = Rendered(half, 8, 8);
    EXPECT_EQ(At(h, 2, 3), 0x80800000u);
    EXPECT_EQ(At(h, 3, 3), Red100);
    EXPECT_EQ(At(h, 5, 3), 0x80800000u);
    // A sloped edge: the triangle below the diagonal of a 4 x 4 square covers each pixel on the
    // diagonal by half.
    Body slope(8, 8, 1);
    slope.Fill(Red100).Path("MLLZ", {0, 0, 4, 4, 0, 4}).End();
    const DecodedPicture s = Rendered(slope, 8, 8);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Alpha(At(s, i, i)), 128, 3) << i;
    EXPECT_EQ(Alpha(At(s, 0, 3)), 255);
    EXPECT_EQ(Alpha(At(s, 3, 0)), 0);
}

TEST(Drawing, FillRulesDecideTheHole) {
    // Two squares, one inside the other, drawn the same way round.
    for (const bool evenOdd : {false, true}) {
        Body b(8, 8, 1);
        b.Fill(Red100, evenOdd)
            .Path("MLLLZMLLLZ", {0, 0, 8, 0, 8, 8, 0, 8, 2, 2, 6, 2, 6, 6, 2, 6})
            .End();
        const DecodedPicture p = Rendered(b, 8, 8);
        EXPECT_EQ(At(p, 4, 4), evenOdd ? 0u : Red100) << evenOdd;
        EXPECT_EQ(At(p, 1, 1), Red100) << evenOdd;
    }
}

TEST(Drawing, StrokesTheirCapsJoinsAndDashes) {
    const auto line = [](int cap, std::initializer_list<double> dashes, double offset = 0) {
        Body b(8, 8, 1);
        b.Stroke(2, cap, 0, dashes, offset).Solid(Red100).Path("ML", {1, 4, 7, 4}).End();
        return Rendered(b, 8, 8);
    };
    // Butt: exactly the segment's rectangle, rows 3 and 4.
    const DecodedPicture butt = line(0, {});
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(butt, x, 3), x >= 1 && x < 7 ? Red100 : 0u) << x;
        EXPECT_EQ(At(butt, x, 4), x >= 1 && x < 7 ? Red100 : 0u) << x;
        EXPECT_EQ(At(butt, x, 2), 0u) << x;
        EXPECT_EQ(At(butt, x, 5), 0u) << x;
    }
    // Square: half the width further at each end.
    const DecodedPicture square = line(2, {});
    EXPECT_EQ(At(square, 0, 3), Red100);
    EXPECT_EQ(At(square, 7, 4), Red100);
    // Round: a quarter of a disc of radius 1 in the pixel beside each end.
    const DecodedPicture round = line(1, {});
    EXPECT_NEAR(Alpha(At(round, 0, 3)), 200, 6);
    EXPECT_NEAR(Alpha(At(round, 7, 4)), 200, 6);
    // Dashes of 2 on, 2 off from x = 1: pixels 1-2 and 5-6 on; an offset of 1 shifts them left.
    const DecodedPicture dashed = line(0, {2, 2});
    const DecodedPicture shifted = line(0, {2, 2}, 1);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(dashed, x, 3), (x >= 1 && x < 3) || (x >= 5 && x < 7) ? Red100 : 0u) << x;
        EXPECT_EQ(At(shifted, x, 3), x == 1 || x == 4 || x == 5 ? Red100 : 0u) << x;
    }

    // A right-angle corner at (6, 6): the outer corner pixel is whole for a miter, half for a
    // bevel and a quarter disc for a round join; the rest of the corner is the same for all.
    const int expected[] = {255, 200, 128};
    for (int join = 0; join < 3; ++join) {
        Body b(8, 8, 1);
        b.Stroke(2, 0, join).Solid(Red100).Path("MLL", {1, 6, 6, 6, 6, 1}).End();
        const DecodedPicture p = Rendered(b, 8, 8);
        EXPECT_NEAR(Alpha(At(p, 6, 6)), expected[join], 6) << join;
        EXPECT_EQ(At(p, 5, 5), Red100) << join;
        EXPECT_EQ(At(p, 6, 1), Red100) << join;
        EXPECT_EQ(At(p, 4, 4), 0u) << join;
    }
    // A miter beyond its limit falls back to a bevel.
    Body sharp(8, 8, 1);
    sharp.Stroke(2, 0, 0, {}, 0, 1).Solid(Red100).Path("MLL", {1, 6, 6, 6, 6, 1}).End();
    EXPECT_NEAR(Alpha(At(Rendered(sharp, 8, 8), 6, 6)), 128, 6);
    // An overlapping stroke paints once: a translucent colour stays as light where it crosses.
    Body cross(8, 8, 1);
    cross.Stroke(2, 0, 0).Solid(0x80FF0000).Path("MLLL", {0, 4, 8, 4, 8, 8, 4, 0}).End();
    const DecodedPicture c = Rendered(cross, 8, 8);
    EXPECT_EQ(At(c, 5, 3), At(c, 1, 3));
}

TEST(Drawing, PaintsGradientsClipsAndCompositesInOrder) {
    // A linear gradient across the cell, red to blue.
    Body linear(8, 8, 1);
    linear.GradientFill(false, {1, 0, 0, 1, 0, 0}, {0, 0, 8, 0}, {{0, 0xFFFF0000}, {1, 0xFF0000FF}})
        .Rect(0, 0, 8, 8)
        .End();
    const DecodedPicture l = Rendered(linear, 8, 8);
    for (int x = 0; x < 8; ++x) {
        const std::uint32_t px = At(l, x, 4);
        EXPECT_EQ(Alpha(px), 255);
        // Pixel centres at t = (x + 0.5) / 8.
        EXPECT_NEAR(Red(px), 255 * (1 - (x + 0.5) / 8), 1.5) << x;
        EXPECT_NEAR(Blue(px), 255 * (x + 0.5) / 8, 1.5) << x;
    }
    // The gradient follows its matrix: scaled by 2 it spans twice the cell, so the right edge is
    // halfway.
    Body scaled(8, 8, 1);
    scaled.GradientFill(false, {2, 0, 0, 2, 0, 0}, {0, 0, 8, 0}, {{0, 0xFFFF0000}, {1, 0xFF0000FF}})
        .Rect(0, 0, 8, 8)
        .End();
    EXPECT_NEAR(Blue(At(Rendered(scaled, 8, 8), 7, 0)), 255 * 7.5 / 16, 1.5);
    // A radial gradient: white at its centre, black at and beyond its circle.
    Body radial(8, 8, 1);
    radial
        .GradientFill(true, {1, 0, 0, 1, 0, 0}, {4, 4, 4, 4, 4}, {{0, 0xFFFFFFFF}, {1, 0xFF000000}})
        .Rect(0, 0, 8, 8)
        .End();
    const DecodedPicture r = Rendered(radial, 8, 8);
    EXPECT_GT(Red(At(r, 4, 4)), 200);
    EXPECT_EQ(At(r, 0, 0), 0xFF000000u);
    EXPECT_GT(Red(At(r, 4, 4)), Red(At(r, 5, 5)));

    // A clip keeps the left half; after its end, records draw everywhere again.
    Body clip(8, 8, 1);
    clip.U8(3)
        .Rect(0, 0, 4, 8)
        .Fill(Red100)
        .Rect(0, 0, 8, 4)
        .U8(4)
        .Fill(0xFF0000FF)
        .Rect(0, 6, 8, 2)
        .End();
    const DecodedPicture c = Rendered(clip, 8, 8);
    EXPECT_EQ(At(c, 1, 1), Red100);
    EXPECT_EQ(At(c, 6, 1), 0u);
    EXPECT_EQ(At(c, 6, 7), 0xFF0000FFu);

    // Later records over earlier ones: half-transparent blue over red.
    Body over(8, 8, 1);
    over.Fill(Red100).Rect(0, 0, 8, 8).Fill(0x800000FF).Rect(0, 0, 8, 8).End();
    EXPECT_EQ(At(Rendered(over, 8, 8), 3, 3), 0xFF7F0080u);

    // Cells side by side, each drawn at the cell size asked for.
    Body strip(4, 4, 2);
    strip.Fill(Red100).Rect(0, 0, 4, 4).End().Fill(0xFF0000FF).Rect(0, 0, 2, 4).End();
    const DecodedPicture s = Rendered(strip, 8, 8);
    ASSERT_EQ(s.Width, 16);
    ASSERT_EQ(s.Height, 8);
    EXPECT_EQ(At(s, 7, 7), Red100);
    EXPECT_EQ(At(s, 11, 0), 0xFF0000FFu);
    EXPECT_EQ(At(s, 12, 0), 0u);
}

// The shipped drawings against what rsvg-convert draws of the same SVGs at 150, 200 and 300 %:
// another rasteriser, so the two differ by a shade at edges, and no more.
TEST(Drawing, ShippedDrawingsMatchTheReferencePictures) {
    const struct {
        const char* drawing;
        const char* reference;  // the picture's stem; _150, _200, _300 follow
        int cellWidth, cellHeight;
        double mean;  // the backdrop's references have 256 colours, dithered: a shade off anyway
    } cases[] = {
        {"app/res/utility_icons.drawing", "app/res/utility_icons", 32, 32, 1.0},
        {"app/res/category_icons.drawing", "app/res/category_icons", 32, 32, 1.0},
        {"app/res/main_logo.drawing", "app/res/main_logo", 64, 64, 1.0},
        {"app/res/info.drawing", "app/res/info", 32, 32, 1.0},
        {"app/res/run.drawing", "app/res/run", 32, 32, 1.0},
        {"app/res/close.drawing", "app/res/close", 32, 32, 1.0},
        {"app/res/left_background.drawing", "app/res/left_background", 250, 300, 2.5},
    };
    for (const auto& c : cases) {
        const std::string bytes = ReadFile(c.drawing);
        const Drawing drawing = Drawing::Parse(bytes.data(), bytes.size());
        ASSERT_FALSE(drawing.Empty()) << c.drawing;
        EXPECT_EQ(drawing.CellWidth(), c.cellWidth) << c.drawing;
        EXPECT_EQ(drawing.CellHeight(), c.cellHeight) << c.drawing;
        for (const int scale : {150, 200, 300}) {
            const std::string file =
                std::string(c.reference) + "_" + std::to_string(scale) + ".png";
            SCOPED_TRACE(file);
            const std::string png = ReadFile(file);
            const DecodedPicture expected = controls::DecodePicture(png.data(), png.size());
            ASSERT_FALSE(expected.Empty());
            const int w = (c.cellWidth * scale + 50) / 100, h = (c.cellHeight * scale + 50) / 100;
            const DecodedPicture got = drawing.Render(w, h);
            ASSERT_EQ(got.Width, expected.Width);
            ASSERT_EQ(got.Height, expected.Height);
            // Each cell on its own, so that one icon drawn wrong cannot hide among 79.
            double total = 0;
            std::size_t far = 0;
            for (int k = 0; k < drawing.CellCount(); ++k) {
                double cellTotal = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = k * w; x < (k + 1) * w; ++x) {
                        const std::uint32_t a = got.Pixels[std::size_t(y) * got.Width + x];
                        const std::uint32_t b = expected.Pixels[std::size_t(y) * got.Width + x];
                        int worst = 0;
                        for (int shift = 0; shift < 32; shift += 8)
                            worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) -
                                                             int((b >> shift) & 0xFF)));
                        cellTotal += worst;
                        far += worst > 48;
                    }
                EXPECT_LT(cellTotal / (w * h), 2 * c.mean) << "cell " << k;
                total += cellTotal;
            }
            EXPECT_LT(total / got.Pixels.size(), c.mean);
            EXPECT_LT(static_cast<double>(far) / got.Pixels.size(), 0.005);
        }
    }
}

Body Valid() {
    Body b(8, 8, 1);
    b.Fill(Red100)
        .Rect(2, 2, 4, 4)
        .Stroke(1, 1, 1, {1, 1})
        .Solid(Red100)
        .Path("MC", {0, 0, 2, 0, 4, 2, 4, 4})
        .End();
    return b;
}

TEST(Drawing, DamagedDataGivesNothing) {
    const std::string good = drawing_builder::File(Valid());
    ASSERT_FALSE(Drawing::Parse(good.data(), good.size()).Empty());
    // Every cut of the file, and of the body alone.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_TRUE(Drawing::Parse(good.data(), n).Empty()) << n;
    const std::string body = Valid().Bytes();
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_TRUE(Drawing::ParseBody(body.data(), n).Empty()) << n;

    std::string badSum = good;
    badSum.back() ^= 1;
    const std::string files[] = {
        "OVDX" + good.substr(4),                                    // magic
        drawing_builder::File(body, 0),                             // no body
        drawing_builder::File(body, body.size() + 1),               // declared too large
        drawing_builder::File(body, body.size() - 1),               // declared too small
        drawing_builder::File(body, controls::MaxDrawingBody + 1),  // beyond the limit
        badSum,                                                     // checksum
        good + "x",                                                 // after the stream
    };
    for (std::size_t i = 0; i < std::size(files); ++i)
        EXPECT_TRUE(Drawing::Parse(files[i].data(), files[i].size()).Empty()) << "file case " << i;

    // One record of a cell 8 x 8, ended: what follows the op, then a square path.
    const auto one = [](const std::function<void(Body&)>& record) {
        Body b(8, 8, 1);
        record(b);
        b.Rect(0, 0, 4, 4).End();
        return b;
    };
    // A fill with a linear gradient of the given matrix and stops.
    const auto linear = [&](std::initializer_list<float> matrix,
                            std::initializer_list<std::pair<float, std::uint32_t>> stops) {
        return one([&](Body& b) { b.GradientFill(false, matrix, {0, 0, 1, 0}, stops); });
    };
    const auto cell = [](const std::function<void(Body&)>& records, int cells = 1) {
        Body b(8, 8, cells);
        records(b);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    const Body bodies[] = {
        [] { Body b(8, 8, 1, 2); b.End(); return b; }(),                // version
        [] { Body b(0, 8, 1); b.End(); return b; }(),                   // no width
        Body(8, 8, 0),                                                  // no cells
        cell([](Body& b) { b.End(); }, 2),                              // a cell missing
        cell([](Body& b) { b.End().End(); }),                           // bytes after it
        cell([](Body& b) { b.U8(5); }),                                 // unknown record
        one([](Body& b) { b.U8(1).U8(2).Solid(Red100); }),              // fill rule
        cell([](Body& b) { b.Fill(Red100).Path("LLLZ", {0, 0, 4, 0, 4, 4}).End(); }),  // no move
        cell([](Body& b) { b.Fill(Red100).Path("MX", {0, 0}).End(); }),              // verb
        cell([](Body& b) { b.Fill(Red100).U16(0).End(); }),                          // no verbs
        one([](Body& b) { b.U8(1).U8(0).U8(3); }),                      // paint kind
        one([](Body& b) { b.Stroke(0, 0, 0).Solid(Red100); }),          // width
        one([](Body& b) { b.Stroke(1, 3, 0).Solid(Red100); }),          // cap
        one([](Body& b) { b.Stroke(1, 0, 3).Solid(Red100); }),          // join
        one([](Body& b) { b.Stroke(1, 0, 0, {}, 0, 0.5).Solid(Red100); }),  // miter limit
        one([](Body& b) { b.Stroke(1, 0, 0, {1}).Solid(Red100); }),     // odd dashes
        one([](Body& b) { b.Stroke(1, 0, 0, {0, 0}).Solid(Red100); }),  // dashes of nothing
        one([](Body& b) { b.Stroke(1, 0, 0, {1, -1}).Solid(Red100); }), // a negative dash
        linear({0, 0, 0, 0, 0, 0}, {{0, 0}}),                           // singular
        linear({1, 0, 0, 1, nan, 0}, {{0, 0}}),                         // not a number
        linear({1, 0, 0, 1, 0, 0}, {}),                                 // no stops
        linear({1, 0, 0, 1, 0, 0}, {{0.5f, 0}, {0.2f, 0}}),             // stops falling
        linear({1, 0, 0, 1, 0, 0}, {{1.5f, 0}}),                        // stop beyond the end
        one([](Body& b) { b.U8(3); }),                                  // clip left open
        one([](Body& b) { b.U8(3).Rect(0, 0, 4, 4).U8(3); }),           // clip in a clip
        cell([](Body& b) { b.U8(4).End(); }),                           // end of no clip
    };
    // clang-format on
    // The same helpers with nothing wrong give drawings: each case above fails for its fault.
    for (const Body& fine : {linear({1, 0, 0, 1, 0, 0}, {{0, 0}, {1, 0}}), one([](Body& b) {
                                 b.Stroke(1, 2, 2, {1, 0}).Solid(Red100);
                             }),
                             one([](Body& b) { b.U8(3).Rect(0, 0, 4, 4).U8(4).Fill(0); })}) {
        EXPECT_FALSE(Drawing::ParseBody(fine.Bytes().data(), fine.Bytes().size()).Empty());
    }
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        const std::string& bytes = bodies[i].Bytes();
        EXPECT_TRUE(Drawing::ParseBody(bytes.data(), bytes.size()).Empty()) << "body case " << i;
    }
}

TEST(Drawing, RenderRefusesSizesAndWorkBeyondItsLimits) {
    const Drawing drawing = Parsed(Valid());
    ASSERT_FALSE(drawing.Empty());
    for (const auto& size :
         {std::pair{0, 8}, {8, 0}, {-8, 8}, {controls::MaxPictureSide + 1, 8}, {4096, 4096}}) {
        EXPECT_TRUE(drawing.Render(size.first, size.second).Empty())
            << size.first << "x" << size.second;
    }
    EXPECT_FALSE(drawing.Render(1024, 1024).Empty());
    // Thousands of edges across the whole height, drawn large: far more work than any picture
    // of ours, refused instead of holding the window up.
    Body heavy(32, 32, 1);
    std::string verbs = "M";
    heavy.U8(1).U8(0).Solid(Red100).U16(20001).U8(0);
    for (int i = 0; i < 20000; ++i) heavy.U8(1);
    heavy.C(0).C(-500);
    for (int i = 0; i < 20000; ++i) heavy.C(i % 32).C(i % 2 ? 500 : -500);
    heavy.End();
    const Drawing h = Parsed(heavy);
    ASSERT_FALSE(h.Empty());
    EXPECT_TRUE(h.Render(1024, 1024).Empty());
    EXPECT_FALSE(h.Render(8, 8).Empty());
    // Dashes of the smallest length along 3,000 pixels: tens of thousands of pieces at any size.
    for (const double dash : {1.0 / 64, 1.0}) {
        Body dashed(32, 32, 1);
        dashed.Stroke(1, 0, 0, {dash, dash})
            .Solid(Red100)
            .Path("MLLL", {-500, -500, 500, -500, 500, 500, -500, 500})
            .End();
        EXPECT_EQ(Parsed(dashed).Render(8, 8).Empty(), dash < 1) << dash;
    }
}

}  // namespace
