// A drawing's body, as a damaged resource would hand it over once inflated, parsed and drawn at
// two sizes, one of them not square, as display scales have them.
#include "controls/drawing/drawing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const controls::Drawing& drawing, int width, int height) {
    const controls::DecodedPicture picture = drawing.Render(width, height);
    if (picture.Empty()) return;
    // What the window relies on: the strip's size, one pixel each, premultiplied.
    if (picture.Width != width * drawing.CellCount() || picture.Height != height ||
        picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
        std::abort();
    for (std::uint32_t px : picture.Pixels) {
        const std::uint32_t a = px >> 24;
        if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const controls::Drawing drawing = controls::Drawing::ParseBody(data, size);
    if (drawing.Empty()) return 0;
    if (drawing.CellWidth() <= 0 || drawing.CellHeight() <= 0 || drawing.CellCount() <= 0)
        std::abort();
    Check(drawing, 13, 13);
    Check(drawing, 37, 29);
    return 0;
}
