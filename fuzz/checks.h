// What both fuzz targets share: input decoding, a deterministic measurer, and the promises of
// markup.h checked on every result, so that a wrong answer is a finding as much as a crash.
#pragma once

#include "controls/markup.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

namespace markup = controls::markup;

// Little-endian pairs, so NUL, surrogate halves and noncharacters all occur; an odd last byte
// is dropped.
inline std::wstring Utf16(const std::uint8_t* data, std::size_t size) {
    std::wstring text(size / 2, L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    return text;
}

// Widths add up character by character, as the layout assumes of GDI; they vary with the
// character and the style so that lines break at uneven places, and some characters take no
// room at all, as combining marks do. A scale above 1 makes a few characters overflow int,
// where widths stop at INT_MAX and the layout has to saturate its sums.
class Measurer : public markup::TextMeasurer {
public:
    explicit Measurer(int scale = 1) : scale_(scale) {}

    int Width(const markup::RunStyle& style, const wchar_t* text, std::size_t length) override {
        long long total = 0;
        for (std::size_t i = 0; i < length; ++i) {
            total = std::min<long long>(total + Scaled(CharWidth(style, text[i])), INT_MAX);
        }
        return static_cast<int>(total);
    }

    markup::LineMetrics Metrics(const markup::RunStyle& style) override {
        const int height = (style.SizePoints * 4 + 1) / 3;
        return {Scaled(height), Scaled(style.Italic ? height : height * 3 / 4)};
    }

    // Whether sums of widths and heights stay exact, so that the layout can be checked to the
    // pixel.
    bool Exact() const { return scale_ == 1; }

    static int CharWidth(const markup::RunStyle& style, wchar_t c) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code % 11 == 0) return 0;
        return style.SizePoints / 2 + (style.Bold ? 1 : 0) + static_cast<int>(code % 3);
    }

private:
    int Scaled(int value) const {
        return static_cast<int>(std::min<long long>(static_cast<long long>(value) * scale_,
                                                     INT_MAX));
    }

    int scale_;
};

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void Require(bool holds, const char* what) {
    if (!holds) Fail(what);
}

inline bool IsHigh(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLow(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

inline std::wstring WithoutSpaces(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c != L' ') out += c;
    }
    return out;
}

inline void CheckRuns(const std::vector<markup::Run>& runs, const markup::RunStyle& base) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const markup::Run& run = runs[i];
        Require(run.Style.SizePoints >= markup::MinPoints &&
                    run.Style.SizePoints <= markup::MaxPoints,
                "sizes are clamped");
        Require(run.Style.Face == base.Face, "the face is the base's");
        if (run.LineBreak) {
            Require(run.Text.empty(), "a break has no text");
            continue;
        }
        Require(!run.Text.empty(), "a text run has text");
        Require(i == 0 || runs[i - 1].LineBreak || runs[i - 1].Style != run.Style,
                "adjacent text runs differ in style");
        for (wchar_t c : run.Text) {
            Require(static_cast<std::uint32_t>(c) >= 0x20u, "control characters are dropped");
        }
    }
}

// One character, or one surrogate pair, is all that may stick out of a wrapped line.
inline bool IsOneCharacter(const std::wstring& text) {
    return text.size() == 1 || (text.size() == 2 && IsHigh(text[0]) && IsLow(text[1]));
}

inline void CheckLayout(const std::vector<markup::Run>& runs, int maxWidth,
                        const markup::TextLayout& layout, Measurer& measurer) {
    if (runs.empty()) {
        Require(layout.Lines.empty() && layout.Width == 0 && layout.Height == 0,
                "no runs, no lines");
        return;
    }
    std::size_t breaks = 0;
    std::wstring given;
    for (const markup::Run& run : runs) {
        breaks += run.LineBreak ? 1 : 0;
        given += run.Text;
    }
    Require(layout.Lines.size() >= breaks + 1, "every break starts a line");
    Require(maxWidth > 0 || layout.Lines.size() == breaks + 1, "no wrapping without a width");

    // Pixel sums hold only while nothing saturates; the rest holds always.
    const bool exact = measurer.Exact();
    long long top = 0;
    int widest = 0;
    std::wstring placed;
    for (const markup::Line& line : layout.Lines) {
        Require(line.Height >= 0 && line.Width >= 0, "lines have a size");
        Require(exact ? line.Top == top : line.Top >= top, "lines follow each other");
        top = exact ? top + line.Height : line.Top;
        long long x = 0;
        int ascent = 0;
        int descent = 0;
        std::wstring text;
        for (const markup::Piece& piece : line.Pieces) {
            Require(!piece.Text.empty(), "a piece has text");
            Require(exact ? piece.X == x : piece.X >= x, "pieces follow each other");
            Require(!exact || piece.Width == measurer.Width(piece.Style, piece.Text.data(),
                                                            piece.Text.size()),
                    "a piece is as wide as its text");
            Require(piece.Ascent <= line.Ascent, "pieces share the line's baseline");
            const markup::LineMetrics m = measurer.Metrics(piece.Style);
            ascent = std::max(ascent, m.Ascent);
            descent = std::max(descent, m.Height - m.Ascent);
            x = exact ? x + piece.Width : piece.X;
            text += piece.Text;
        }
        Require(!exact || line.Width == x, "a line is as wide as its pieces");
        if (!line.Pieces.empty()) {
            Require(line.Ascent == ascent, "the baseline is the tallest piece's");
            Require(!exact || line.Height == ascent + descent,
                    "a line is as high as its tallest piece");
            Require(text.back() != L' ', "spaces that end a line are dropped");
        }
        Require(maxWidth <= 0 || line.Width <= maxWidth || IsOneCharacter(text),
                "only a single character sticks out of a line");
        widest = std::max(widest, line.Width);
        placed += text;
    }
    Require(exact ? layout.Height == top : layout.Height >= top,
            "the layout is as high as its lines");
    Require(layout.Width == widest, "the layout is as wide as its widest line");
    Require(WithoutSpaces(placed) == WithoutSpaces(given), "only spaces are lost");
}

}  // namespace fuzz
