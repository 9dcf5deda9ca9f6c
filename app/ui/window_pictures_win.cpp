#include "ui/window_pictures.h"

#include "common/decimal_text.h"
#include "controls/resource.h"
#include "controls/scale.h"

namespace ui {

namespace {

controls::Image DesignPicture(const wchar_t* name) {
    const controls::ResourceBytes bytes =
        controls::FindResourceBytes(GetModuleHandleW(nullptr), name, MAKEINTRESOURCEW(10));
    return controls::Image::FromBytes(bytes.Data, bytes.Size);
}

// Empty without a drawing. (A strip of icons is drawn icon by icon instead: see the window's
// icon lists.)
controls::Image DrawnPicture(const wchar_t* name, int dpi) {
    const controls::Drawing drawing = DrawingResource(name);
    if (drawing.Empty()) return controls::Image();
    return controls::Image::FromDecoded(drawing.Render(
        controls::Scaled(drawing.CellWidth(), dpi), controls::Scaled(drawing.CellHeight(), dpi)));
}

}  // namespace

int VariantFor(int dpi) {
    return controls::PictureVariant(dpi, {100, 150, 200, 300});
}

std::wstring VariantName(const std::wstring& name, int percent) {
    return percent == 100 ? name : name + L"_" + DecimalText(percent);
}

controls::Image PictureFor(controls::Image image, int percent, int dpi, Sizing sizing) {
    if (image.Empty() || sizing == Sizing::Stretch) return image;
    constexpr int Icon = 32;
    const int designWidth = controls::Rescaled(image.Width(), percent, 100);
    const int designHeight = controls::Rescaled(image.Height(), percent, 100);
    int width = controls::Scaled(designWidth, dpi), height = controls::Scaled(designHeight, dpi);
    if (sizing == Sizing::Strip) {
        width = designWidth / Icon * controls::Scaled(Icon, dpi);
        height = controls::Scaled(Icon, dpi);
    }
    if (width == image.Width() && height == image.Height()) return image;
    controls::Image resized = image.Resized(width, height);
    if (resized.Empty()) return image;
    return resized;
}

controls::Drawing DrawingResource(const wchar_t* name) {
    const std::wstring resource = std::wstring(name) + L"_DRAWING";
    const controls::ResourceBytes bytes = controls::FindResourceBytes(
        GetModuleHandleW(nullptr), resource.c_str(), MAKEINTRESOURCEW(10));
    return controls::Drawing::Parse(bytes.Data, bytes.Size);
}

controls::Image PictureResource(const wchar_t* name, int dpi, Sizing sizing) {
    if (dpi > controls::DesignDpi && sizing != Sizing::Strip) {
        controls::Image drawn = DrawnPicture(name, dpi);
        if (!drawn.Empty()) return drawn;
    }
    return PictureFor(DesignPicture(name), 100, dpi, sizing);
}

}  // namespace ui
