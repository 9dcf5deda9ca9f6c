// Pictures with alpha: decoded once into a premultiplied 32-bit DIB and drawn with AlphaBlend.
// An opaque picture of at most 256 colours is kept as an 8-bit DIB with its palette instead.
#pragma once

#include "controls/drawing/drawing.h"
#include "controls/gdi.h"
#include "controls/picture_decode.h"

#include <windows.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace controls {

class Image {
public:
    Image() = default;
    Image(Image&& other) noexcept { *this = std::move(other); }
    Image& operator=(Image&& other) noexcept {
        if (this == &other) return *this;
        // A bitmap still selected into a DC cannot be deleted: the DC goes first.
        source_.Reset();
        bitmap_ = std::move(other.bitmap_);
        source_ = std::move(other.source_);
        keepsSource_ = std::exchange(other.keepsSource_, false);
        bits_ = std::exchange(other.bits_, nullptr);
        palette_ = std::move(other.palette_);
        other.palette_.clear();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        return *this;
    }

    // PNG or GIF (its first frame); an empty image when the data is not one, or is damaged or
    // larger than MaxPictureSide.
    static Image FromEncoded(const void* data, size_t size);
    // An uncompressed 32-bit BMP file whose fourth byte is straight alpha (GDI+ would drop it).
    static Image FromBmp32(const void* data, size_t size);
    // Either of the above by the data's signature.
    static Image FromBytes(const void* data, size_t size);
    // Pixels already decoded or drawn; empty for an empty picture.
    static Image FromDecoded(const DecodedPicture& picture);
    // A transparent 32-bit picture of at most MaxPicturePixels, for Fill to fill in part by part.
    static Image Transparent(int width, int height);

    // Copies premultiplied pixels into the picture with their top left at (x, y); false, and
    // nothing copied, when they do not fit or the picture is kept as palette indices.
    bool Fill(int x, int y, const DecodedPicture& part);

    // The picture at another size, every pixel of it averaged in (see Resample); empty when the
    // size is not one a picture may have.
    Image Resized(int width, int height) const;

    bool Empty() const { return !bitmap_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws the source rectangle (whole picture by default) into the destination, scaled.
    void Draw(HDC dc, int x, int y, int width, int height) const;
    void DrawPart(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight) const;

    // From the next draw on, keeps the bitmap selected into a DC of its own, for a picture drawn
    // many times at each paint (a list's icons, one per row), where selecting it into a DC at
    // every draw cost a fifth of a repaint. The DC costs memory (some 5 KB under Wine); a
    // picture drawn once a paint does without.
    void KeepSourceDc() { keepsSource_ = true; }

    // The bitmap, for tests.
    HBITMAP Handle() const { return bitmap_.Get(); }
    // Premultiplied BGRA pixel at (x, y), for tests.
    DWORD PixelAt(int x, int y) const;
    // Kept as 8-bit palette indices (see above), for tests.
    bool IsIndexed() const { return !palette_.empty(); }

private:
    // Transparent when topDownPixels is null.
    static Image FromPremultiplied(int width, int height, const DWORD* topDownPixels);
    static Image FromIndexed(const struct IndexedPicture& picture);

    Bitmap bitmap_;
    void* bits_ = nullptr;  // owned by bitmap_: 32-bit pixels, or one byte each when indexed
    std::vector<DWORD> palette_;  // 0xFFRRGGBB; empty for a 32-bit picture
    int width_ = 0, height_ = 0;
    // See KeepSourceDc. Declared after bitmap_, so that it is deleted first and lets it go.
    mutable MemoryDcHandle source_;
    bool keepsSource_ = false;
};

// A strip of equally wide pictures, indexed from 0.
class ImageList {
public:
    ImageList() = default;
    ImageList(Image strip, int pictureWidth, int pictureHeight);
    // The pictures of a drawing's cells at the given size, each drawn the first time it is
    // shown: a list shows a few of its icons at a time, and drawing all of them at once would
    // hold up a start at a large display scale. The drawing is let go once all are drawn.
    ImageList(Drawing drawing, int pictureWidth, int pictureHeight);

    int Count() const;
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }
    // Nothing for an index outside the list.
    void Draw(HDC dc, int index, int x, int y) const;

private:
    mutable Image strip_;  // drawn into as its cells are first shown
    int width_ = 32, height_ = 32;
    mutable Drawing drawing_;
    mutable std::vector<bool> drawn_;
    mutable int left_ = 0;  // cells not drawn yet
};

}  // namespace controls
