// Markup text through the parser and the line layout, as a grid cell or the help label has it.
// Input: width (int16, little-endian), flags, base size, then UTF-16LE text.
#include "checks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace markup = controls::markup;
    if (size < 4) return 0;
    const std::uint8_t flags = data[2];
    int width = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    // Widths near the int limits too, where sums of widths would overflow.
    if (flags & 0x80) width *= 0x10000;

    markup::RunStyle base;
    base.Face = L"Segoe UI";
    base.SizePoints = markup::MinPoints + data[3] % (markup::MaxPoints - markup::MinPoints + 1);
    // The grid's base colour is outside the RGB range: it means "inherit".
    base.Color = (flags & 0x40) ? 0xFF000000u : 0x313131u;
    base.Bold = flags & 1;
    base.Italic = flags & 2;
    base.Underline = flags & 4;

    const std::wstring text = fuzz::Utf16(data + 4, size - 4);
    const std::vector<markup::Run> runs = markup::Parse(text, base);
    fuzz::CheckRuns(runs, base);
    // Glyphs millions of pixels wide, so that sums of widths and heights overflow int.
    fuzz::Measurer measurer((flags & 0x08) ? 1 << 22 : 1);
    const markup::TextLayout layout = markup::Layout(runs, width, measurer);
    fuzz::CheckLayout(runs, width, layout, measurer);
    return 0;
}
