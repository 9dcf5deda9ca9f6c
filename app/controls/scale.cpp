#include "controls/scale.h"

#include <algorithm>

namespace controls {

int UsableDpi(int dpi) {
    return dpi >= MinDpi && dpi <= MaxDpi ? dpi : DesignDpi;
}

Bounds ScaledBounds(const Bounds& design, int dpi) {
    Bounds b;
    b.Left = Scaled(design.Left, dpi);
    b.Top = Scaled(design.Top, dpi);
    b.Width = Scaled(design.Left + design.Width, dpi) - b.Left;
    b.Height = Scaled(design.Top + design.Height, dpi) - b.Top;
    return b;
}

Extent ScaledExtent(const Extent& design, int dpi) {
    return {Scaled(design.Width, dpi), Scaled(design.Height, dpi)};
}

int PictureVariant(int dpi, std::initializer_list<int> variants) {
    // In hundredths of a percent, so that 120 dpi is 125 % exactly.
    const long long wanted = static_cast<long long>(dpi) * 10000 / DesignDpi;
    int best = 0, largest = 0;
    for (int v : variants) {
        largest = std::max(largest, v);
        if (static_cast<long long>(v) * 100 >= wanted && (best == 0 || v < best)) best = v;
    }
    return best ? best : largest;
}

}  // namespace controls
