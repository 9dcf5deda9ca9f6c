#include "controls/gdi.h"

namespace controls {

BufferedPaint::BufferedPaint(HDC target, const RECT& area)
    : target_(target), area_(area), dc_(target) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    bitmap_.Reset(CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1));
    oldBitmap_ = SelectObject(dc_.Get(), bitmap_.Get());
    // Callers paint in the target's coordinates.
    SetWindowOrgEx(dc_.Get(), area.left, area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
    // The bitmap is deleted after the DC lets go of it (members go in reverse order).
    SelectObject(dc_.Get(), oldBitmap_);
}

void BufferedPaint::Blit() {
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
           dc_.Get(), area_.left, area_.top, SRCCOPY);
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

void FrameSolid(HDC dc, const RECT& area, COLORREF color, int width) {
    FillSolid(dc, {area.left, area.top, area.right, area.top + width}, color);
    FillSolid(dc, {area.left, area.bottom - width, area.right, area.bottom}, color);
    FillSolid(dc, {area.left, area.top, area.left + width, area.bottom}, color);
    FillSolid(dc, {area.right - width, area.top, area.right, area.bottom}, color);
}

}  // namespace controls
