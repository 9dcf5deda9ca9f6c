// Language-file text composed into a list cell, then parsed and laid out as the grid does.
// Input: flags (bit 0 tips, bit 1 category row, the rest the list width), then the name and the
// tip as UTF-16LE, split at the first 0xFF byte.
#include "checks.h"
#include "ui/window_logic.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

namespace markup = controls::markup;

// Text that the cell markup must show as it is: nothing a tag or an entity starts with, no
// control character.
bool IsPlain(const std::wstring& text) {
    return std::none_of(text.begin(), text.end(), [](wchar_t c) {
        return c == L'<' || c == L'&' || static_cast<std::uint32_t>(c) < 0x20u;
    });
}

markup::RunStyle Styled(const markup::RunStyle& base, int points, markup::Rgb colour) {
    markup::RunStyle style = base;
    style.SizePoints = points;
    style.Color = colour;
    return style;
}

// Plain text keeps its words and gets the designed sizes and colours.
void CheckPlainCell(const std::vector<markup::Run>& runs, const markup::RunStyle& base,
                    markup::Rgb nameColour, const std::wstring& name, const std::wstring* tip) {
    std::vector<markup::Run> expected;
    if (!name.empty()) expected.push_back({Styled(base, 14, nameColour), name, false});
    if (tip) {
        const markup::RunStyle tipStyle = Styled(base, 10, 0x2d3e5b);
        expected.push_back({tipStyle, L"", true});
        if (!tip->empty()) expected.push_back({tipStyle, *tip, false});
        expected.push_back({tipStyle, L"", true});
    }
    fuzz::Require(runs.size() == expected.size(), "plain text makes the designed runs");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        fuzz::Require(runs[i].Style == expected[i].Style && runs[i].Text == expected[i].Text &&
                          runs[i].LineBreak == expected[i].LineBreak,
                      "plain text shows as it is, in the designed style");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const bool showTips = flags & 1;
    const bool category = flags & 2;
    const int listWidth = (flags >> 2) * 16;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    const std::uint8_t* separator = std::find(rest, rest + restSize, 0xFF);
    const std::wstring name = fuzz::Utf16(rest, static_cast<std::size_t>(separator - rest));
    const std::wstring tip =
        separator == rest + restSize
            ? std::wstring()
            : fuzz::Utf16(separator + 1, static_cast<std::size_t>(rest + restSize - separator - 1));

    // Both lists' own font.
    markup::RunStyle base;
    base.Face = L"Segoe UI";
    base.SizePoints = 9;
    base.Color = 0xFF000000u;

    const std::wstring cell =
        category ? ui::CategoryCellText(name) : ui::UtilityCellText(name, tip, showTips);
    const int width = category ? ui::CategoryNameColumnWidth(listWidth)
                               : ui::UtilityTextColumnWidth(listWidth);
    const std::vector<markup::Run> runs = markup::Parse(cell, base);
    fuzz::CheckRuns(runs, base);
    if (IsPlain(name) && IsPlain(tip)) {
        CheckPlainCell(runs, base, category ? base.Color : 0x117700, name,
                       !category && showTips ? &tip : nullptr);
    }
    fuzz::Measurer measurer;
    const markup::TextLayout layout = markup::Layout(runs, width, measurer);
    fuzz::CheckLayout(runs, width, layout, measurer);
    return 0;
}
