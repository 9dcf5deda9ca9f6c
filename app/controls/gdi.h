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

using MemoryDcHandle = win::Unique<MemoryDcTraits>;

// A memory DC compatible with a DC (the screen's by default).
class MemoryDc : public MemoryDcHandle {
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

// Keeps objects of one kind selected into a DC, selecting only when a different one is wanted,
// and gives the DC back what it held before when done. Not an owner: an object it holds must
// outlive it, or Restore must come first.
class KeptSelection {
public:
    explicit KeptSelection(HDC dc) : dc_(dc) {}
    ~KeptSelection() { Restore(); }
    KeptSelection(const KeptSelection&) = delete;
    KeptSelection& operator=(const KeptSelection&) = delete;

    void Select(HGDIOBJ object) {
        if (object == selected_) return;
        const HGDIOBJ old = SelectObject(dc_, object);
        if (!old || old == HGDI_ERROR) {
            selected_ = nullptr;
            return;
        }
        if (!original_) original_ = old;
        selected_ = object;
    }
    void Restore() {
        if (original_) SelectObject(dc_, original_);
        original_ = selected_ = nullptr;
    }

private:
    HDC dc_;
    HGDIOBJ selected_ = nullptr;
    HGDIOBJ original_ = nullptr;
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

// A 32-bit top-down DIB section; *bits points at its pixels. Empty when it cannot be made.
Bitmap MakeDib32(int width, int height, void** bits);

// The off-screen buffer every paint of the UI thread goes through, band by band. It is kept for
// the program's life and holds one band, not the largest window: a buffer the size of whatever is
// painted, made and freed at each paint, is kept by the C heap under Wine once freed (the main
// window's first paint alone is 1.5 MB).
class PaintBuffer {
public:
    static PaintBuffer& ForUiThread();
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    // How many rows a band of the width may have; a band may be taller where it has to be.
    static int BandRows(int width);
    // The buffer's DC, holding at least width x rows, or nullptr when no buffer can be had or it
    // is in use by a paint further up the stack (then the caller paints straight to its target).
    HDC Take(int width, int rows);
    void Release() { taken_ = false; }
    // Lets go of a buffer that grew past a band for something that would not be cut: made again
    // at the next such paint, it costs less than it would hold in between.
    void Shrink();

private:
    PaintBuffer() = default;
    MemoryDc dc_{nullptr};
    Bitmap bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    int width_ = 0, rows_ = 0;
    bool taken_ = false;
};

// Paints an area of target through the thread's buffer, in horizontal bands: paint(dc, band)
// draws the band in the target's coordinates (anything outside it is cut off), then the band is
// copied to the target at once, so that nothing flickers. cut(top, limit) tells where the band
// that starts at top should end, at limit or before it where something is better not painted in
// two halves (a list's row), or past it for something taller than a band.
template <typename PaintFn, typename CutFn>
void PaintInBands(HDC target, const RECT& area, PaintFn&& paint, CutFn&& cut) {
    const int width = area.right - area.left;
    if (width <= 0 || area.bottom <= area.top) return;
    PaintBuffer& buffer = PaintBuffer::ForUiThread();
    const int rows = PaintBuffer::BandRows(width);
    for (int top = area.top; top < area.bottom;) {
        const int limit = area.bottom - top < rows ? area.bottom : top + rows;
        int bottom = cut(top, limit);
        if (bottom <= top) bottom = limit;
        if (bottom > area.bottom) bottom = area.bottom;
        const RECT band = {area.left, top, area.right, bottom};
        HDC dc = buffer.Take(width, bottom - top);
        if (!dc) {
            paint(target, band);
        } else {
            // A fresh state for each band, as a DC of its own would have; patterns (the dotted
            // focus cue) line up with the area's top as when it was painted whole.
            const int saved = SaveDC(dc);
            SetWindowOrgEx(dc, band.left, band.top, nullptr);
            SetBrushOrgEx(dc, 0, ((area.top - top) % 8 + 8) % 8, nullptr);
            paint(dc, band);
            RestoreDC(dc, saved);  // the band is at the buffer's origin again
            BitBlt(target, band.left, band.top, width, bottom - top, dc, 0, 0, SRCCOPY);
            buffer.Release();
        }
        top = bottom;
    }
    buffer.Shrink();
}

template <typename PaintFn>
void PaintInBands(HDC target, const RECT& area, PaintFn&& paint) {
    PaintInBands(target, area, paint, [](int, int limit) { return limit; });
}

// Answers WM_PAINT: paint(dc, area) draws the invalid area, in the window's client coordinates,
// through the UI thread's off-screen buffer, in bands that end where cut says (see PaintInBands).
template <typename PaintFn, typename CutFn>
void PaintBuffered(HWND window, PaintFn&& paint, CutFn&& cut) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    PaintInBands(dc, ps.rcPaint, paint, cut);
    EndPaint(window, &ps);
}

template <typename PaintFn>
void PaintBuffered(HWND window, PaintFn&& paint) {
    PaintBuffered(window, paint, [](int, int limit) { return limit; });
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

// Marks the area (all of the window without one) for repainting, but only while the window is
// on screen: showing a window paints it whole anyway, and while the window is being built each
// of its many changes would otherwise be a round trip to the window manager (under Wine a
// server request each, before the first paint).
// Wine 8.0: 6 µs each, 40-50 µs with the server on another CPU; 81 while the main window is built.
void InvalidateShown(HWND window, const RECT* area = nullptr);

}  // namespace controls
