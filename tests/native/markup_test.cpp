#include "controls/markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace markup = controls::markup;
using markup::LineMetrics;
using markup::Rgb;
using markup::RunStyle;
using markup::TextLayout;

// Every character is SizePoints / 2 wide, one more in bold; the line is 4/3 of the size high,
// three quarters of it above the baseline. Counts its work so that tests can bound it.
class FixedWidthMeasurer : public markup::TextMeasurer {
public:
    int Width(const RunStyle& style, const wchar_t*, std::size_t length) override {
        ++Calls;
        Characters += length;
        return static_cast<int>(length) * CharWidth(style);
    }

    LineMetrics Metrics(const RunStyle& style) override { return MetricsOf(style.SizePoints); }

    static int CharWidth(const RunStyle& style) {
        return style.SizePoints / 2 + (style.Bold ? 1 : 0);
    }

    static LineMetrics MetricsOf(int points) {
        const int height = (points * 4 + 1) / 3;
        return {height, height * 3 / 4};
    }

    std::size_t Calls = 0;
    std::size_t Characters = 0;
};

// The utility list's own font.
RunStyle Base() {
    RunStyle style;
    style.Face = L"Segoe UI";
    style.SizePoints = 9;
    style.Color = 0x313131;
    return style;
}

constexpr int BaseCharWidth = 4;  // 9 points / 2

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

std::string DescribeStyle(const RunStyle& style) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(style.Color));
    std::string out = std::to_string(style.SizePoints) + " " + colour;
    if (style.Bold) out += " b";
    if (style.Italic) out += " i";
    if (style.Underline) out += " u";
    return out;
}

// `"text" size #rrggbb [b] [i] [u]` per run, a break as `<br>` with its style, joined by " | ".
std::string Describe(const std::vector<markup::Run>& runs) {
    std::string out;
    for (const markup::Run& run : runs) {
        if (!out.empty()) out += " | ";
        out += run.LineBreak ? "<br>" : "\"" + Narrow(run.Text) + "\"";
        out += " " + DescribeStyle(run.Style);
    }
    return out;
}

// Each line in brackets, the text of its pieces inside.
std::string LineTexts(const TextLayout& layout) {
    std::string out;
    for (const markup::Line& line : layout.Lines) {
        std::wstring text;
        for (const markup::Piece& piece : line.Pieces) text += piece.Text;
        out += "[" + Narrow(text) + "]";
    }
    return out;
}

TextLayout LayoutOf(const std::wstring& text, int width) {
    FixedWidthMeasurer measurer;
    return markup::Layout(markup::Parse(text, Base()), width, measurer);
}

std::wstring UtilityCell(const std::wstring& name, const std::wstring* tip) {
    std::wstring cell = L"<font size=4><font color=\"#117700\">" + name + L"</font></font>";
    if (tip) cell += L"<font size=2><font color=\"#2d3e5b\"><br>" + *tip + L"<br></font></font>";
    return cell;
}

std::wstring Hex6(unsigned value) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%06x", value);
    return text;
}

struct ParseCase {
    const wchar_t* Markup;
    const char* Runs;
};

const ParseCase ParseCases[] = {
    {L"", ""},
    {L"<font size=4></font>", ""},
    {L"Hello world", "\"Hello world\" 9 #313131"},
    // The utility row, with and without its tip part.
    {L"<font size=4><font color=\"#117700\">Name</font></font><font size=2><font "
     L"color=\"#2d3e5b\"><br>Tip text<br></font></font>",
     "\"Name\" 14 #117700 | <br> 10 #2d3e5b | \"Tip text\" 10 #2d3e5b | <br> 10 #2d3e5b"},
    {L"<font size=4><font color=\"#117700\">Name</font></font>", "\"Name\" 14 #117700"},
    // A close restores both size and colour of the enclosing tag.
    {L"<font size=4>a<font color=#ff0000>b<font size=1>c</font>d</font>e</font>f",
     "\"a\" 14 #313131 | \"b\" 14 #ff0000 | \"c\" 8 #ff0000 | \"d\" 14 #ff0000 | "
     "\"e\" 14 #313131 | \"f\" 9 #313131"},
    {L"<font size=2 color=\"#2d3e5b\">x</font>y", "\"x\" 10 #2d3e5b | \"y\" 9 #313131"},
    {L"<FONT Size='5' COLOR=#AbCdEf>x</FONT>y", "\"x\" 16 #abcdef | \"y\" 9 #313131"},
    {L"<font   size = 3   >x", "\"x\" 12 #313131"},
    // Sizes: the five steps, points, clamping, and values that are not numbers.
    {L"<font size=1>a<font size=2>b<font size=3>c<font size=4>d<font size=5>e",
     "\"a\" 8 #313131 | \"b\" 10 #313131 | \"c\" 12 #313131 | \"d\" 14 #313131 | "
     "\"e\" 16 #313131"},
    {L"<font size=7>a</font><font size=20>b</font><font size=72>c",
     "\"a\" 7 #313131 | \"b\" 20 #313131 | \"c\" 72 #313131"},
    {L"<font size=999999>a</font><font size=0>b</font><font size=-5>c</font>",
     "\"a\" 72 #313131 | \"bc\" 1 #313131"},
    {L"<font size=99999999999999999999999>a", "\"a\" 72 #313131"},
    {L"<font size=abc>a</font><font size=>b</font><font size=4pt>c", "\"abc\" 9 #313131"},
    // Colours: only six hex digits, '#' optional; anything else leaves the colour alone.
    {L"<font color=#ff0000><font color=#zzz>a</font><font color=\"#12345\">b</font>"
     L"<font color=#1234567>c</font><font color=117700>d",
     "\"abc\" 9 #ff0000 | \"d\" 9 #117700"},
    {L"<font color>x</font><font =4>y", "\"xy\" 9 #313131"},
    // Bold, italic, underline, counted.
    {L"<b>a<i>b<u>c</u></i></b>d",
     "\"a\" 9 #313131 b | \"b\" 9 #313131 b i | \"c\" 9 #313131 b i u | \"d\" 9 #313131"},
    {L"<b>a<b>b</b>c</b>d", "\"abc\" 9 #313131 b | \"d\" 9 #313131"},
    {L"<B x=1>a</B><I>b</i><U>c", "\"a\" 9 #313131 b | \"b\" 9 #313131 i | \"c\" 9 #313131 u"},
    {L"</b></i></u>x", "\"x\" 9 #313131"},
    {L"<u><font size=4>a</font>b</u>", "\"a\" 14 #313131 u | \"b\" 9 #313131 u"},
    // Breaks in all spellings.
    {L"a<br>b<BR/>c<br />d</br>e",
     "\"a\" 9 #313131 | <br> 9 #313131 | \"b\" 9 #313131 | <br> 9 #313131 | \"c\" 9 #313131 | "
     "<br> 9 #313131 | \"d\" 9 #313131 | <br> 9 #313131 | \"e\" 9 #313131"},
    // Closes with nothing open change nothing.
    {L"</font></font><font size=4>x</font></font>y", "\"x\" 14 #313131 | \"y\" 9 #313131"},
    // Unknown tags go; their content stays.
    {L"<blink>Hi</blink> <p class=x>there</p><img src=a.png/>", "\"Hi there\" 9 #313131"},
    // Whatever is not a tag shows as text.
    {L"<", "\"<\" 9 #313131"},
    {L"a < b", "\"a < b\" 9 #313131"},
    {L"x<font size=4", "\"x<font size=4\" 9 #313131"},
    {L"a <b", "\"a <b\" 9 #313131"},
    {L"1<2 and 3>2", "\"1<2 and 3>2\" 9 #313131"},
    {L"<>x</>", "\"<>x</>\" 9 #313131"},
    {L"a<", "\"a<\" 9 #313131"},
    {L"<b>x</b", "\"x</b\" 9 #313131 b"},
    // Entities: the five known ones; anything else stays as written.
    {L"&amp;&lt;b&gt;&quot;&nbsp;&bogus; &amp & x&",
     "\"&<b>\"\\u00a0&bogus; &amp & x&\" 9 #313131"},
    {L"&lt;br&gt;", "\"<br>\" 9 #313131"},
    // Tab and line ends are spaces; adjacent runs of one style are one run.
    {L"a\tb\r\nc", "\"a b  c\" 9 #313131"},
    {L"a<b></b>b<font size=9>c</font><font color=#313131>d", "\"abcd\" 9 #313131"},
};

TEST(MarkupParse, Cases) {
    for (const ParseCase& c : ParseCases) {
        SCOPED_TRACE(Narrow(c.Markup));
        EXPECT_EQ(Describe(markup::Parse(c.Markup, Base())), c.Runs);
    }
}

TEST(MarkupParse, BaseStyleCarriesThrough) {
    RunStyle base = Base();
    base.Face = L"Tahoma";
    base.Bold = true;
    base.Italic = true;
    const std::vector<markup::Run> runs = markup::Parse(L"a</b></i><font size=4>b", base);
    ASSERT_EQ(runs.size(), 2u);
    for (const markup::Run& run : runs) {
        EXPECT_EQ(run.Style.Face, L"Tahoma");
        EXPECT_TRUE(run.Style.Bold);
        EXPECT_TRUE(run.Style.Italic);
        EXPECT_FALSE(run.Style.Underline);
    }
    EXPECT_EQ(runs[1].Style.SizePoints, 14);
}

TEST(MarkupParse, NulInsideTextIsDroppedAndParsingGoesOn) {
    const std::wstring text(L"ab\0cd<b>\0e</b>f\0", 16);
    EXPECT_EQ(Describe(markup::Parse(text, Base())),
              "\"abcd\" 9 #313131 | \"e\" 9 #313131 b | \"f\" 9 #313131");
}

TEST(MarkupParse, FontNestingBeyondTheCapPairsItsCloses) {
    constexpr unsigned Depth = 10000;
    static_assert(markup::MaxFontDepth >= 2 && markup::MaxFontDepth < Depth);
    std::wstring text;
    for (unsigned i = 0; i < Depth; ++i) text += L"<font color=#" + Hex6(i) + L">";
    text += L"deep";
    // Close the opens past the cap: the innermost applied colour stays.
    for (unsigned i = markup::MaxFontDepth; i < Depth; ++i) text += L"</font>";
    text += L"still";
    text += L"</font>outer";
    for (unsigned i = 1; i < markup::MaxFontDepth; ++i) text += L"</font>";
    text += L"base</font>";

    const std::vector<markup::Run> runs = markup::Parse(text, Base());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(Narrow(runs[0].Text), "deepstill");
    EXPECT_EQ(runs[0].Style.Color, Rgb(markup::MaxFontDepth - 1));
    EXPECT_EQ(Narrow(runs[1].Text), "outer");
    EXPECT_EQ(runs[1].Style.Color, Rgb(markup::MaxFontDepth - 2));
    EXPECT_EQ(Narrow(runs[2].Text), "base");
    EXPECT_EQ(runs[2].Style, Base());
}

TEST(MarkupParse, DeepBoldNestingIsCounted) {
    constexpr int Depth = 10000;
    std::wstring text;
    for (int i = 0; i < Depth; ++i) text += L"<b>";
    text += L"x";
    for (int i = 1; i < Depth; ++i) text += L"</b>";
    text += L"y</b>z";
    EXPECT_EQ(Describe(markup::Parse(text, Base())), "\"xy\" 9 #313131 b | \"z\" 9 #313131");
}

TEST(MarkupParse, ManyUnclosedTagStartsStayText) {
    std::wstring opens;
    for (int i = 0; i < 50000; ++i) opens += L"<a";
    const std::wstring angles(100000, L'<');
    for (const std::wstring& text : {opens, angles}) {
        const std::vector<markup::Run> runs = markup::Parse(text, Base());
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].Text == text);
    }
}

TEST(MarkupParse, SwapRedBlueMakesColorRef) {
    EXPECT_EQ(markup::SwapRedBlue(0x117700), 0x007711u);
    EXPECT_EQ(markup::SwapRedBlue(0x2d3e5b), 0x5b3e2du);
    EXPECT_EQ(markup::SwapRedBlue(markup::SwapRedBlue(0x123456)), 0x123456u);
}

struct WrapCase {
    const wchar_t* Markup;
    int Width;
    const char* Lines;
};

// The base font is 4 pixels a character.
const WrapCase WrapCases[] = {
    {L"", 0, ""},
    {L"aaa bbb ccc", 0, "[aaa bbb ccc]"},
    {L"aaa bbb ccc", -5, "[aaa bbb ccc]"},
    {L"aaa bbb ccc", 1000, "[aaa bbb ccc]"},
    {L"aaa bbb ccc", 28, "[aaa bbb][ccc]"},
    {L"aaa bbb ccc", 27, "[aaa][bbb][ccc]"},
    {L"aaa     bbb", 16, "[aaa][bbb]"},
    {L"  aaa", 100, "[  aaa]"},
    {L"  aaa", 20, "[  aaa]"},
    {L"  aaa", 19, "[aaa]"},
    {L"aaa   ", 100, "[aaa]"},
    {L"aaa <br>bbb", 100, "[aaa][bbb]"},
    {L"x<br> y", 100, "[x][ y]"},
    {L"abcdefghij", 12, "[abc][def][ghi][j]"},
    {L"ab abcdefgh", 16, "[ab][abcd][efgh]"},
    {L"abc", 3, "[a][b][c]"},
    // A surrogate pair is never split.
    {L"a\xD83D\xDE00"
     L"b",
     8, "[a][\\ud83d\\ude00][b]"},
    {L"a<br><br>b", 0, "[a][][b]"},
    {L"a<br>", 0, "[a][]"},
    {L"<br>", 0, "[][]"},
    {L"   ", 0, "[]"},
    // A word goes on across a change of style.
    {L"<font color=#ff0000>ab</font>cd ef", 16, "[abcd][ef]"},
    {L"<font color=#ff0000>ab</font>cd ef", 12, "[abc][d][ef]"},
    {L"a&nbsp;b c", 12, "[a\\u00a0b][c]"},
    // Wider letters: "Name" at 14 points is 28 pixels, " tip" 16.
    {L"<font size=4>Name</font> tip", 44, "[Name tip]"},
    {L"<font size=4>Name</font> tip", 43, "[Name][tip]"},
    {L"Disk<br>Cleanup", 1000, "[Disk][Cleanup]"},
    // A pair whose first half fits after an earlier piece goes to the next line whole.
    {L"ab<font color=#ff0000>\xD83D\xDE00</font>", 12, "[ab][\\ud83d\\ude00]"},
};

TEST(MarkupLayout, Wrapping) {
    for (const WrapCase& c : WrapCases) {
        SCOPED_TRACE(Narrow(c.Markup) + " at " + std::to_string(c.Width));
        const TextLayout layout = LayoutOf(c.Markup, c.Width);
        EXPECT_EQ(LineTexts(layout), c.Lines);
        for (const markup::Line& line : layout.Lines) {
            // Only a single character too wide for the line may stick out.
            if (c.Width > 0 && line.Width > c.Width) {
                EXPECT_EQ(line.Pieces.size(), 1u);
                EXPECT_EQ(line.Pieces[0].Text.size(), 1u);
            }
        }
    }
}

struct HeightCase {
    std::wstring Markup;
    int Width;
    std::vector<int> LinePoints;  // the font each line takes its height from
};

const std::wstring Tip = L"Tip text";
const std::wstring NoTip = L"";

const HeightCase HeightCases[] = {
    {L"", 0, {}},
    {L"   ", 0, {9}},
    {UtilityCell(L"Name", &Tip), 1000, {14, 10, 10}},
    {UtilityCell(L"Name", &NoTip), 1000, {14, 10, 10}},
    {UtilityCell(L"Name", nullptr), 1000, {14}},
    {UtilityCell(L"Disk<br>Cleanup", &Tip), 1000, {14, 14, 10, 10}},
    {L"aaa bbb ccc", 27, {9, 9, 9}},
    {L"<font size=4>aaa</font> bbb", 36, {14, 9}},
    {L"<font size=4>aaa</font> bbb", 37, {14}},
    // An empty line is as high as the break that ends it, or at the end the one that starts it.
    {L"x<br><font size=5><br></font>y", 0, {9, 16, 9}},
    {L"<font size=5>a<br><br></font>", 0, {16, 16, 16}},
    {L"a<font size=5><br></font>", 0, {9, 16}},
    {L"<br>", 0, {9, 9}},
};

TEST(MarkupLayout, LineHeights) {
    for (const HeightCase& c : HeightCases) {
        SCOPED_TRACE(Narrow(c.Markup) + " at " + std::to_string(c.Width));
        const TextLayout layout = LayoutOf(c.Markup, c.Width);
        ASSERT_EQ(layout.Lines.size(), c.LinePoints.size());
        int top = 0;
        for (std::size_t i = 0; i < c.LinePoints.size(); ++i) {
            const LineMetrics expected = FixedWidthMeasurer::MetricsOf(c.LinePoints[i]);
            EXPECT_EQ(layout.Lines[i].Top, top) << "line " << i;
            EXPECT_EQ(layout.Lines[i].Height, expected.Height) << "line " << i;
            EXPECT_EQ(layout.Lines[i].Ascent, expected.Ascent) << "line " << i;
            top += expected.Height;
        }
        EXPECT_EQ(layout.Height, top);
        FixedWidthMeasurer measurer;
        EXPECT_EQ(markup::MeasureHeight(c.Markup, Base(), c.Width, measurer), top);
    }
}

TEST(MarkupLayout, UtilityRowPieces) {
    const TextLayout layout = LayoutOf(UtilityCell(L"Name", &Tip), 1000);
    ASSERT_EQ(LineTexts(layout), "[Name][Tip text][]");
    const markup::Piece& name = layout.Lines[0].Pieces.at(0);
    EXPECT_EQ(name.Style.SizePoints, 14);
    EXPECT_EQ(name.Style.Color, 0x117700u);
    EXPECT_EQ(name.Width, 4 * 7);
    const markup::Piece& tip = layout.Lines[1].Pieces.at(0);
    EXPECT_EQ(tip.Style.SizePoints, 10);
    EXPECT_EQ(tip.Style.Color, 0x2d3e5bu);
    EXPECT_EQ(tip.Width, 8 * 5);
    EXPECT_EQ(layout.Width, 40);
}

TEST(MarkupLayout, PiecesKeepTheirStylesPlacesAndBaseline) {
    const TextLayout layout = LayoutOf(L"ab <font size=4>Big</font> <b>cd</b>", 0);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const markup::Line& line = layout.Lines[0];
    ASSERT_EQ(line.Pieces.size(), 4u);
    struct Expected {
        const char* Text;
        int X;
        int Width;
        int Points;
    };
    const Expected expected[] = {
        {"ab ", 0, 3 * 4, 9}, {"Big", 12, 3 * 7, 14}, {" ", 33, 4, 9}, {"cd", 37, 2 * 5, 9}};
    int ascent = 0;
    int descent = 0;
    for (std::size_t i = 0; i < line.Pieces.size(); ++i) {
        const markup::Piece& piece = line.Pieces[i];
        SCOPED_TRACE(expected[i].Text);
        EXPECT_EQ(Narrow(piece.Text), expected[i].Text);
        EXPECT_EQ(piece.X, expected[i].X);
        EXPECT_EQ(piece.Width, expected[i].Width);
        const LineMetrics m = FixedWidthMeasurer::MetricsOf(expected[i].Points);
        EXPECT_EQ(piece.Ascent, m.Ascent);
        ascent = std::max(ascent, m.Ascent);
        descent = std::max(descent, m.Height - m.Ascent);
    }
    EXPECT_TRUE(line.Pieces[3].Style.Bold);
    EXPECT_EQ(line.Ascent, ascent);
    EXPECT_EQ(line.Height, ascent + descent);
    EXPECT_EQ(line.Width, 47);
}

TEST(MarkupLayout, HugeWordIsBrokenInBoundedWork) {
    constexpr std::size_t Length = 100000;
    constexpr std::size_t PerLine = 37;
    const std::wstring word(Length, L'w');
    for (const std::wstring& text : {word, L"ab " + word}) {
        SCOPED_TRACE(text.size());
        FixedWidthMeasurer measurer;
        const TextLayout layout =
            markup::Layout(markup::Parse(text, Base()), PerLine * BaseCharWidth + 2, measurer);
        const std::size_t wordLines = (Length + PerLine - 1) / PerLine;
        const std::size_t first = text.size() == Length ? 0 : 1;
        ASSERT_EQ(layout.Lines.size(), first + wordLines);
        if (first) {
            EXPECT_EQ(LineTexts(TextLayout{{layout.Lines[0]}, 0, 0}), "[ab]");
        }
        std::size_t characters = 0;
        for (std::size_t i = first; i < layout.Lines.size(); ++i) {
            ASSERT_EQ(layout.Lines[i].Pieces.size(), 1u);
            const std::size_t n = layout.Lines[i].Pieces[0].Text.size();
            if (i + 1 < layout.Lines.size()) {
                EXPECT_EQ(n, PerLine);
            }
            characters += n;
        }
        EXPECT_EQ(characters, Length);
        EXPECT_LE(measurer.Calls, 20 * layout.Lines.size());
        EXPECT_LE(measurer.Characters, 20 * Length);
    }
}

TEST(MarkupLayout, HugeWordWithoutWrappingIsOneLine) {
    FixedWidthMeasurer measurer;
    const std::wstring word(100000, L'w');
    const TextLayout layout = markup::Layout(markup::Parse(word, Base()), 0, measurer);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Width, 100000 * BaseCharWidth);
    EXPECT_LE(measurer.Calls, 2u);
}

// Letters of a few widths, as in a proportional font; bold adds its own amount to letters and to
// the space, so that a space can be wider or narrower in bold than in the regular font.
class ProportionalMeasurer : public markup::TextMeasurer {
public:
    ProportionalMeasurer(int boldLetter, int boldSpace)
        : boldLetter_(boldLetter), boldSpace_(boldSpace) {}

    int Width(const RunStyle& style, const wchar_t* text, std::size_t length) override {
        int width = 0;
        for (std::size_t i = 0; i < length; ++i) width += CharWidth(style, text[i]);
        return width;
    }

    LineMetrics Metrics(const RunStyle& style) override {
        return FixedWidthMeasurer::MetricsOf(style.SizePoints);
    }

    int CharWidth(const RunStyle& style, wchar_t c) const {
        int width = 7;
        if (c == L' ') {
            width = 4;
        } else if (std::wstring_view(L"il.,'").find(c) != std::wstring_view::npos) {
            width = 3;
        } else if (std::wstring_view(L"frtj").find(c) != std::wstring_view::npos) {
            width = 5;
        } else if (c == L'm' || c == L'w') {
            width = 11;
        } else if (c >= L'A' && c <= L'Z') {
            width = 8;
        }
        if (style.Bold) width += c == L' ' ? boldSpace_ : boldLetter_;
        return width;
    }

private:
    int boldLetter_;
    int boldSpace_;
};

// The width of a piece as the layout adds it up: its words and its spaces measured apart.
int SpansWidth(markup::TextMeasurer& measurer, const markup::Piece& piece) {
    int width = 0;
    const std::wstring& text = piece.Text;
    for (std::size_t i = 0; i < text.size();) {
        const bool space = text[i] == L' ';
        std::size_t j = i;
        while (j < text.size() && (text[j] == L' ') == space) ++j;
        width += measurer.Width(piece.Style, text.data() + i, j - i);
        i = j;
    }
    return width;
}

// The help text, in the wording shipped and the one before. The space in front of a bold span
// is the last of the regular run, the bold word the first of its own: wherever the line breaks,
// inside the span or not, the two words keep the space between them unless the break falls on
// it, and the bold piece starts where the space ends.
TEST(MarkupLayout, SpaceBeforeABoldSpanStaysAtEveryWidth) {
    const wchar_t* const Texts[] = {
        L"Choose a category on the left, select a tool in the list and start it with a double "
        L"click, Enter or the <b>Run selected</b> button. Tools start with administrator rights. "
        L"Clear <b>Show detailed tips</b> for a compact list.",
        L"Choose a category on the left, select a tool in the list and start it with a double "
        L"click, Enter or the <b>Run selected</b> button. Tools start with administrator rights. "
        L"Untick <b>Show detailed tips</b> for a compact list.",
    };
    const struct {
        int BoldLetter;
        int BoldSpace;
    } Fonts[] = {{0, 0}, {1, 2}, {2, -1}};
    for (const wchar_t* text : Texts) {
        for (const auto& font : Fonts) {
            SCOPED_TRACE(Narrow(text).substr(0, 24) + "... bold +" +
                         std::to_string(font.BoldLetter) + ", space " +
                         std::to_string(font.BoldSpace));
            ProportionalMeasurer measurer(font.BoldLetter, font.BoldSpace);
            const std::vector<markup::Run> runs = markup::Parse(text, Base());
            std::wstring plain;
            int widestWord = 0;
            for (const markup::Run& run : runs) {
                plain += run.Text;
                for (std::size_t i = 0; i < run.Text.size();) {
                    std::size_t j = run.Text.find(L' ', i);
                    if (j == std::wstring::npos) j = run.Text.size();
                    widestWord = std::max(
                        widestWord, measurer.Width(run.Style, run.Text.data() + i, j - i));
                    i = j + 1;
                }
            }
            const int full = markup::Layout(runs, 0, measurer).Width;
            int breaksInsideBold = 0;
            for (int width = full; width >= widestWord; --width) {
                SCOPED_TRACE(width);
                const TextLayout layout = markup::Layout(runs, width, measurer);
                std::wstring joined;
                for (const markup::Line& line : layout.Lines) {
                    std::wstring lineText;
                    int x = 0;
                    for (std::size_t i = 0; i < line.Pieces.size(); ++i) {
                        const markup::Piece& piece = line.Pieces[i];
                        ASSERT_EQ(piece.X, x);
                        ASSERT_EQ(piece.Width, SpansWidth(measurer, piece));
                        if (i > 0) {
                            ASSERT_NE(piece.Style, line.Pieces[i - 1].Style);
                        }
                        x += piece.Width;
                        lineText += piece.Text;
                    }
                    ASSERT_LE(line.Width, width);
                    if (!line.Pieces.empty() && line.Pieces.back().Style.Bold &&
                        lineText.find(L"Show") != std::wstring::npos &&
                        lineText.find(L"tips") == std::wstring::npos) {
                        ++breaksInsideBold;
                    }
                    if (!joined.empty()) joined += L' ';
                    joined += lineText;
                }
                // A break drops the one space it falls on, and only that.
                ASSERT_EQ(Narrow(joined), Narrow(plain));
            }
            EXPECT_GT(breaksInsideBold, 0);
        }
    }
}

// Deterministic garbage built from pieces of markup: every result must still be well-formed.
TEST(MarkupLayout, BrokenMarkupKeepsInvariants) {
    const std::wstring Tokens[] = {L"<font size=",
                                   L"4>",
                                   L"<font color=#117700>",
                                   L"</font>",
                                   L"<b>",
                                   L"</b>",
                                   L"<i>",
                                   L"<u>",
                                   L"</u>",
                                   L"<br>",
                                   L"<",
                                   L">",
                                   L"&amp;",
                                   L"&",
                                   L"x",
                                   L"word",
                                   L" ",
                                   L"   ",
                                   L"abcdefghijklmnopqrstuvwxyz",
                                   L"\"",
                                   L"=",
                                   L"#zz",
                                   L"<font size=0>",
                                   L"<font size=99999>",
                                   std::wstring(1, L'\0'),
                                   L"<font size=5 color='#abcdef'>"};
    constexpr std::size_t TokenCount = sizeof Tokens / sizeof Tokens[0];
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 1500; ++round) {
        std::wstring text;
        const std::uint32_t count = next() % 40;
        for (std::uint32_t k = 0; k < count; ++k) text += Tokens[next() % TokenCount];
        const int width = static_cast<int>(next() % 120) - 10;
        SCOPED_TRACE(Narrow(text) + " at " + std::to_string(width));

        const std::vector<markup::Run> runs = markup::Parse(text, Base());
        std::size_t breaks = 0;
        std::size_t visible = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const markup::Run& run = runs[i];
            ASSERT_GE(run.Style.SizePoints, markup::MinPoints);
            ASSERT_LE(run.Style.SizePoints, markup::MaxPoints);
            if (run.LineBreak) {
                ++breaks;
                ASSERT_TRUE(run.Text.empty());
                continue;
            }
            ASSERT_FALSE(run.Text.empty());
            if (i > 0) {
                ASSERT_TRUE(runs[i - 1].LineBreak || runs[i - 1].Style != run.Style);
            }
            for (wchar_t c : run.Text) {
                ASSERT_GE(static_cast<std::uint32_t>(c), 0x20u);
                if (c != L' ') ++visible;
            }
        }

        FixedWidthMeasurer measurer;
        const TextLayout layout = markup::Layout(runs, width, measurer);
        if (runs.empty()) {
            ASSERT_TRUE(layout.Lines.empty());
            continue;
        }
        ASSERT_GE(layout.Lines.size(), breaks + 1);
        if (width <= 0) {
            ASSERT_EQ(layout.Lines.size(), breaks + 1);
        }
        int top = 0;
        std::size_t placed = 0;
        for (const markup::Line& line : layout.Lines) {
            ASSERT_EQ(line.Top, top);
            top += line.Height;
            int x = 0;
            std::size_t characters = 0;
            for (const markup::Piece& piece : line.Pieces) {
                ASSERT_EQ(piece.X, x);
                ASSERT_FALSE(piece.Text.empty());
                ASSERT_EQ(piece.Width, static_cast<int>(piece.Text.size()) *
                                           FixedWidthMeasurer::CharWidth(piece.Style));
                ASSERT_LE(piece.Ascent, line.Ascent);
                x += piece.Width;
                characters += piece.Text.size();
                for (wchar_t c : piece.Text) placed += c != L' ';
            }
            ASSERT_EQ(line.Width, x);
            if (width > 0 && line.Width > width) {
                ASSERT_EQ(characters, 1u);
            }
        }
        ASSERT_EQ(layout.Height, top);
        ASSERT_EQ(placed, visible);
    }
}

TEST(MarkupText, WhatAReaderHears) {
    const struct {
        const wchar_t* markup;
        const wchar_t* plain;
        const wchar_t* first;
    } cases[] = {
        {L"<font size=\"14\" color=\"#385D3F\">Disk Management</font><br><font size=\"10\">"
         L"Partitions &amp; drive letters</font><br>",
         L"Disk Management\nPartitions & drive letters\n", L"Disk Management"},
        {L"<b>Bold</b> and <u>plain</u>", L"Bold and plain", L"Bold and plain"},
        {L"<br><br>After breaks", L"\n\nAfter breaks", L"After breaks"},
        {L"Name  <br>", L"Name  \n", L"Name"},
        {L"<unknown>kept</unknown> &bogus;", L"kept &bogus;", L"kept &bogus;"},
        {L"", L"", L""},
        {L"<br>", L"\n", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.markup)));
        EXPECT_EQ(controls::markup::PlainText(c.markup), c.plain);
        EXPECT_EQ(controls::markup::FirstLine(c.markup), c.first);
    }
}

}  // namespace
