// A cell's records into pixels: each record's outline (outline.h) covered under its fill rule,
// sixteen sub-scanlines to a pixel row and exact across it, and its paint laid on through that
// coverage (and a clip's) source-over. The second half of drawing a record, and the whole cell.
#pragma once

#include "controls/drawing/drawing.h"

#include <cstdint>
#include <vector>

namespace controls::raster {

// A cell's records drawn onto a transparent width x height picture at sx, sy device pixels per
// design pixel, into pixels (top-down rows, premultiplied 0xAARRGGBB); false, pixels untouched,
// when it would cost more work than any real drawing does.
bool DrawCell(const std::vector<Drawing::Record>& records, double sx, double sy, int width,
              int height, std::vector<std::uint32_t>& pixels);

}  // namespace controls::raster
