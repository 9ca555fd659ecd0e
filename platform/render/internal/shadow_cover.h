#pragma once
// The ground the parts' shadows may fall on, as rectangles that do not overlap (internal): the
// ground's shadow quads darken what is drawn by multiplying, so a pixel under two of them would
// be darkened twice, and a crowd's overlapping quads would cost their pixels again.
#include "platform/core/math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gl::internal {

// A part's box cast along the sun onto the ground: its eight corners' x and z.
using Footprint = std::array<Vec2, 8>;

// The union of the footprints' convex outlines, grown outwards to a grid of `cell` scene units
// and by a cell more all round (the grid coarser where their bounds would need more than 160
// cells a side), into `cover` as runs of
// cells along x (min x, min z, max x, max z), one rectangle a run. `cells` is scratch space.
void coverOnce(std::span<const Footprint> footprints, float cell, std::vector<Vec4>& cover,
               std::vector<uint8_t>& cells);

}  // namespace gl::internal
