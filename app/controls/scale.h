// The display scale: the window is designed at 96 dots per inch and drawn at whatever the
// monitor it is on has, every designed length multiplied by the same factor.
#pragma once

#include "controls/anchors.h"

#include <climits>
#include <initializer_list>

namespace controls {

constexpr int DesignDpi = 96;
// Below this the design would not fit its own text; above it no monitor goes.
constexpr int MinDpi = 48;
constexpr int MaxDpi = 960;

// A dpi the kit can draw at: anything out of range (a broken driver, a hostile message) is the
// design's.
int UsableDpi(int dpi);

// A length at one dpi made for another: to the nearest pixel, halves away from zero, so that a
// negative font height or a control standing past the left edge scales as its positive twin.
constexpr int Rescaled(int length, int fromDpi, int toDpi) {
    if (fromDpi <= 0 || fromDpi == toDpi) return length;
    const long long product = static_cast<long long>(length) * toDpi;
    const long long half = fromDpi / 2;
    const long long result =
        product >= 0 ? (product + half) / fromDpi : -((-product + half) / fromDpi);
    return result < INT_MIN ? INT_MIN : result > INT_MAX ? INT_MAX : static_cast<int>(result);
}
// A designed length at dpi.
constexpr int Scaled(int length, int dpi) {
    return Rescaled(length, DesignDpi, dpi);
}

// Edges are scaled, not sizes: controls that touch in the design touch at every scale, and a
// control's far edge keeps its distance to the parent's.
Bounds ScaledBounds(const Bounds& design, int dpi);
Extent ScaledExtent(const Extent& design, int dpi);

// The picture drawn for the scale closest above the dpi's (in percent of the design), so that
// it is only ever made smaller; the largest when the dpi is beyond all of them. variants holds
// the percents there are, 100 among them, in any order.
int PictureVariant(int dpi, std::initializer_list<int> variants);

}  // namespace controls
