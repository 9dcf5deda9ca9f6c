#include "controls/drawing/outline.h"

#include <algorithm>
#include <cmath>

namespace controls::raster {

namespace {

// ---- geometry ----------------------------------------------------------------------------------

struct Polyline {
    std::vector<Point> Points;
    // Per point: true where it lies inside a flattened curve, where the path has no corner.
    std::vector<bool> Smooth;
    bool Closed = false;
};

constexpr double Pi = 3.14159265358979323846;

// Curves become lines no further than this from the curve, in device pixels.
constexpr double Tolerance = 0.03;
// Enough for any curve that fits a picture of MaxPictureSide; a longer one is not drawn finer.
constexpr int MaxCurvePieces = 256;
// Dashes of one subpath: ours have a dozen.
constexpr std::size_t MaxDashes = 1u << 16;

void AddPoint(Polyline& line, Point p, bool smooth) {
    if (!line.Points.empty()) {
        const Point& q = line.Points.back();
        if (q.X == p.X && q.Y == p.Y) return;
    }
    line.Points.push_back(p);
    line.Smooth.push_back(smooth);
}

struct Vec {
    double X, Y;
};

// sqrt, linked into the program, rather than std::hypot, one more import from msvcrt.dll; no
// drawing comes near the sizes where the squares would overflow.
double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Whether two directions continue each other: a curve's pieces meet so, and where the path has
// no corner its stroke must not get one. Coordinates stored to 1/64 of a pixel bend a short
// curve's tangents by up to a degree or so; a corner that small is not seen either way.
bool Continues(Vec a, Vec b) {
    const double la = Length(a.X, a.Y), lb = Length(b.X, b.Y);
    if (la == 0 || lb == 0) return false;
    return a.X * b.X + a.Y * b.Y > 0 && std::fabs(a.X * b.Y - a.Y * b.X) <= 0.05 * la * lb;
}

Vec Between(Point a, Point b) {
    return {b.X - a.X, b.Y - a.Y};
}

// How many lines a cubic becomes so that none strays more than Tolerance from it: the second
// differences bound how far a chord strays from the curve.
int CurvePieces(Point p0, Point p1, Point p2, Point p3) {
    const double ddx =
        std::max(std::fabs(p0.X - 2 * p1.X + p2.X), std::fabs(p1.X - 2 * p2.X + p3.X));
    const double ddy =
        std::max(std::fabs(p0.Y - 2 * p1.Y + p2.Y), std::fabs(p1.Y - 2 * p2.Y + p3.Y));
    const double dd = std::sqrt(ddx * ddx + ddy * ddy);
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / Tolerance))), 1,
                      MaxCurvePieces);
}

// A path's verbs one by one into polylines in device pixels, one per subpath, each point marked
// smooth where the path has no corner.
class Flattener {
public:
    Flattener(double sx, double sy, std::vector<Polyline>& out) : sx_(sx), sy_(sy), out_(out) {}

    void Move(Point to) {
        start_ = current_ = Device(to);
        Begin(current_);
    }

    void Line(Point to) {
        if (!open_) Begin(start_);
        const Point end = Device(to);
        Segment(Between(current_, end), Between(current_, end));
        current_ = end;
        AddPoint(out_.back(), current_, false);
    }

    // The curve from the current point through the three points p; the lines it became.
    int Cubic(const Point* p) {
        if (!open_) Begin(start_);
        const Point p0 = current_, p1 = Device(p[0]), p2 = Device(p[1]), p3 = Device(p[2]);
        const auto nonzero = [](Vec a, Vec b, Vec c) {
            return (a.X || a.Y) ? a : (b.X || b.Y) ? b : c;
        };
        Segment(nonzero(Between(p0, p1), Between(p0, p2), Between(p0, p3)),
                nonzero(Between(p2, p3), Between(p1, p3), Between(p0, p3)));
        const int pieces = CurvePieces(p0, p1, p2, p3);
        for (int i = 1; i <= pieces; ++i) {
            const double t = static_cast<double>(i) / pieces, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            AddPoint(out_.back(),
                     {a * p0.X + b * p1.X + c * p2.X + d * p3.X,
                      a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y},
                     i < pieces);
        }
        current_ = p3;
        return pieces;
    }

    void Close() {
        if (open_) {
            Segment(Between(current_, start_), Between(current_, start_));
            Polyline& line = out_.back();
            if (line.Points.size() > 1 && line.Points.back().X == line.Points.front().X &&
                line.Points.back().Y == line.Points.front().Y) {
                line.Points.pop_back();
                line.Smooth.pop_back();
            }
            if (Continues(last_, first_)) line.Smooth.front() = true;
            line.Closed = true;
        }
        open_ = false;
        current_ = start_;
    }

private:
    Point Device(Point p) const { return Point{p.X * sx_, p.Y * sy_}; }

    void Begin(Point p) {
        out_.emplace_back();
        AddPoint(out_.back(), p, false);
        open_ = true;
        first_ = last_ = Vec{0, 0};
    }

    // A segment leaving the current point in direction in and arriving in direction out.
    void Segment(Vec in, Vec out) {
        if (in.X == 0 && in.Y == 0) return;
        if (first_.X == 0 && first_.Y == 0) first_ = in;
        if (Continues(last_, in)) out_.back().Smooth.back() = true;
        last_ = out;
    }

    double sx_, sy_;
    std::vector<Polyline>& out_;
    Point start_{}, current_{};
    bool open_ = false;
    // The direction the path leaves its subpath's start in, and the one it arrived in last.
    Vec first_{0, 0}, last_{0, 0};
};

// The path in device pixels as polylines, one per subpath; false when it would be larger than
// maxPoints.
bool Flatten(const Drawing::Path& path, double sx, double sy, std::size_t maxPoints,
             std::vector<Polyline>& out) {
    Flattener flattener(sx, sy, out);
    std::size_t at = 0, total = 0;
    for (Drawing::Verb verb : path.Verbs) {
        switch (verb) {
            case Drawing::Verb::Move:
                flattener.Move(path.Points[at++]);
                break;
            case Drawing::Verb::Line:
                flattener.Line(path.Points[at++]);
                break;
            case Drawing::Verb::Cubic:
                total += flattener.Cubic(&path.Points[at]);
                at += 3;
                break;
            case Drawing::Verb::Close:
                flattener.Close();
                break;
        }
        if (++total > maxPoints) return false;
    }
    return true;
}

// ---- strokes -----------------------------------------------------------------------------------

Vec Direction(Point a, Point b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, length = Length(dx, dy);
    return {dx / length, dy / length};
}

// A stroke as the outline of its offset lines, filled nonzero: one side forward, the other back,
// joins on the outer side of each corner and the inner sides meeting at the corner itself. It is
// the way the pictures' own rasteriser strokes, so a stroke wider than its curve is drawn as
// theirs (with the hole it leaves), and it needs a third of the edges of a union of pieces.
class Stroker {
public:
    Stroker(Outline& outline, double halfWidth, int cap, int join, double miterLimit)
        : outline_(outline), h_(halfWidth), cap_(cap), join_(join), miterLimit_(miterLimit) {}

    void Stroke(const Polyline& line) {
        const std::vector<Point>& p = line.Points;
        if (p.empty()) return;
        if (p.size() == 1) {
            // A lone point: only round and square caps show it.
            if (line.Closed || cap_ == 0) return;
            contour_.clear();
            if (cap_ == 1) {
                Add(p[0].X + h_, p[0].Y);
                Arc(p[0], 0, -2 * Pi);
            } else {
                Cap(p[0], {0, -1}, {1, 0});
                Cap(p[0], {0, 1}, {-1, 0});
            }
            outline_.Polygon(contour_.data(), contour_.size());
            return;
        }
        reversed_ = line;
        std::reverse(reversed_.Points.begin(), reversed_.Points.end());
        std::reverse(reversed_.Smooth.begin(), reversed_.Smooth.end());
        if (line.Closed && p.size() > 2) {
            for (const Polyline* side : {&line, static_cast<const Polyline*>(&reversed_)}) {
                contour_.clear();
                Side(*side, true);
                outline_.Polygon(contour_.data(), contour_.size());
            }
            return;
        }
        contour_.clear();
        Side(line, false);
        const std::size_t n = p.size();
        const Vec last = Direction(p[n - 2], p[n - 1]), first = Direction(p[1], p[0]);
        Cap(p[n - 1], {-last.Y, last.X}, last);
        Side(reversed_, false);
        Cap(p[0], {-first.Y, first.X}, first);
        outline_.Polygon(contour_.data(), contour_.size());
    }

private:
    void Add(double x, double y) { contour_.push_back({x, y}); }

    // The offset line on the left of the polyline (its normal (-dy, dx)), corners joined.
    void Side(const Polyline& line, bool closed) {
        const std::vector<Point>& p = line.Points;
        const std::size_t n = p.size();
        const std::size_t segments = closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const Point a = p[i], b = p[(i + 1) % n];
            const Vec d = Direction(a, b);
            if (i > 0 || closed) {
                const Vec before = Direction(p[(i + n - 1) % n], a);
                Join(a, before, d, line.Smooth[i]);
            }
            Add(a.X - d.Y * h_, a.Y + d.X * h_);
            Add(b.X - d.Y * h_, b.Y + d.X * h_);
        }
    }

    // From the offset of the incoming segment (already added) to that of the outgoing one.
    void Join(Point v, Vec d1, Vec d2, bool smooth) {
        const double cross = d1.X * d2.Y - d1.Y * d2.X, dot = d1.X * d2.X + d1.Y * d2.Y;
        // A curve's own bend joins its offsets straight on either side, as a curve's offset
        // would run; a stroke wider than the curve then inverts on the inside, as theirs does.
        if ((std::fabs(cross) < 1e-12 && dot > 0) || smooth) return;
        if (cross > 0) {
            // The inner side: through the corner, so that the two offsets' overlap stays filled.
            Add(v.X, v.Y);
            return;
        }
        if (join_ == 1) {
            const double from = std::atan2(d1.X, -d1.Y);
            double sweep = std::atan2(d2.X, -d2.Y) - from;
            // Outer side of a left-hand offset: the arc turns clockwise in these coordinates.
            while (sweep > 0) sweep -= 2 * Pi;
            while (sweep <= -2 * Pi) sweep += 2 * Pi;
            Arc(v, from, sweep);
            return;
        }
        if (join_ == 0) {
            // Normals n1, n2: the tip lies at h (n1 + n2) / (1 + n1.n2), 1 / cos of half the
            // angle between them times h away.
            const double k = 1 + dot;
            if (k > 1e-12 && std::sqrt(2 / k) <= miterLimit_) {
                Add(v.X + h_ * (-d1.Y - d2.Y) / k, v.Y + h_ * (d1.X + d2.X) / k);
                return;
            }
        }
        // A bevel: the two offsets joined straight.
    }

    // The end of a side at p, going on along d, from its left offset (normal n) to its right.
    void Cap(Point p, Vec n, Vec d) {
        if (cap_ == 1) {
            Arc(p, std::atan2(n.Y, n.X), -Pi);
        } else if (cap_ == 2) {
            Add(p.X + (n.X + d.X) * h_, p.Y + (n.Y + d.Y) * h_);
            Add(p.X + (d.X - n.X) * h_, p.Y + (d.Y - n.Y) * h_);
        }
    }

    // The points strictly inside an arc of radius h around c.
    void Arc(Point c, double from, double sweep) {
        // Twice the angle whose chord strays Tolerance from the arc; its acos by atan2, which
        // is linked into the program, where acos would be one more import from msvcrt.dll.
        const double cosine = std::max(-1.0, 1 - Tolerance / h_);
        const double step = 2 * std::atan2(std::sqrt(1 - cosine * cosine), cosine);
        const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 2, 256);
        for (int i = 1; i < pieces; ++i) {
            const double a = from + sweep * i / pieces;
            Add(c.X + h_ * std::cos(a), c.Y + h_ * std::sin(a));
        }
    }

    Outline& outline_;
    double h_;
    int cap_, join_;
    double miterLimit_;
    Polyline reversed_;
    std::vector<Point> contour_;
};

// The dashes of a polyline: the pieces that are on, each an open polyline; false when there
// would be more than maxPieces.
bool Dashed(const Polyline& line, const std::vector<double>& dashes, double offset,
            std::size_t maxPieces, std::vector<Polyline>& out) {
    out.clear();
    double total = 0;
    for (double d : dashes) total += d;
    // Where the offset puts the start: inside which dash, and how much of it is left.
    double phase = std::fmod(offset, total);
    if (phase < 0) phase += total;
    if (!(phase < total)) phase = 0;
    std::size_t index = 0;
    while (phase >= dashes[index]) {
        phase -= dashes[index];
        index = (index + 1) % dashes.size();
    }
    double left = dashes[index] - phase;
    bool on = index % 2 == 0;
    const std::vector<Point>& p = line.Points;
    const std::size_t n = p.size();
    const std::size_t segments = line.Closed ? n : n - 1;
    if (on) {
        out.emplace_back();
        AddPoint(out.back(), p[0], false);
    }
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = p[i], b = p[(i + 1) % n];
        const double length = Length(b.X - a.X, b.Y - a.Y);
        double at = 0;
        while (length - at > left) {
            at += left;
            const double t = at / length;
            const Point cut{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
            if (on) {
                AddPoint(out.back(), cut, false);
            } else {
                if (out.size() >= maxPieces) return false;
                out.emplace_back();
                AddPoint(out.back(), cut, false);
            }
            on = !on;
            index = (index + 1) % dashes.size();
            left = dashes[index];
        }
        left -= length - at;
        if (on) AddPoint(out.back(), b, line.Smooth[(i + 1) % n]);
    }
    return true;
}

}  // namespace

bool RecordOutline(const Drawing::Record& record, double sx, double sy, double scale,
                   std::size_t edgeBudget, Outline& outline) {
    std::vector<Polyline> lines, pieces;
    if (!Flatten(record.Shape, sx, sy, edgeBudget, lines)) return false;
    if (record.Kind != Drawing::Op::Stroke) {
        for (const Polyline& line : lines) outline.Polygon(line.Points.data(), line.Points.size());
        return !outline.Overflowed();
    }
    Stroker stroker(outline, record.Width * scale / 2, record.Cap, record.Join, record.MiterLimit);
    for (const Polyline& line : lines) {
        if (record.Dashes.empty()) {
            stroker.Stroke(line);
            continue;
        }
        std::vector<double> dashes(record.Dashes);
        for (double& d : dashes) d *= scale;
        if (!Dashed(line, dashes, record.DashOffset * scale, MaxDashes, pieces)) return false;
        for (const Polyline& piece : pieces) stroker.Stroke(piece);
        if (outline.Overflowed()) return false;
    }
    return !outline.Overflowed();
}

}  // namespace controls::raster
