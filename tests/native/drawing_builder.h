// Drawings written by hand, record by record, for the tests and the fuzzer's seeds.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace drawing_builder {

class Body {
public:
    Body(int cellWidth, int cellHeight, int cellCount, int version = 1) {
        U8(version);
        U16(cellWidth);
        U16(cellHeight);
        U16(cellCount);
    }

    Body& U8(int v) {
        bytes_.push_back(static_cast<char>(v));
        return *this;
    }
    Body& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Body& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Body& C(double v) {
        return U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 64))));
    }
    Body& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(bits);
    }

    // A path of verbs (M L C Z) and their points.
    Body& Path(const std::string& verbs, std::initializer_list<double> xy) {
        U16(static_cast<int>(verbs.size()));
        for (char v : verbs) U8(v == 'M' ? 0 : v == 'L' ? 1 : v == 'C' ? 2 : v == 'Z' ? 3 : 9);
        for (double v : xy) C(v);
        return *this;
    }
    Body& Rect(double x, double y, double w, double h) {
        return Path("MLLLZ", {x, y, x + w, y, x + w, y + h, x, y + h});
    }
    Body& Solid(std::uint32_t argb) { return U8(0).U32(argb); }
    Body& Stops(std::initializer_list<std::pair<float, std::uint32_t>> stops) {
        U8(static_cast<int>(stops.size()));
        for (const auto& s : stops) F32(s.first).U32(s.second);
        return *this;
    }
    // A fill record up to its path, painted with a gradient of the matrix, its geometry
    // (x1 y1 x2 y2, or cx cy r fx fy) and its stops.
    Body& GradientFill(bool radial, std::initializer_list<float> matrix,
                       std::initializer_list<float> geometry,
                       std::initializer_list<std::pair<float, std::uint32_t>> stops) {
        U8(1).U8(0).U8(radial ? 2 : 1);
        for (float v : matrix) F32(v);
        for (float v : geometry) F32(v);
        return Stops(stops);
    }

    Body& Fill(std::uint32_t argb, bool evenOdd = false) {
        return U8(1).U8(evenOdd ? 1 : 0).Solid(argb);
    }
    // A stroke record up to its paint; the paint and path follow.
    Body& Stroke(double width, int cap, int join, std::initializer_list<double> dashes = {},
                 double offset = 0, double miterLimit = 4) {
        U8(2).C(width).U8(cap).U8(join).C(miterLimit).U8(static_cast<int>(dashes.size()));
        for (double d : dashes) C(d);
        return C(offset);
    }
    Body& End() { return U8(0); }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

inline std::uint32_t Adler32(const std::string& data) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The file around a body: the magic, the size, and the body as a zlib stream of stored blocks.
inline std::string File(const std::string& body, std::uint32_t declaredSize) {
    std::string out = "OVDR";
    for (int i = 0; i < 4; ++i) out += static_cast<char>((declaredSize >> (8 * i)) & 0xFF);
    out += "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(body.size() - at, 65535);
        out += static_cast<char>(at + n == body.size() ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out += body.substr(at, n);
        at += n;
    } while (at < body.size());
    const std::uint32_t adler = Adler32(body);
    for (int i = 3; i >= 0; --i) out += static_cast<char>((adler >> (8 * i)) & 0xFF);
    return out;
}

inline std::string File(const Body& body) {
    return File(body.Bytes(), static_cast<std::uint32_t>(body.Bytes().size()));
}

}  // namespace drawing_builder
