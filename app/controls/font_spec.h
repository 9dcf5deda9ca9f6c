// A control's font: face, height as designed (negative: character height in pixels at 96 dpi),
// colour and style. Controls keep this description and make the GDI font from it.
#pragma once

#include "controls/gdi.h"
#include "controls/scale.h"

#include <windows.h>

#include <string>

namespace controls {

struct FontSpec {
    std::wstring Face = L"Tahoma";
    int Height = -11;
    COLORREF Color = GetSysColor(COLOR_WINDOWTEXT);
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    Font Make(int dpi = DesignDpi) const {
        return MakeFont(Face.c_str(), Scaled(Height, dpi), Bold, Italic, Underline);
    }
};

}  // namespace controls
