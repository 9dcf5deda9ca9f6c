#include "controls/picture_decode.h"

#include "controls/stb_image_config.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace controls {

namespace {

std::uint32_t BigEndian32(const stbi_uc* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Every chunk of a PNG lies inside the data. The decoder grows its buffer to the length a chunk
// claims before it reads a byte, so a few damaged bytes could otherwise ask for gigabytes.
bool PngChunksFit(const stbi_uc* bytes, std::size_t size) {
    static const stbi_uc signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8) return true;  // too short to be one; the decoder says no on its own
    for (int i = 0; i < 8; ++i)
        if (bytes[i] != signature[i]) return true;  // not a PNG
    for (std::size_t at = 8; at < size;) {
        if (size - at < 12) return false;
        const std::uint32_t length = BigEndian32(bytes + at);
        if (length > size - at - 12) return false;
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' &&
                         bytes[at + 7] == 'D';
        at += 12 + std::size_t(length);
        if (end) return true;
    }
    return false;  // no end chunk
}

}  // namespace

DecodedPicture DecodePicture(const void* data, std::size_t size) {
    DecodedPicture picture;
    if (!data || size == 0 || size > INT_MAX) return picture;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // The header alone first: the size is checked before anything is allocated.
    if (!PngChunksFit(bytes, size) ||
        !stbi_info_from_memory(bytes, length, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > MaxPictureSide || height > MaxPictureSide ||
        (long long)width * height > MaxPicturePixels)
        return picture;
    stbi_uc* rgba = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!rgba) return picture;
    if (width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        picture.Pixels.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const stbi_uc* p = rgba + i * 4;
            picture.Pixels[i] = Premultiplied((std::uint32_t(p[3]) << 24) |
                                              (std::uint32_t(p[0]) << 16) |
                                              (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]));
        }
        picture.Width = width;
        picture.Height = height;
    }
    stbi_image_free(rgba);
    return picture;
}

namespace {

// The share of each source pixel in each destination pixel along one axis: destination i covers
// source [i * from / to, (i + 1) * from / to).
struct Tap {
    int First = 0;
    std::vector<float> Weights;
};

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.First = static_cast<int>(begin);
        for (int s = tap.First; s < from && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            tap.Weights.push_back(static_cast<float>(covered / step));
        }
    }
    return taps;
}

}  // namespace

DecodedPicture Resample(const DecodedPicture& picture, int width, int height) {
    DecodedPicture out;
    // A strip of icons may be wider than any picture decoded; its pixels are what count.
    // The pass across keeps the old height: it may not grow past the bound either.
    if (picture.Empty() || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > MaxPicturePixels ||
        static_cast<long long>(width) * picture.Height > MaxPicturePixels ||
        picture.Pixels.size() != std::size_t(picture.Width) * picture.Height)
        return out;
    const std::vector<Tap> across = Taps(picture.Width, width);
    const std::vector<Tap> down = Taps(picture.Height, height);
    // Across first, into four float channels per pixel; then down.
    std::vector<float> rows(std::size_t(width) * picture.Height * 4);
    for (int y = 0; y < picture.Height; ++y) {
        const std::uint32_t* source = picture.Pixels.data() + std::size_t(y) * picture.Width;
        float* target = rows.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const Tap& tap = across[std::size_t(x)];
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.Weights.size(); ++k) {
                const std::uint32_t p = source[tap.First + static_cast<int>(k)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += tap.Weights[k] * static_cast<float>((p >> (8 * c)) & 0xFF);
            }
            for (int c = 0; c < 4; ++c) target[x * 4 + c] = sum[c];
        }
    }
    out.Width = width;
    out.Height = height;
    out.Pixels.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.Weights.size(); ++k) {
                const float* p = rows.data() + (std::size_t(tap.First) + k) * width * 4 + x * 4;
                for (int c = 0; c < 4; ++c) sum[c] += tap.Weights[k] * p[c];
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                const float v = sum[c] + 0.5f;
                const std::uint32_t byte =
                    v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint32_t>(v);
                pixel |= byte << (8 * c);
            }
            // Rounding may not leave a colour above its alpha: premultiplied pixels never have one.
            const std::uint32_t a = pixel >> 24;
            for (int c = 0; c < 3; ++c)
                if (((pixel >> (8 * c)) & 0xFF) > a)
                    pixel = (pixel & ~(0xFFu << (8 * c))) | (a << (8 * c));
            out.Pixels[std::size_t(y) * width + x] = pixel;
        }
    }
    return out;
}

IndexedPicture Indexed(const DecodedPicture& picture) {
    IndexedPicture indexed;
    const std::size_t count = picture.Pixels.size();
    if (picture.Width <= 0 || picture.Height <= 0 ||
        count != std::size_t(picture.Width) * std::size_t(picture.Height))
        return indexed;
    // Colour to palette index by open addressing: more slots than colours, so a probe is short.
    constexpr std::size_t Slots = 1024;
    std::vector<std::uint32_t> keys(Slots, 0);  // 0 is never an opaque colour: a free slot
    std::vector<std::uint8_t> values(Slots, 0);
    indexed.Indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t px = picture.Pixels[i];
        if ((px >> 24) != 0xFF) return {};
        std::size_t slot = ((px * 2654435761u) >> 22) & (Slots - 1);
        while (keys[slot] != 0 && keys[slot] != px) slot = (slot + 1) & (Slots - 1);
        if (keys[slot] == 0) {
            if (indexed.Palette.size() == 256) return {};
            keys[slot] = px;
            values[slot] = static_cast<std::uint8_t>(indexed.Palette.size());
            indexed.Palette.push_back(px);
        }
        indexed.Indices[i] = values[slot];
    }
    indexed.Width = picture.Width;
    indexed.Height = picture.Height;
    return indexed;
}

}  // namespace controls
