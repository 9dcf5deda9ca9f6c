// Pictures kept as vector drawings (drawing.py in this folder compiles them, README.md has their
// format) and drawn at whatever pixel size the display scale asks for: crisp at every scale, and
// a fraction of the bytes of a bitmap for each scale. Pure C++, so that a damaged drawing is
// tested and fuzzed natively.
#pragma once

#include "controls/picture_decode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace controls {

// A drawing's body is at most this large once inflated; ours are a few tens of kilobytes.
constexpr std::size_t MaxDrawingBody = 1u << 20;

class Drawing {
public:
    // An empty drawing when the data is not one, is damaged, or breaks any of its rules.
    static Drawing Parse(const void* data, std::size_t size);
    // The body alone, already inflated: what the fuzzer feeds, past the checksum it cannot forge.
    static Drawing ParseBody(const void* data, std::size_t size);

    bool Empty() const { return cells_.empty(); }
    // One cell's size in design pixels (at 100 %), and the number of cells laid left to right.
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }

    // Every cell drawn at cellWidth x cellHeight pixels, side by side, in premultiplied pixels.
    // Empty when a size is not positive, the picture would exceed MaxPicturePixels, or a cell
    // would cost more work than any real drawing does.
    DecodedPicture Render(int cellWidth, int cellHeight) const;
    // One cell alone at that size; empty as above, or for an index outside the drawing.
    DecodedPicture RenderCell(int index, int cellWidth, int cellHeight) const;

    struct Point {
        double X = 0, Y = 0;
    };
    struct Stop {
        double Offset = 0;
        std::uint32_t Color = 0;  // 0xAARRGGBB, straight alpha
    };
    enum class PaintKind : std::uint8_t { Solid, Linear, Radial };
    struct Paint {
        PaintKind Kind = PaintKind::Solid;
        std::uint32_t Color = 0;
        double Inverse[6] = {1, 0, 0, 1, 0, 0};  // design pixels to gradient space
        double Params[5] = {};                   // x1 y1 x2 y2, or cx cy r fx fy
        std::vector<Stop> Stops;
    };
    enum class Verb : std::uint8_t { Move, Line, Cubic, Close };
    struct Path {
        std::vector<Verb> Verbs;
        std::vector<Point> Points;  // design pixels of the cell
    };
    enum class Op : std::uint8_t { End, Fill, Stroke, Clip, ClipEnd };
    struct Record {
        Op Kind = Op::End;
        bool EvenOdd = false;
        double Width = 0, MiterLimit = 4, DashOffset = 0;
        std::uint8_t Cap = 0, Join = 0;  // butt, round, square; miter, round, bevel
        std::vector<double> Dashes;
        Paint Fill;
        Path Shape;
    };

private:
    int cellWidth_ = 0, cellHeight_ = 0;
    std::vector<std::vector<Record>> cells_;
};

}  // namespace controls
