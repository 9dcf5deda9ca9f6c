#include "controls/gdi.h"

namespace controls {

namespace {

// About 112 KB of buffer at the usual widths, and never fewer rows than a short list row.
constexpr int BandPixels = 28 * 1024;
constexpr int FewestRows = 32;

}  // namespace

Bitmap MakeDib32(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

PaintBuffer& PaintBuffer::ForUiThread() {
    // The kit paints on its one UI thread.
    static PaintBuffer buffer;
    return buffer;
}

PaintBuffer::~PaintBuffer() {
    // The bitmap can be deleted only once the DC lets go of it.
    if (oldBitmap_) SelectObject(dc_.Get(), oldBitmap_);
}

void PaintBuffer::Shrink() {
    if (taken_ || rows_ <= BandRows(width_)) return;
    if (oldBitmap_) SelectObject(dc_.Get(), oldBitmap_);
    oldBitmap_ = nullptr;
    bitmap_.Reset();
    width_ = rows_ = 0;
}

int PaintBuffer::BandRows(int width) {
    const int rows = width > 0 ? BandPixels / width : FewestRows;
    return rows < FewestRows ? FewestRows : rows;
}

HDC PaintBuffer::Take(int width, int rows) {
    if (taken_ || width <= 0 || rows <= 0) return nullptr;
    if (width > width_ || rows > rows_) {
        // Made for this band and the bands of its width, not for the largest of all that came
        // before: the main window's rare full repaint does not leave a wide buffer to the lists.
        const int height = rows > BandRows(width) ? rows : BandRows(width);
        if (!dc_) dc_.Reset(CreateCompatibleDC(nullptr));
        if (!dc_) return nullptr;
        // Let the old one go first: the two are never needed at once.
        if (oldBitmap_) SelectObject(dc_.Get(), oldBitmap_);
        oldBitmap_ = nullptr;
        bitmap_.Reset();
        width_ = rows_ = 0;
        void* bits = nullptr;
        bitmap_ = MakeDib32(width, height, &bits);
        if (!bitmap_) return nullptr;
        oldBitmap_ = SelectObject(dc_.Get(), bitmap_.Get());
        width_ = width;
        rows_ = height;
    }
    taken_ = true;
    return dc_.Get();
}

Font MakeFont(const wchar_t* face, int height, bool bold, bool italic, bool underline) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return Font(CreateFontIndirectW(&lf));
}

void DrawFocusCue(HDC dc, const RECT& area) {
    const int saved = SaveDC(dc);
    SetTextColor(dc, 0x00000000);
    SetBkColor(dc, 0x00FFFFFF);
    DrawFocusRect(dc, &area);
    RestoreDC(dc, saved);
}

void FillVerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
    TRIVERTEX vertices[2] = {
        {area.left, area.top, static_cast<COLOR16>(GetRValue(top) << 8),
         static_cast<COLOR16>(GetGValue(top) << 8), static_cast<COLOR16>(GetBValue(top) << 8), 0},
        {area.right, area.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
         static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8),
         0},
    };
    GRADIENT_RECT rect = {0, 1};
    GradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

void FillSolid(HDC dc, const RECT& area, COLORREF color) {
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void InvalidateShown(HWND window, const RECT* area) {
    if (window && IsWindowVisible(window)) InvalidateRect(window, area, FALSE);
}

void FrameSolid(HDC dc, const RECT& area, COLORREF color, int width) {
    FillSolid(dc, {area.left, area.top, area.right, area.top + width}, color);
    FillSolid(dc, {area.left, area.bottom - width, area.right, area.bottom}, color);
    FillSolid(dc, {area.left, area.top, area.left + width, area.bottom}, color);
    FillSolid(dc, {area.right - width, area.top, area.right, area.bottom}, color);
}

}  // namespace controls
