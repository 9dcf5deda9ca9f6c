#include "controls/image.h"

#include "controls/picture_decode.h"

#include <cstring>
#include <utility>
#include <vector>

namespace controls {

Image Image::FromPremultiplied(int width, int height, const DWORD* pixels) {
    Image image;
    void* bits = nullptr;
    Bitmap bitmap = MakeDib32(width, height, &bits);
    if (!bitmap) return image;
    if (pixels)
        std::memcpy(bits, pixels, size_t(width) * height * 4);
    else
        std::memset(bits, 0, size_t(width) * height * 4);
    image.bitmap_ = std::move(bitmap);
    image.bits_ = bits;
    image.width_ = width;
    image.height_ = height;
    return image;
}

namespace {

// 8-bit DIB rows are padded to whole DWORDs.
size_t IndexedStride(int width) {
    return (size_t(width) + 3) & ~size_t(3);
}

}  // namespace

Image Image::FromIndexed(const IndexedPicture& picture) {
    Image image;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = picture.Width;
    info.header.biHeight = -picture.Height;  // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = static_cast<DWORD>(picture.Palette.size());
    for (size_t i = 0; i < picture.Palette.size(); ++i) {
        const std::uint32_t c = picture.Palette[i];
        info.colours[i] = {BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return image;
    const size_t stride = IndexedStride(picture.Width);
    for (int y = 0; y < picture.Height; ++y)
        std::memcpy(static_cast<BYTE*>(bits) + stride * y,
                    picture.Indices.data() + size_t(picture.Width) * y, size_t(picture.Width));
    image.bitmap_.Reset(bitmap);
    image.bits_ = bits;
    image.palette_.assign(picture.Palette.begin(), picture.Palette.end());
    image.width_ = picture.Width;
    image.height_ = picture.Height;
    return image;
}

Image Image::FromEncoded(const void* data, size_t size) {
    return FromDecoded(DecodePicture(data, size));
}

Image Image::Transparent(int width, int height) {
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > MaxPicturePixels)
        return Image();
    return FromPremultiplied(width, height, nullptr);
}

bool Image::Fill(int x, int y, const DecodedPicture& part) {
    if (!bits_ || IsIndexed() || part.Empty() || x < 0 || y < 0 || part.Width > width_ - x ||
        part.Height > height_ - y)
        return false;
    // GDI may still be drawing from the bitmap: its queued calls go first.
    GdiFlush();
    auto* rows = static_cast<DWORD*>(bits_);
    for (int r = 0; r < part.Height; ++r)
        std::memcpy(rows + size_t(y + r) * width_ + x, part.Pixels.data() + size_t(r) * part.Width,
                    size_t(part.Width) * 4);
    return true;
}

Image Image::FromDecoded(const DecodedPicture& decoded) {
    if (decoded.Empty()) return Image();
    const IndexedPicture indexed = Indexed(decoded);
    if (!indexed.Empty()) {
        Image image = FromIndexed(indexed);
        if (!image.Empty()) return image;
    }
    return FromPremultiplied(decoded.Width, decoded.Height,
                             reinterpret_cast<const DWORD*>(decoded.Pixels.data()));
}

Image Image::FromBmp32(const void* data, size_t size) {
    const auto* bytes = static_cast<const BYTE*>(data);
    if (!bytes || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return Image();
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER header;
    std::memcpy(&file, bytes, sizeof file);
    std::memcpy(&header, bytes + sizeof file, sizeof header);
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (file.bfType != 0x4D42 || header.biBitCount != 32 || header.biCompression != BI_RGB ||
        width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide ||
        file.bfOffBits > size || size - file.bfOffBits < size_t(width) * height * 4)
        return Image();
    std::vector<DWORD> pixels(size_t(width) * height);
    const bool bottomUp = header.biHeight > 0;
    for (int y = 0; y < height; ++y) {
        const BYTE* row =
            bytes + file.bfOffBits + size_t(bottomUp ? height - 1 - y : y) * width * 4;
        for (int x = 0; x < width; ++x) {
            DWORD pixel;
            std::memcpy(&pixel, row + size_t(x) * 4, 4);
            pixels[size_t(y) * width + x] = Premultiplied(pixel);
        }
    }
    return FromPremultiplied(width, height, pixels.data());
}

Image Image::FromBytes(const void* data, size_t size) {
    if (size >= 2 && static_cast<const BYTE*>(data)[0] == 'B' &&
        static_cast<const BYTE*>(data)[1] == 'M')
        return FromBmp32(data, size);
    return FromEncoded(data, size);
}

void Image::Draw(HDC dc, int x, int y, int width, int height) const {
    DrawPart(dc, x, y, width, height, 0, 0, width_, height_);
}

void Image::DrawPart(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                     int srcHeight) const {
    if (!bitmap_ || width <= 0 || height <= 0) return;
    MemoryDcHandle once;  // the DC of this draw alone
    HDC source = source_.Get();
    if (!source) {
        MemoryDc made(dc);
        if (!made || !SelectObject(made.Get(), bitmap_.Get())) return;
        source = made.Get();
        if (keepsSource_)
            source_ = std::move(made);
        else
            once = std::move(made);
    }
    // An indexed picture is opaque: drawn whole, as its 32-bit form with alpha 255 would be.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, BYTE(IsIndexed() ? 0 : AC_SRC_ALPHA)};
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    AlphaBlend(dc, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, blend);
    SetStretchBltMode(dc, oldMode);
}

Image Image::Resized(int width, int height) const {
    if (!bits_) return Image();
    DecodedPicture source;
    source.Width = width_;
    source.Height = height_;
    if (IsIndexed()) {
        source.Pixels.reserve(size_t(width_) * height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) source.Pixels.push_back(PixelAt(x, y));
    } else {
        const auto* pixels = static_cast<const DWORD*>(bits_);
        source.Pixels.assign(pixels, pixels + size_t(width_) * height_);
    }
    const DecodedPicture resized = Resample(source, width, height);
    if (resized.Empty()) return Image();
    return FromPremultiplied(width, height, reinterpret_cast<const DWORD*>(resized.Pixels.data()));
}

DWORD Image::PixelAt(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (IsIndexed()) {
        const BYTE index = static_cast<const BYTE*>(bits_)[IndexedStride(width_) * y + x];
        return index < palette_.size() ? palette_[index] : 0;
    }
    return static_cast<const DWORD*>(bits_)[size_t(y) * width_ + x];
}

ImageList::ImageList(Image strip, int pictureWidth, int pictureHeight)
    : strip_(std::move(strip)), width_(pictureWidth), height_(pictureHeight) {
    strip_.KeepSourceDc();
}

ImageList::ImageList(Drawing drawing, int pictureWidth, int pictureHeight)
    : width_(pictureWidth), height_(pictureHeight) {
    if (drawing.Empty() || pictureWidth <= 0 || pictureHeight <= 0 ||
        static_cast<long long>(pictureWidth) * drawing.CellCount() * pictureHeight >
            MaxPicturePixels)
        return;
    strip_ = Image::Transparent(pictureWidth * drawing.CellCount(), pictureHeight);
    if (strip_.Empty()) return;
    strip_.KeepSourceDc();
    left_ = drawing.CellCount();
    drawn_.assign(static_cast<std::size_t>(left_), false);
    drawing_ = std::move(drawing);
}

int ImageList::Count() const {
    return strip_.Empty() || width_ <= 0 ? 0 : strip_.Width() / width_;
}

void ImageList::Draw(HDC dc, int index, int x, int y) const {
    if (index < 0 || index >= Count()) return;
    if (left_ > 0 && !drawn_[index]) {
        // A cell the drawing cannot give stays transparent, as a missing icon would be.
        strip_.Fill(index * width_, 0, drawing_.RenderCell(index, width_, height_));
        drawn_[index] = true;
        if (--left_ == 0) drawing_ = Drawing();
    }
    strip_.DrawPart(dc, x, y, width_, height_, index * width_, 0, width_, height_);
}

}  // namespace controls
