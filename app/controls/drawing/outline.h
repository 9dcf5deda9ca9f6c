// A record's shape as the edges of the outline that covers it, in device pixels: curves
// flattened, a stroke turned into the outline of its offset lines (dashed first), a fill's path
// closed as it is. The first half of drawing a record; raster.h covers and paints the outline.
#pragma once

#include "controls/drawing/drawing.h"

#include <cstddef>
#include <vector>

namespace controls::raster {

using Point = Drawing::Point;

struct Edge {
    double X0, Y0, X1, Y1;  // Y0 < Y1
    int Direction;          // +1 downwards in the outline, -1 upwards
};

// The edges of the outline a record covers, at most maxEdges of them: one more only marks it
// overflowed, which fails the record.
class Outline {
public:
    explicit Outline(std::size_t maxEdges) : maxEdges_(maxEdges) {}

    // A closed polygon, its edges in the direction it runs.
    void Polygon(const Point* p, std::size_t n) {
        if (n < 3) return;
        for (std::size_t i = 0; i < n; ++i) Add(p[i], p[(i + 1) % n]);
    }

    bool Overflowed() const { return overflowed_; }
    std::vector<Edge>& Edges() { return edges_; }

private:
    void Add(Point a, Point b) {
        if (a.Y == b.Y) return;
        if (edges_.size() >= maxEdges_) {
            overflowed_ = true;
            return;
        }
        if (a.Y < b.Y)
            edges_.push_back({a.X, a.Y, b.X, b.Y, 1});
        else
            edges_.push_back({b.X, b.Y, a.X, a.Y, -1});
    }

    std::vector<Edge> edges_;
    std::size_t maxEdges_;
    bool overflowed_ = false;
};

// The edges of a record's shape at sx, sy device pixels per design pixel (a stroke's width and
// dashes at scale, their geometric mean) added to outline; false when there would be more than
// edgeBudget points or edges, or more dashes than any real drawing has.
bool RecordOutline(const Drawing::Record& record, double sx, double sy, double scale,
                   std::size_t edgeBudget, Outline& outline);

}  // namespace controls::raster
