// Owners for GDI handles, so that no handler carries a bare DeleteObject or DeleteDC.
#pragma once

#include <windows.h>

#include <utility>

namespace controls {

template <typename Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;

// A memory DC compatible with a DC (the screen's by default), deleted with the object.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith = nullptr) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDc() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// Selects an object into a DC for the life of the scope.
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

// An off-screen buffer the size of a rectangle: paint into Dc(), then Blit() once. The one
// painting recipe of the kit, so that nothing flickers.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& area);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC Dc() const { return dc_; }
    void Blit();

private:
    HDC target_;
    RECT area_;
    HDC dc_;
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

// Vertical gradient from top colour to bottom colour.
void FillVerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom);
void FillSolid(HDC dc, const RECT& area, COLORREF color);
// A one-pixel rectangle outline.
void FrameSolid(HDC dc, const RECT& area, COLORREF color);

}  // namespace controls
