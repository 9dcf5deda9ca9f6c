#include "controls/markup_paint.h"

namespace controls {

namespace {

// Sizes are points: a display's dpi makes them pixels.
int PixelHeight(int points, int dpi) {
    return -MulDiv(points, dpi, 72);
}

}  // namespace

void GdiMeasurer::SetDpi(int dpi) {
    if (dpi == dpi_) return;
    font_.Restore();
    dpi_ = dpi;
    fonts_.clear();
    last_ = fonts_.end();
    remembered_ = 0;
}

GdiMeasurer::FontWidths& GdiMeasurer::Entry(const markup::RunStyle& style) {
    // Only the font decides a width: face, size and the three flags.
    if (last_ != fonts_.end()) {
        const auto& [face, size, bold, italic, underline] = last_->first;
        if (size == style.SizePoints && bold == style.Bold && italic == style.Italic &&
            underline == style.Underline && face == style.Face)
            return last_->second;
    }
    Key key{style.Face, style.SizePoints, style.Bold, style.Italic, style.Underline};
    last_ = fonts_.find(key);
    if (last_ == fonts_.end()) {
        FontWidths entry;
        entry.Made = MakeFont(style.Face.c_str(), PixelHeight(style.SizePoints, dpi_), style.Bold,
                              style.Italic, style.Underline);
        last_ = fonts_.emplace(std::move(key), std::move(entry)).first;
    }
    return last_->second;
}

HFONT GdiMeasurer::FontFor(const markup::RunStyle& style) {
    return Entry(style).Made.Get();
}

int GdiMeasurer::Width(const markup::RunStyle& style, const wchar_t* text, size_t length) {
    constexpr size_t MaxRemembered = 16384;
    FontWidths& font = Entry(style);
    const int known = font.Widths.Find(text, length, sizing_);
    if (known >= 0) return known;
    font_.Select(font.Made.Get());
    SIZE extent = {0, 0};
    // GetTextExtentPoint32 takes an int count; pieces longer than that never reach here.
    GetTextExtentPoint32W(dc_, text, static_cast<int>(length), &extent);
    if (remembered_ >= MaxRemembered) {
        for (auto& entry : fonts_) entry.second.Widths.Clear();
        remembered_ = 0;
    }
    const size_t before = font.Widths.Size();
    font.Widths.Add(text, length, extent.cx, sizing_);
    remembered_ += font.Widths.Size() - before;
    return extent.cx;
}

void GdiMeasurer::EndSizing() {
    // Keeps what the sizing that ends now asked for.
    const unsigned ending = sizing_++;
    remembered_ = 0;
    for (auto& entry : fonts_) {
        entry.second.Widths.ForgetBefore(ending);
        remembered_ += entry.second.Widths.Size();
    }
}

markup::LineMetrics GdiMeasurer::Metrics(const markup::RunStyle& style) {
    font_.Select(FontFor(style));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return {metrics.tmHeight, metrics.tmAscent};
}

markup::RunStyle BaseStyle(const wchar_t* face, int height, COLORREF color) {
    markup::RunStyle style;
    style.Face = face;
    // Stored heights are character heights in pixels at 96 dpi: -11 is 8 points.
    style.SizePoints = MulDiv(height < 0 ? -height : height, 72, 96);
    style.Color = markup::SwapRedBlue(color);
    return style;
}

void DrawLayout(HDC dc, GdiMeasurer& measurer, const markup::TextLayout& layout, int x, int y,
                const RECT& clip, const PieceColor& color) {
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = GetTextColor(dc);
    // Most pieces share the font and colour of the one before: set only what changes.
    KeptSelection font(dc);
    COLORREF textColor = oldColor;
    for (const markup::Line& line : layout.Lines) {
        const int top = y + line.Top;
        if (top >= clip.bottom) break;
        if (top + line.Height <= clip.top) continue;
        for (const markup::Piece& piece : line.Pieces) {
            const int left = x + piece.X;
            if (left >= clip.right) break;
            if (left + piece.Width <= clip.left) continue;
            font.Select(measurer.FontFor(piece.Style));
            const COLORREF pieceColor =
                color ? color(piece.Style) : markup::SwapRedBlue(piece.Style.Color);
            if (pieceColor != textColor) {
                SetTextColor(dc, pieceColor);
                textColor = pieceColor;
            }
            ExtTextOutW(dc, left, top + line.Ascent - piece.Ascent, ETO_CLIPPED, &clip,
                        piece.Text.c_str(), static_cast<UINT>(piece.Text.size()), nullptr);
        }
    }
    font.Restore();
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void DrawMarkup(HDC dc, const std::wstring& text, const markup::RunStyle& base, const RECT& area,
                bool wrap, const PieceColor& color, int dpi) {
    GdiMeasurer measurer(dc, dpi);
    const auto layout =
        markup::Layout(markup::Parse(text, base), wrap ? area.right - area.left : 0, measurer);
    DrawLayout(dc, measurer, layout, area.left, area.top, area, color);
}

}  // namespace controls
