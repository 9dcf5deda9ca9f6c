// The main window's pictures, compiled into the program, at the scale of a monitor.
#pragma once

#include "controls/drawing/drawing.h"
#include "controls/image.h"

#include <string>

namespace ui {

// How a picture made for one scale is brought to another.
enum class Sizing {
    Exact,    // to the designed size, scaled
    Strip,    // a strip of 32 x 32 icons: each icon to the scaled 32
    Stretch,  // not at all: it is stretched to its control when drawn
};

// Every picture is drawn for 100, 150, 200 and 300 %: the percent of the one for dpi. A variant's
// name is the design's with "_" and its percent after it.
int VariantFor(int dpi);
std::wstring VariantName(const std::wstring& name, int percent);

// A picture drawn for dpi from the variant drawn for the nearest scale above it, made smaller to
// the scaled design's size (the design's size is the variant's at 100 %).
controls::Image PictureFor(controls::Image image, int percent, int dpi, Sizing sizing);

// A picture's vector drawing: the resource name + "_DRAWING". Empty when there is none.
controls::Drawing DrawingResource(const wchar_t* name);

// The program's picture resource at dpi: above 100 % drawn from its drawing at the scale itself
// (the design's pixels would only blur when made larger), else the design's, made smaller.
controls::Image PictureResource(const wchar_t* name, int dpi, Sizing sizing);

}  // namespace ui
