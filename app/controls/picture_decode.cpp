#include "controls/picture_decode.h"

#include "controls/stb_image_config.h"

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

}  // namespace controls
