// Picture bytes, as a damaged logo library or resource would hand them over, through the decoder,
// into palette form where it fits, and then to another size, as a display scale between two
// pictures' has it made.
#include "controls/picture_decode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const controls::DecodedPicture picture = controls::DecodePicture(data, size);
    if (picture.Empty()) return 0;
    // What the window relies on: a size within the limit, one pixel each, premultiplied.
    if (picture.Width <= 0 || picture.Height <= 0 || picture.Width > controls::MaxPictureSide ||
        picture.Height > controls::MaxPictureSide ||
        picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
        std::abort();
    for (std::uint32_t px : picture.Pixels) {
        const std::uint32_t a = px >> 24;
        if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) std::abort();
    }
    // An opaque picture of few colours is kept as palette indices: each must give its pixel back.
    const controls::IndexedPicture indexed = controls::Indexed(picture);
    if (!indexed.Empty()) {
        if (indexed.Palette.size() > 256 || indexed.Indices.size() != picture.Pixels.size())
            std::abort();
        for (std::size_t i = 0; i < indexed.Indices.size(); ++i)
            if (indexed.Indices[i] >= indexed.Palette.size() ||
                indexed.Palette[indexed.Indices[i]] != picture.Pixels[i])
                std::abort();
    }
    // Made smaller by a scale's step, larger by a little: the same promises hold.
    const int width = picture.Width * 5 / 6 + 1, height = picture.Height * 7 / 6 + 1;
    const controls::DecodedPicture resized = controls::Resample(picture, width, height);
    if (static_cast<long long>(width) * height <= controls::MaxPicturePixels) {
        if (resized.Width != width || resized.Height != height ||
            resized.Pixels.size() != std::size_t(width) * std::size_t(height))
            std::abort();
    }
    for (std::uint32_t px : resized.Pixels) {
        const std::uint32_t a = px >> 24;
        if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) std::abort();
    }
    return 0;
}
