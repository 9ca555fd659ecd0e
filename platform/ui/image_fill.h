#pragma once
// The visible part of a filled image, as pieces of the unit rectangle ((0,0) bottom left,
// (1,1) top right). Each piece has four corners counter-clockwise; a triangle repeats its last
// corner, so every piece can be drawn as one overlay quad.
#include "platform/core/math.h"

#include <array>
#include <vector>

namespace gl {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, any of the four for
// radial (the edge midpoint the sweep starts from). A side that does not fit the method means
// its default (left, bottom).
enum class FillOrigin { Bottom, Right, Top, Left };

using FillPiece = std::array<Vec2, 4>;

// `amount` is clamped to 0..1; `clockwise` only matters for the radial fill.
std::vector<FillPiece> fillPieces(FillMethod method, FillOrigin origin, bool clockwise,
                                  float amount);

}  // namespace gl
