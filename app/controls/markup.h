// The HTML-like markup of grid cells and the help label: parsing into styled runs and laying
// the runs out in lines. Pure C++; text is measured through TextMeasurer, which GDI implements
// in the program and a fixed-width fake implements in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace controls::markup {

// A colour as markup writes it: 0x00RRGGBB, red in the high byte. COLORREF is 0x00BBGGRR.
using Rgb = std::uint32_t;

// Turns 0x00RRGGBB into COLORREF order and back.
constexpr std::uint32_t SwapRedBlue(std::uint32_t colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// Font sizes outside this range are clamped to it.
constexpr int MinPoints = 1;
constexpr int MaxPoints = 72;

// Font tags opened deeper than this are ignored; their closing tags pair with them and change
// nothing, so the text after the matching close is still in the right style.
constexpr std::size_t MaxFontDepth = 100;

struct RunStyle {
    std::wstring Face;
    int SizePoints = 8;
    Rgb Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const RunStyle& other) const;
    bool operator!=(const RunStyle& other) const { return !(*this == other); }
};

// Text in one style, or a line break (empty Text) carrying the style in force where it stands.
// Adjacent text runs never share a style.
struct Run {
    RunStyle Style;
    std::wstring Text;
    bool LineBreak = false;
};

// Never fails: text outside tags takes `base`; unknown tags are dropped and their content kept;
// anything that is not a well-formed tag or a known entity shows as text. NUL and control
// characters are dropped, except tab, CR and LF, which become spaces.
std::vector<Run> Parse(std::wstring_view markup, const RunStyle& base);

struct LineMetrics {
    int Height = 0;  // ascent + descent
    int Ascent = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of text in the style; widths of consecutive pieces are taken to add up.
    virtual int Width(const RunStyle& style, const wchar_t* text, std::size_t length) = 0;
    // Asked once per run; an implementation that creates fonts should keep them.
    virtual LineMetrics Metrics(const RunStyle& style) = 0;
};

// A stretch of one run's text on one line. Its top is Line::Top + Line::Ascent - Ascent, so that
// every piece on a line shares the line's baseline.
struct Piece {
    RunStyle Style;
    std::wstring Text;
    int X = 0;
    int Width = 0;
    int Ascent = 0;
};

struct Line {
    std::vector<Piece> Pieces;  // empty for a line holding only a break
    int Top = 0;
    int Height = 0;
    int Ascent = 0;  // baseline, from Top
    int Width = 0;   // right edge of the last piece
};

struct TextLayout {
    std::vector<Line> Lines;
    int Width = 0;  // widest line
    int Height = 0;
};

// Wraps at spaces to maxWidth, or not at all when maxWidth <= 0. A word wider than maxWidth is
// broken between characters; spaces that start a wrapped line are dropped, as are spaces that
// end a line. Every break starts a new line, so text ending in a break ends with an empty line;
// an empty line is as high as the font of the break that ends it (or, at the end, of the break
// that starts it). Measuring costs O(n log n) characters for n characters of text.
TextLayout Layout(const std::vector<Run>& runs, int maxWidth, TextMeasurer& measurer);

// The height the markup needs at the given width: what a row must be to fit it.
int MeasureHeight(std::wstring_view markup, const RunStyle& base, int maxWidth,
                  TextMeasurer& measurer);

// The text a reader hears: tags dropped, entities decoded, each break a line feed.
std::wstring PlainText(std::wstring_view markup);

// The first line of PlainText: the name of a list row whose cell shows a name over a tip.
std::wstring FirstLine(std::wstring_view markup);

}  // namespace controls::markup
