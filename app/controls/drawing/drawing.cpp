/*
 * Turns the packed bytes of a vector drawing into per-cell lists of records, and those lists into
 * pixels. Parse checks the wrapper, inflates the body and verifies its checksum, then hands it to
 * ParseBody, which reads the cells through one shared Reader. Every count, enum and range that the
 * drawing code relies on is checked during reading, and a Drawing is filled in only once the whole
 * body has passed. Render and RenderCell then scale the design size to the requested pixels and
 * leave the drawing itself to raster::DrawCell.
 */
#include "controls/drawing/drawing.h"

#include "controls/drawing/raster.h"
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

    // Failure is sticky: after one bad read every later read gives 0, so callers may read several
    // fields and test once. They must still test before trusting a value, since 0 is often a legal
    // one.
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
        // NaN would slip through range checks such as Offset < 0 || Offset > 1, so non-finite
        // values fail here.
        if (!std::isfinite(value)) ok_ = false;
        return value;
    }

private:
    // Little-endian, byte by byte, so neither alignment nor the host's byte order matters: 40 01
    // reads as 0x0140. Comparing with size_ - at_ cannot overflow, because at_ never passes size_.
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

// All verbs come first, then all points. A cut-off verb list reads as zeros, which are valid
// Moves; the final Ok() rejects it, and the 16-bit count bounds the work until then.
bool ReadPath(Reader& in, Drawing::Path& path) {
    const int verbs = in.U16();
    if (!in.Ok() || verbs == 0) return false;
    path.Verbs.reserve(verbs);
    std::size_t points = 0;
    for (int i = 0; i < verbs; ++i) {
        const std::uint8_t verb = in.U8();
        // A path must open with a Move, so that later verbs have a current point.
        if (verb > 3 || (i == 0 && verb != 0)) return false;
        path.Verbs.push_back(static_cast<Drawing::Verb>(verb));
        // Move and Line take one point, Cubic three, Close none: Move, Cubic, Close needs 4.
        // Flatten indexes Points by the same counts without a bounds check, so the two must agree.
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
    // A linear gradient has four parameters and leaves the fifth at 0; a radial one has five.
    const int params = paint.Kind == Drawing::PaintKind::Linear ? 4 : 5;
    for (int i = 0; i < params; ++i) paint.Params[i] = in.F32();
    const int stops = in.U8();
    if (!in.Ok() || stops < 1 || stops > 32) return false;
    for (int i = 0; i < stops; ++i) {
        Drawing::Stop stop;
        stop.Offset = in.F32();
        stop.Color = in.U32();
        // Offsets must not decrease, but equal ones are allowed, giving an abrupt colour change.
        if (!in.Ok() || stop.Offset < 0 || stop.Offset > 1 ||
            (!paint.Stops.empty() && stop.Offset < paint.Stops.back().Offset))
            return false;
        paint.Stops.push_back(stop);
    }
    // Gradient space to design pixels, inverted once: every pixel asks the other way round.
    const double det = m[0] * m[3] - m[1] * m[2];
    // A matrix that flattens the plane has no inverse, and the divisions below would blow up.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    const double* a = m;
    double* inv = paint.Inverse;
    inv[0] = a[3] / det;
    inv[1] = -a[1] / det;
    inv[2] = -a[2] / det;
    inv[3] = a[0] / det;
    // The translation is undone after the linear part. With m = {2, 0, 0, 2, 10, 0}, det is 4,
    // inv[0] is 0.5 and inv[4] is -5, so x = 10 maps back to 0.
    inv[4] = -(inv[0] * a[4] + inv[2] * a[5]);
    inv[5] = -(inv[1] * a[4] + inv[3] * a[5]);
    for (double v : paint.Inverse)
        if (!std::isfinite(v)) return false;
    return true;
}

// clipped carries the clip state from one record of a cell to the next: clips cannot nest, ClipEnd
// needs an open clip, and End is refused while one is open.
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
            // Dashes alternate on and off, and Dashed tells them apart by even and odd index, so
            // an odd count would swap their roles on each wrap.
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
            // Dashed takes the offset modulo this total and steps through the lengths until one
            // exceeds the phase; with all lengths zero it would never stop.
            if (dashes && total <= 0) return false;
            record.DashOffset = in.Coordinate();
            return ReadPaint(in, record.Fill) && ReadPath(in, record.Shape);
        }
    }
    return false;
}

}  // namespace

Drawing Drawing::Parse(const void* data, std::size_t size) {
    Drawing drawing;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Eight bytes of header, then at least a two-byte zlib header and a four-byte checksum make
    // 14. The INT_MAX limit keeps the cast for the inflater valid.
    if (!data || size < 14 || size > INT_MAX || std::memcmp(bytes, "OVDR", 4) != 0) return drawing;
    const std::uint32_t bodySize = std::uint32_t(bytes[4]) | (std::uint32_t(bytes[5]) << 8) |
                                   (std::uint32_t(bytes[6]) << 16) |
                                   (std::uint32_t(bytes[7]) << 24);
    // Checked before the allocation, so a damaged size cannot ask for a huge buffer.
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
        // Both sums stay below 65521 and so fit 16 bits each, as the packing below needs. A body
        // of the single byte 1 gives a = 2, b = 2, hence 0x00020002.
        b = (b + a) % 65521;
    }
    const std::uint8_t* sum = bytes + size - 4;
    // The checksum is stored big-endian, unlike the body size in the header.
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
        // Each record consumes at least its op byte or fails, so the loop ends even on data
        // without an End. The End record is kept in the cell's list.
        for (;;) {
            Record record;
            if (!ReadRecord(in, record, clipped)) return drawing;
            const bool end = record.Kind == Op::End;
            cell.push_back(std::move(record));
            if (end) break;
        }
    }
    // Leftover bytes mean the cell count and the data disagree, so the whole drawing is refused.
    if (!in.AtEnd()) return drawing;
    drawing.cellWidth_ = cellWidth;
    drawing.cellHeight_ = cellHeight;
    drawing.cells_ = std::move(cells);
    return drawing;
}

DecodedPicture Drawing::Render(int cellWidth, int cellHeight) const {
    if (CellCount() == 1) return RenderCell(0, cellWidth, cellHeight);
    DecodedPicture picture;
    // Widened before multiplying; the side limit is tested before width * cellHeight is formed,
    // which keeps that product in range too.
    const long long width = static_cast<long long>(cellWidth) * CellCount();
    if (Empty() || cellWidth <= 0 || cellHeight <= 0 || width > MaxPictureSide ||
        width * cellHeight > MaxPicturePixels)
        return picture;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * cellHeight));
    for (int k = 0; k < CellCount(); ++k) {
        const DecodedPicture cell = RenderCell(k, cellWidth, cellHeight);
        // One failed cell empties the whole strip: picture receives the pixels only after the
        // loop.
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
    // The two axes scale independently, so another aspect ratio stretches the cell: a 32 x 32
    // design at 48 x 64 gets 1.5 and 2. Parsing refused zero cell sizes, so neither division is by
    // zero.
    if (!raster::DrawCell(cells_[index], static_cast<double>(cellWidth) / cellWidth_,
                          static_cast<double>(cellHeight) / cellHeight_, cellWidth, cellHeight,
                          picture.Pixels))
        return picture;
    picture.Width = cellWidth;
    picture.Height = cellHeight;
    return picture;
}

}  // namespace controls
