// PNG and GIF pictures decoded into premultiplied 32-bit pixels, the form AlphaBlend draws.
// Pure C++, so that a damaged picture is tested and fuzzed natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace controls {

// Larger pictures are refused before any pixel is decoded: none of ours comes near it, and a
// header that claims 65535 x 65535 must not cost 16 GB.
constexpr int MaxPictureSide = 8192;
// And no more pixels than this in all (16 MB decoded); our largest, the icon strip, has 81,000.
constexpr long long MaxPicturePixels = 4ll * 1024 * 1024;

struct DecodedPicture {
    int Width = 0, Height = 0;
    // Top-down rows; each pixel 0xAARRGGBB with the colour already multiplied by alpha.
    std::vector<std::uint32_t> Pixels;
    bool Empty() const { return Pixels.empty(); }
};

// A PNG, or a GIF's first frame; empty when the data is neither, is damaged, or is too large.
DecodedPicture DecodePicture(const void* data, std::size_t size);

// The picture at another size, each new pixel the average of the area of the old ones it covers
// (premultiplied, so that transparent pixels give no colour to their neighbours). Used to make
// a picture drawn for a larger scale smaller: no pixel is dropped, unlike a stretch by GDI. Empty
// when either size is not positive, or the result would have more than MaxPicturePixels.
DecodedPicture Resample(const DecodedPicture& picture, int width, int height);

// An opaque picture of few colours as a palette and one byte per pixel: a quarter of the memory
// of its 32-bit form, and drawn to the same pixels.
struct IndexedPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Palette;  // 0xFFRRGGBB, at most 256
    std::vector<std::uint8_t> Indices;   // top-down rows, Width bytes each
    bool Empty() const { return Indices.empty(); }
};

// The picture as an IndexedPicture when every pixel is opaque and it has at most 256 colours
// (as a GIF always has); empty otherwise.
IndexedPicture Indexed(const DecodedPicture& picture);

// 0xAARRGGBB straight alpha to premultiplied, rounded to nearest.
constexpr std::uint32_t Premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
           scale(argb & 0xFF);
}

}  // namespace controls
