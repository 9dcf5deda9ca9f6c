#include "controls/drawing/drawing.h"

#include "controls/stb_image_config.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace controls {

namespace {

// ---- reading -----------------------------------------------------------------------------------

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == size_; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Take(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
    // A coordinate: 1/64 of a design pixel.
    double Coordinate() { return static_cast<std::int16_t>(U16()) / 64.0; }
    double F32() {
        const std::uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) ok_ = false;
        return value;
    }

private:
    std::uint64_t Take(int bytes) {
        if (!ok_ || size_ - at_ < static_cast<std::size_t>(bytes)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t(data_[at_ + i]) << (8 * i);
        at_ += bytes;
        return value;
    }

    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
    bool ok_ = true;
};

bool ReadPath(Reader& in, Drawing::Path& path) {
    const int verbs = in.U16();
    if (!in.Ok() || verbs == 0) return false;
    path.Verbs.reserve(verbs);
    std::size_t points = 0;
    for (int i = 0; i < verbs; ++i) {
        const std::uint8_t verb = in.U8();
        if (verb > 3 || (i == 0 && verb != 0)) return false;
        path.Verbs.push_back(static_cast<Drawing::Verb>(verb));
        points += verb == 2 ? 3 : verb == 3 ? 0 : 1;
    }
    path.Points.resize(points);
    for (Drawing::Point& p : path.Points) {
        p.X = in.Coordinate();
        p.Y = in.Coordinate();
    }
    return in.Ok();
}

bool ReadPaint(Reader& in, Drawing::Paint& paint) {
    const std::uint8_t kind = in.U8();
    if (kind > 2) return false;
    paint.Kind = static_cast<Drawing::PaintKind>(kind);
    if (paint.Kind == Drawing::PaintKind::Solid) {
        paint.Color = in.U32();
        return in.Ok();
    }
    double m[6];
    for (double& v : m) v = in.F32();
    const int params = paint.Kind == Drawing::PaintKind::Linear ? 4 : 5;
    for (int i = 0; i < params; ++i) paint.Params[i] = in.F32();
    const int stops = in.U8();
    if (!in.Ok() || stops < 1 || stops > 32) return false;
    for (int i = 0; i < stops; ++i) {
        Drawing::Stop stop;
        stop.Offset = in.F32();
        stop.Color = in.U32();
        if (!in.Ok() || stop.Offset < 0 || stop.Offset > 1 ||
            (!paint.Stops.empty() && stop.Offset < paint.Stops.back().Offset))
            return false;
        paint.Stops.push_back(stop);
    }
    // Gradient space to design pixels, inverted once: every pixel asks the other way round.
    const double det = m[0] * m[3] - m[1] * m[2];
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    const double* a = m;
    double* inv = paint.Inverse;
    inv[0] = a[3] / det;
    inv[1] = -a[1] / det;
    inv[2] = -a[2] / det;
    inv[3] = a[0] / det;
    inv[4] = -(inv[0] * a[4] + inv[2] * a[5]);
    inv[5] = -(inv[1] * a[4] + inv[3] * a[5]);
    for (double v : paint.Inverse)
        if (!std::isfinite(v)) return false;
    return true;
}

bool ReadRecord(Reader& in, Drawing::Record& record, bool& clipped) {
    const std::uint8_t op = in.U8();
    if (!in.Ok() || op > 4) return false;
    record.Kind = static_cast<Drawing::Op>(op);
    switch (record.Kind) {
        case Drawing::Op::End:
            return !clipped;
        case Drawing::Op::ClipEnd:
            if (!clipped) return false;
            clipped = false;
            return true;
        case Drawing::Op::Clip:
            if (clipped) return false;
            clipped = true;
            return ReadPath(in, record.Shape);
        case Drawing::Op::Fill: {
            const std::uint8_t rule = in.U8();
            if (rule > 1) return false;
            record.EvenOdd = rule == 1;
            return ReadPaint(in, record.Fill) && ReadPath(in, record.Shape);
        }
        case Drawing::Op::Stroke: {
            record.Width = in.Coordinate();
            record.Cap = in.U8();
            record.Join = in.U8();
            record.MiterLimit = in.Coordinate();
            const int dashes = in.U8();
            if (!in.Ok() || record.Width <= 0 || record.Cap > 2 || record.Join > 2 ||
                record.MiterLimit < 1 || dashes > 16 || dashes % 2)
                return false;
            double total = 0;
            for (int i = 0; i < dashes; ++i) {
                const double dash = in.Coordinate();
                if (dash < 0) return false;
                total += dash;
                record.Dashes.push_back(dash);
            }
            if (dashes && total <= 0) return false;
            record.DashOffset = in.Coordinate();
            return ReadPaint(in, record.Fill) && ReadPath(in, record.Shape);
        }
    }
    return false;
}

// ---- geometry ----------------------------------------------------------------------------------

using Point = Drawing::Point;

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

// ---- coverage ----------------------------------------------------------------------------------

struct Edge {
    double X0, Y0, X1, Y1;  // Y0 < Y1
    int Direction;          // +1 downwards in the outline, -1 upwards
};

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

// Sub-scanlines per pixel row; across a row coverage is exact.
constexpr int SubRows = 16;

struct Box {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // the pixels [X0, X1) x [Y0, Y1)
};

// An edge crossing the current sub-scanline.
struct Active {
    double X, Step, Y1;
    int Direction;
};

// What a cell's records reuse, so that each record costs only the pixels it covers.
struct Scratch {
    std::vector<float> Coverage;  // width x height, zero outside the last record's box
    std::vector<float> Row;       // width + 2, zero between rows
    std::vector<Active> Edges;
};

// The pixels the edges can touch, into box (all but its top), and the crossings of an edge with
// a sub-scanline they make, taken from budget; false when there are not enough.
bool Bound(const std::vector<Edge>& edges, int width, int height, long long& budget, Box& box) {
    long long work = 0;
    double left = edges.front().X0, right = left, bottomMost = edges.front().Y1;
    for (const Edge& e : edges) {
        const double top = std::max(e.Y0, 0.0), bottom = std::min(e.Y1, double(height));
        if (bottom > top) work += static_cast<long long>((bottom - top) * SubRows) + 1;
        if (work > budget) return false;
        left = std::min({left, e.X0, e.X1});
        right = std::max({right, e.X0, e.X1});
        bottomMost = std::max(bottomMost, e.Y1);
    }
    budget -= work;
    // Whatever lies left of the cell still decides the winding inside it, so only the pixels
    // are bounded, never the edges.
    box.X0 = static_cast<int>(std::clamp(std::floor(left), 0.0, double(width)));
    box.X1 = static_cast<int>(std::clamp(std::ceil(right) + 1, 0.0, double(width)));
    box.Y1 = static_cast<int>(std::clamp(std::ceil(bottomMost), 0.0, double(height)));
    return true;
}

// The span from a to b of one sub-scanline, added to a difference row: each pixel's coverage is
// the sum of the entries up to it.
void AddSpan(std::vector<float>& row, double a, double b, int width) {
    const float weight = 1.0f / SubRows;
    a = std::clamp(a, 0.0, double(width));
    b = std::clamp(b, 0.0, double(width));
    if (b <= a) return;
    const int ia = static_cast<int>(a), ib = static_cast<int>(b);
    if (ia == ib) {
        const float c = static_cast<float>(b - a) * weight;
        row[ia] += c;
        row[ia + 1] -= c;
        return;
    }
    const float left = static_cast<float>(ia + 1 - a) * weight;
    row[ia] += left;
    row[ia + 1] += weight - left;
    const float right = static_cast<float>(b - ib) * weight;
    row[ib] += right - weight;
    row[ib + 1] -= right;
}

// The active edges moved on to the sub-scanline at sy: those that end above it dropped, those
// that start above it (from edges[next] on, sorted by their tops) added.
void Advance(const std::vector<Edge>& edges, std::size_t& next, double sy,
             std::vector<Active>& active) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        if (active[i].Y1 <= sy) continue;
        active[i].X += active[i].Step;
        active[kept++] = active[i];
    }
    active.resize(kept);
    for (; next < edges.size() && edges[next].Y0 <= sy; ++next) {
        const Edge& e = edges[next];
        if (e.Y1 <= sy) continue;
        const double slope = (e.X1 - e.X0) / (e.Y1 - e.Y0);
        active.push_back({e.X0 + (sy - e.Y0) * slope, slope / SubRows, e.Y1, e.Direction});
    }
}

// The active edges in order of where they cross the sub-scanline. From one sub-scanline to the
// next they move a little and seldom pass each other, so an insertion sort has almost nothing
// to do; edges that pass each other by the thousand (a damaged drawing) sort in full.
void SortActive(std::vector<Active>& active) {
    std::size_t moves = 0;
    const std::size_t most = 8 * active.size() + 64;
    for (std::size_t i = 1; i < active.size() && moves <= most; ++i) {
        const Active moving = active[i];
        std::size_t j = i;
        for (; j > 0 && active[j - 1].X > moving.X; --j, ++moves) active[j] = active[j - 1];
        active[j] = moving;
    }
    if (moves > most)
        std::sort(active.begin(), active.end(),
                  [](const Active& a, const Active& b) { return a.X < b.X; });
}

// The spans of a sub-scanline inside the outline, under the fill rule, from its sorted edges.
void AddSpans(const std::vector<Active>& active, bool evenOdd, int width, std::vector<float>& row) {
    int winding = 0;
    double from = 0;
    for (const Active& c : active) {
        const bool wasInside = evenOdd ? (winding & 1) != 0 : winding != 0;
        winding += c.Direction;
        const bool inside = evenOdd ? (winding & 1) != 0 : winding != 0;
        if (!wasInside && inside) from = c.X;
        if (wasInside && !inside) AddSpan(row, from, c.X, width);
    }
}

// A pixel row's coverage inside box, summed from its difference row, which is left zero.
void SumRow(std::vector<float>& row, const Box& box, float* out) {
    float sum = 0;
    for (int x = 0; x < box.X0; ++x) sum += row[x];
    for (int x = box.X0; x < box.X1; ++x) {
        sum += row[x];
        out[x] = std::clamp(sum, 0.0f, 1.0f);
    }
    std::fill(row.begin(), row.end(), 0.0f);
}

// Coverage (0..1) of every pixel of a width x height cell by the outline, under the fill rule,
// into scratch.Coverage inside box only: everything outside it must be, and stays, zero. Takes
// its crossings of an edge with a sub-scanline from budget; false when there are not enough.
bool Coverage(std::vector<Edge>& edges, bool evenOdd, int width, int height, long long& budget,
              Scratch& scratch, Box& box) {
    box = Box{};
    if (edges.empty()) return true;
    if (!Bound(edges, width, height, budget, box)) return false;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y0 < b.Y0; });
    // The edges crossing the current sub-scanline, in order of where they cross it.
    std::vector<Active>& active = scratch.Edges;
    active.clear();
    std::size_t next = 0;
    const double firstY = std::clamp(std::floor(edges.front().Y0), 0.0, double(height));
    box.Y0 = static_cast<int>(firstY);
    for (int y = box.Y0; y < box.Y1; ++y) {
        bool any = false;
        for (int s = 0; s < SubRows; ++s) {
            const double sy = y + (s + 0.5) / SubRows;
            Advance(edges, next, sy, active);
            if (active.empty()) continue;
            any = true;
            SortActive(active);
            AddSpans(active, evenOdd, width, scratch.Row);
        }
        if (any) SumRow(scratch.Row, box, &scratch.Coverage[std::size_t(y) * width]);
        if (next == edges.size() && active.empty()) break;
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

// ---- paint -------------------------------------------------------------------------------------

struct Color {
    float R, G, B, A;  // premultiplied, 0..1
};

Color Premultiply(std::uint32_t argb) {
    const float a = ((argb >> 24) & 0xFF) / 255.0f;
    return {((argb >> 16) & 0xFF) / 255.0f * a, ((argb >> 8) & 0xFF) / 255.0f * a,
            (argb & 0xFF) / 255.0f * a, a};
}

Color StopColor(const std::vector<Drawing::Stop>& stops, double t) {
    if (t <= stops.front().Offset) return Premultiply(stops.front().Color);
    if (t >= stops.back().Offset) return Premultiply(stops.back().Color);
    std::size_t i = 1;
    while (stops[i].Offset < t) ++i;
    const Drawing::Stop& a = stops[i - 1];
    const Drawing::Stop& b = stops[i];
    const double span = b.Offset - a.Offset;
    const float f = span > 0 ? static_cast<float>((t - a.Offset) / span) : 1.0f;
    // Straight colours mix, as SVG has it; the mix is then multiplied by its alpha.
    const auto channel = [f](std::uint32_t x, std::uint32_t y, int shift) {
        return (((x >> shift) & 0xFF) * (1 - f) + ((y >> shift) & 0xFF) * f) / 255.0f;
    };
    const float alpha = channel(a.Color, b.Color, 24);
    return {channel(a.Color, b.Color, 16) * alpha, channel(a.Color, b.Color, 8) * alpha,
            channel(a.Color, b.Color, 0) * alpha, alpha};
}

// A gradient's parameter at points of gradient space, its constants worked out once.
class GradientParameter {
public:
    explicit GradientParameter(const Drawing::Paint& paint)
        : linear_(paint.Kind == Drawing::PaintKind::Linear) {
        const double* p = paint.Params;
        if (linear_) {
            const double dx = p[2] - p[0], dy = p[3] - p[1], length = dx * dx + dy * dy;
            // A gradient of no length paints its last colour, as one of no radius does.
            if (length <= 0) return;
            ux_ = dx / length;
            uy_ = dy / length;
            u0_ = -(p[0] * dx + p[1] * dy) / length;
            return;
        }
        radius_ = p[2];
        fx_ = p[3];
        fy_ = p[4];
        cdx_ = p[0] - fx_;
        cdy_ = p[1] - fy_;
        a_ = cdx_ * cdx_ + cdy_ * cdy_ - radius_ * radius_;
    }

    double At(double gx, double gy) const {
        if (linear_) return gx * ux_ + gy * uy_ + u0_;
        // The circle through the point among those from the focus (radius 0) to the outer one.
        if (radius_ <= 0) return 1;
        const double qx = gx - fx_, qy = gy - fy_;
        const double b = qx * cdx_ + qy * cdy_, c = qx * qx + qy * qy;
        if (std::fabs(a_) < 1e-12) return b > 0 ? c / (2 * b) : 1;
        const double disc = b * b - a_ * c;
        if (disc < 0) return 1;
        return (b - std::sqrt(disc)) / a_;
    }

private:
    bool linear_;
    double ux_ = 0, uy_ = 0, u0_ = 1;
    double radius_ = 0, fx_ = 0, fy_ = 0, cdx_ = 0, cdy_ = 0, a_ = 0;
};

// ---- a cell ------------------------------------------------------------------------------------

// What one cell may cost: far beyond any of our drawings (under a million crossings at 300 %),
// and short of what would keep the window from showing.
constexpr std::size_t MaxCellEdges = 1u << 20;
// Dashes of one subpath: ours have a dozen.
constexpr std::size_t MaxDashes = 1u << 16;
constexpr long long MaxCellCrossings = 64ll << 20;

constexpr int GradientSteps = 1024;

struct Canvas {
    int Width, Height;
    std::vector<Color> Pixels;
};

// The edges of a record's shape: a fill's outline as it is, a stroke's as the outline of its
// offsets (dashed first, when it has dashes); false when there would be more than the budget.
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

// A gradient's colours, looked up: 1024 steps are within a fifth of a shade of the exact mix, at
// a fraction of its cost per pixel.
void GradientTable(const std::vector<Drawing::Stop>& stops, std::vector<Color>& lut) {
    lut.resize(GradientSteps);
    for (int i = 0; i < GradientSteps; ++i)
        lut[i] = StopColor(stops, static_cast<double>(i) / (GradientSteps - 1));
}

Box Intersection(Box box, const Box& other) {
    box.X0 = std::max(box.X0, other.X0);
    box.Y0 = std::max(box.Y0, other.Y0);
    box.X1 = std::min(box.X1, other.X1);
    box.Y1 = std::min(box.Y1, other.Y1);
    return box;
}

// The paint laid source-over onto the canvas inside box, as much as the coverage (and the clip's,
// when there is one) lets through; lut is the room for a gradient's table.
void Composite(const Drawing::Paint& paint, const Box& box, const std::vector<float>& coverage,
               const std::vector<float>* clip, double sx, double sy, std::vector<Color>& lut,
               Canvas& canvas) {
    const Color solid = Premultiply(paint.Color);
    const bool gradient = paint.Kind != Drawing::PaintKind::Solid;
    if (gradient) GradientTable(paint.Stops, lut);
    // Pixel centres into gradient space: a step to the right moves by the same amount.
    const double* m = paint.Inverse;
    const double stepX = m[0] / sx, stepY = m[1] / sx;
    const GradientParameter parameter(paint);
    for (int y = box.Y0; y < box.Y1; ++y) {
        const std::size_t row = std::size_t(y) * canvas.Width;
        const float* cover = &coverage[row];
        const float* within = clip ? &(*clip)[row] : nullptr;
        Color* out = &canvas.Pixels[row];
        const double cx = (box.X0 + 0.5) / sx, cy = (y + 0.5) / sy;
        double gx = m[0] * cx + m[2] * cy + m[4], gy = m[1] * cx + m[3] * cy + m[5];
        for (int x = box.X0; x < box.X1; ++x, gx += stepX, gy += stepY) {
            const float c = within ? cover[x] * within[x] : cover[x];
            if (c <= 0) continue;
            Color s = solid;
            if (gradient) {
                const double t = parameter.At(gx, gy);
                // NaN, from a degenerate gradient, takes the last colour as the others do.
                const double at = t >= 0 ? std::min(t, 1.0) : t < 0 ? 0.0 : 1.0;
                s = lut[static_cast<std::size_t>(at * (GradientSteps - 1) + 0.5)];
            }
            Color& d = out[x];
            if (c >= 1 && s.A >= 1) {
                d = s;
                continue;
            }
            const float keep = 1 - s.A * c;
            d.R = s.R * c + d.R * keep;
            d.G = s.G * c + d.G * keep;
            d.B = s.B * c + d.B * keep;
            d.A = s.A * c + d.A * keep;
        }
    }
}

// The coverage a record wrote, zero again for the next one.
void Clear(std::vector<float>& coverage, int width, const Box& written) {
    for (int y = written.Y0; y < written.Y1; ++y)
        std::fill_n(&coverage[std::size_t(y) * width + written.X0], written.X1 - written.X0, 0.0f);
}

bool DrawCell(const std::vector<Drawing::Record>& records, double sx, double sy, Canvas& canvas,
              Scratch& scratch) {
    const std::size_t pixels = std::size_t(canvas.Width) * canvas.Height;
    scratch.Coverage.assign(pixels, 0.0f);
    scratch.Row.assign(std::size_t(canvas.Width) + 2, 0.0f);
    std::vector<float>& coverage = scratch.Coverage;
    std::vector<float> clip;
    std::vector<Color> lut;
    Box clipBox;
    bool clipping = false;
    long long budget = MaxCellCrossings;
    std::size_t edgeBudget = MaxCellEdges;
    const double scale = std::sqrt(sx * sy);
    for (const Drawing::Record& record : records) {
        if (record.Kind == Drawing::Op::End) break;
        if (record.Kind == Drawing::Op::ClipEnd) {
            clipping = false;
            continue;
        }
        Outline outline(edgeBudget);
        if (!RecordOutline(record, sx, sy, scale, edgeBudget, outline)) return false;
        edgeBudget -= std::min(edgeBudget, outline.Edges().size());
        budget -= static_cast<long long>(outline.Edges().size());
        const bool evenOdd = record.Kind != Drawing::Op::Stroke && record.EvenOdd;
        Box box;
        if (!Coverage(outline.Edges(), evenOdd, canvas.Width, canvas.Height, budget, scratch, box))
            return false;
        if (record.Kind == Drawing::Op::Clip) {
            clip.swap(coverage);
            coverage.assign(pixels, 0.0f);
            clipBox = box;
            clipping = true;
            continue;
        }
        Composite(record.Fill, clipping ? Intersection(box, clipBox) : box, coverage,
                  clipping ? &clip : nullptr, sx, sy, lut, canvas);
        Clear(coverage, canvas.Width, box);
    }
    return true;
}

std::uint32_t Packed(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const std::uint32_t a = byte(c.A);
    // Premultiplied colour never exceeds its alpha; rounding must not make it.
    return (a << 24) | (std::min(byte(c.R), a) << 16) | (std::min(byte(c.G), a) << 8) |
           std::min(byte(c.B), a);
}

}  // namespace

Drawing Drawing::Parse(const void* data, std::size_t size) {
    Drawing drawing;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!data || size < 14 || size > INT_MAX || std::memcmp(bytes, "OVDR", 4) != 0) return drawing;
    const std::uint32_t bodySize = std::uint32_t(bytes[4]) | (std::uint32_t(bytes[5]) << 8) |
                                   (std::uint32_t(bytes[6]) << 16) |
                                   (std::uint32_t(bytes[7]) << 24);
    if (bodySize == 0 || bodySize > MaxDrawingBody) return drawing;
    std::vector<char> body(bodySize);
    // The declared size bounds the inflating: a stream that would grow larger fails.
    const int inflated = stbi_zlib_decode_buffer(body.data(), static_cast<int>(bodySize),
                                                 reinterpret_cast<const char*>(bytes + 8),
                                                 static_cast<int>(size - 8));
    if (inflated != static_cast<int>(bodySize)) return drawing;
    // The inflater does not check the stream's Adler-32, the file's last four bytes.
    std::uint32_t a = 1, b = 0;
    for (char c : body) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint8_t* sum = bytes + size - 4;
    if (((b << 16) | a) != ((std::uint32_t(sum[0]) << 24) | (std::uint32_t(sum[1]) << 16) |
                            (std::uint32_t(sum[2]) << 8) | sum[3]))
        return drawing;
    return ParseBody(body.data(), body.size());
}

Drawing Drawing::ParseBody(const void* data, std::size_t size) {
    Drawing drawing;
    if (!data || size > MaxDrawingBody) return drawing;
    Reader in(static_cast<const std::uint8_t*>(data), size);
    const std::uint8_t version = in.U8();
    const int cellWidth = in.U16(), cellHeight = in.U16(), cellCount = in.U16();
    if (!in.Ok() || version != 1 || cellWidth == 0 || cellHeight == 0 || cellCount == 0)
        return drawing;
    std::vector<std::vector<Record>> cells(cellCount);
    for (std::vector<Record>& cell : cells) {
        bool clipped = false;
        for (;;) {
            Record record;
            if (!ReadRecord(in, record, clipped)) return drawing;
            const bool end = record.Kind == Op::End;
            cell.push_back(std::move(record));
            if (end) break;
        }
    }
    if (!in.AtEnd()) return drawing;
    drawing.cellWidth_ = cellWidth;
    drawing.cellHeight_ = cellHeight;
    drawing.cells_ = std::move(cells);
    return drawing;
}

DecodedPicture Drawing::Render(int cellWidth, int cellHeight) const {
    if (CellCount() == 1) return RenderCell(0, cellWidth, cellHeight);
    DecodedPicture picture;
    const long long width = static_cast<long long>(cellWidth) * CellCount();
    if (Empty() || cellWidth <= 0 || cellHeight <= 0 || width > MaxPictureSide ||
        width * cellHeight > MaxPicturePixels)
        return picture;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * cellHeight));
    for (int k = 0; k < CellCount(); ++k) {
        const DecodedPicture cell = RenderCell(k, cellWidth, cellHeight);
        if (cell.Empty()) return picture;
        for (int y = 0; y < cellHeight; ++y)
            std::copy_n(&cell.Pixels[std::size_t(y) * cellWidth], cellWidth,
                        &pixels[std::size_t(y) * width + std::size_t(k) * cellWidth]);
    }
    picture.Width = static_cast<int>(width);
    picture.Height = cellHeight;
    picture.Pixels = std::move(pixels);
    return picture;
}

DecodedPicture Drawing::RenderCell(int index, int cellWidth, int cellHeight) const {
    DecodedPicture picture;
    if (index < 0 || index >= CellCount() || cellWidth <= 0 || cellHeight <= 0 ||
        cellWidth > MaxPictureSide || cellHeight > MaxPictureSide ||
        static_cast<long long>(cellWidth) * cellHeight > MaxPicturePixels)
        return picture;
    Canvas canvas{cellWidth, cellHeight, {}};
    canvas.Pixels.assign(std::size_t(cellWidth) * cellHeight, Color{0, 0, 0, 0});
    Scratch scratch;
    if (!DrawCell(cells_[index], static_cast<double>(cellWidth) / cellWidth_,
                  static_cast<double>(cellHeight) / cellHeight_, canvas, scratch))
        return picture;
    picture.Pixels.resize(canvas.Pixels.size());
    std::transform(canvas.Pixels.begin(), canvas.Pixels.end(), picture.Pixels.begin(), Packed);
    picture.Width = cellWidth;
    picture.Height = cellHeight;
    return picture;
}

}  // namespace controls
