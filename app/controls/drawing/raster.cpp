#include "controls/drawing/raster.h"

#include "controls/drawing/outline.h"

#include <algorithm>
#include <cmath>

namespace controls::raster {

namespace {

// ---- coverage ----------------------------------------------------------------------------------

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
constexpr long long MaxCellCrossings = 64ll << 20;

constexpr int GradientSteps = 1024;

struct Canvas {
    int Width, Height;
    std::vector<Color> Pixels;
};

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

// The records painted in order onto the canvas; false once they cost more than a cell may.
bool DrawRecords(const std::vector<Drawing::Record>& records, double sx, double sy, Canvas& canvas,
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

bool DrawCell(const std::vector<Drawing::Record>& records, double sx, double sy, int width,
              int height, std::vector<std::uint32_t>& pixels) {
    Canvas canvas{width, height, {}};
    canvas.Pixels.assign(std::size_t(width) * height, Color{0, 0, 0, 0});
    Scratch scratch;
    if (!DrawRecords(records, sx, sy, canvas, scratch)) return false;
    pixels.resize(canvas.Pixels.size());
    std::transform(canvas.Pixels.begin(), canvas.Pixels.end(), pixels.begin(), Packed);
    return true;
}

}  // namespace controls::raster
