// Markup on a GDI device: measuring for the layout, and drawing the laid-out lines.
#pragma once

#include "controls/gdi.h"
#include "controls/markup.h"
#include "controls/scale.h"
#include "controls/width_table.h"

#include <windows.h>

#include <functional>
#include <map>
#include <tuple>

namespace controls {

// Measures with real fonts on a device context, sized for a display of dpi dots per inch; keeps
// every font it makes until the dpi changes, and remembers the widths it measured until a sizing
// ends without asking for them (a refill lays out the same words again).
class GdiMeasurer final : public markup::TextMeasurer {
public:
    explicit GdiMeasurer(HDC dc, int dpi = DesignDpi) : dc_(dc), dpi_(dpi), font_(dc) {}
    // It remembers a place in its own table of fonts.
    GdiMeasurer(const GdiMeasurer&) = delete;
    GdiMeasurer& operator=(const GdiMeasurer&) = delete;

    int Dpi() const { return dpi_; }
    void SetDpi(int dpi);

    int Width(const markup::RunStyle& style, const wchar_t* text, size_t length) override;
    markup::LineMetrics Metrics(const markup::RunStyle& style) override;

    HFONT FontFor(const markup::RunStyle& style);
    HDC Dc() const { return dc_; }

    // Ends a sizing of a control's texts: widths it did not ask for are forgotten, so that memory
    // follows what is shown rather than everything ever shown.
    void EndSizing();

private:
    using Key = std::tuple<std::wstring, int, bool, bool, bool>;
    struct FontWidths {
        Font Made;
        WidthTable Widths;
    };
    FontWidths& Entry(const markup::RunStyle& style);

    HDC dc_;
    int dpi_;
    std::map<Key, FontWidths> fonts_;
    // The font of the last call, which the next one mostly wants.
    std::map<Key, FontWidths>::iterator last_ = fonts_.end();
    size_t remembered_ = 0;  // widths of all fonts: emptied past a bound, so memory stays flat
    unsigned sizing_ = 0;
    // The font measured with last stays in the DC until another is wanted: a DC that measures
    // only, and selecting a font for every word costs more than measuring it. After fonts_, so
    // that the DC has its own font back before they are deleted.
    KeptSelection font_;
};

// The base style of a control's font: face, height as stored (negative pixels), colour.
markup::RunStyle BaseStyle(const wchar_t* face, int height, COLORREF color);

// The colour a piece of text is drawn in, by its style.
using PieceColor = std::function<COLORREF(const markup::RunStyle&)>;

// Draws a layout into dc with its top left corner at (x, y), clipped to clip, with the fonts of
// measurer; each piece in the colour its style names, or in what color gives.
void DrawLayout(HDC dc, GdiMeasurer& measurer, const markup::TextLayout& layout, int x, int y,
                const RECT& clip, const PieceColor& color = nullptr);

// Lays out and draws markup in one go, wrapped to the width of area; colours as DrawLayout's.
void DrawMarkup(HDC dc, const std::wstring& text, const markup::RunStyle& base, const RECT& area,
                bool wrap, const PieceColor& color = nullptr, int dpi = DesignDpi);

}  // namespace controls
