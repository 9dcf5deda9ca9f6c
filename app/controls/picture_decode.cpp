#include "controls/picture_decode.h"

#include "controls/stb_image_config.h"

#include <climits>
#include <cstdlib>

namespace controls {

DecodedPicture DecodePicture(const void* data, std::size_t size) {
    DecodedPicture picture;
    if (!data || size == 0 || size > INT_MAX) return picture;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // The header alone first: the size is checked before anything is allocated.
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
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
