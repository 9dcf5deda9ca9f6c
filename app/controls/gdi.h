// GDI handles on the one owner, so that no handler carries a bare DeleteObject or DeleteDC.
#pragma once

#include "common/unique_handle.h"

#include <windows.h>

namespace controls {

template <typename H>
struct GdiObjectTraits {
    using Handle = H;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle object) noexcept { DeleteObject(object); }
};

struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle icon) noexcept { DestroyIcon(icon); }
};

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle dc) noexcept { DeleteDC(dc); }
};

using Font = win::Unique<GdiObjectTraits<HFONT>>;
using Bitmap = win::Unique<GdiObjectTraits<HBITMAP>>;
using Brush = win::Unique<GdiObjectTraits<HBRUSH>>;
using Pen = win::Unique<GdiObjectTraits<HPEN>>;
using Icon = win::Unique<IconTraits>;

// A memory DC compatible with a DC (the screen's by default).
class MemoryDc : public win::Unique<MemoryDcTraits> {
public:
    explicit MemoryDc(HDC compatibleWith = nullptr) : Unique(CreateCompatibleDC(compatibleWith)) {}
};

// Selects an object into a DC for the life of the scope. Not an owner: it restores the DC's
// previous selection and deletes nothing.
class SelectIn {
public:
    SelectIn(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectIn() { SelectObject(dc_, old_); }
    SelectIn(const SelectIn&) = delete;
    SelectIn& operator=(const SelectIn&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Limits drawing to a rectangle for the life of the scope; the DC's state is restored after.
class ClipTo {
public:
    ClipTo(HDC dc, const RECT& area) : dc_(dc), saved_(SaveDC(dc)) {
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
    ~ClipTo() { RestoreDC(dc_, saved_); }
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    HDC dc_;
    int saved_;
};

// An off-screen buffer the size of a rectangle: paint into Dc(), then Blit() once. The one
// painting recipe of the kit, so that nothing flickers.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& area);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC Dc() const { return dc_.Get(); }
    void Blit();

private:
    HDC target_;
    RECT area_;
    MemoryDc dc_;
    Bitmap bitmap_;
    HGDIOBJ oldBitmap_;
};

// Answers WM_PAINT: paint(dc, area) draws the invalid area into an off-screen buffer, in the
// window's client coordinates, which is then copied to the window at once.
template <typename PaintFn>
void PaintBuffered(HWND window, PaintFn&& paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!IsRectEmpty(&ps.rcPaint)) {
        BufferedPaint buffer(dc, ps.rcPaint);
        paint(buffer.Dc(), ps.rcPaint);
        buffer.Blit();
    }
    EndPaint(window, &ps);
}

// A font by face, height as stored (negative: character height in pixels) and style.
Font MakeFont(const wchar_t* face, int height, bool bold = false, bool italic = false,
              bool underline = false);

// The dotted keyboard-focus rectangle, in black and white whatever the DC's colours are.
void DrawFocusCue(HDC dc, const RECT& area);

// Vertical gradient from top colour to bottom colour.
void FillVerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom);
void FillSolid(HDC dc, const RECT& area, COLORREF color);
// A rectangle outline, width pixels thick inside the area.
void FrameSolid(HDC dc, const RECT& area, COLORREF color, int width = 1);

}  // namespace controls
