#pragma once
// The outline of a collider's shape in the world, as line segments for a debug view: a box's
// twelve edges, three great circles of a sphere, a capsule's end rings, side lines and end
// arcs, and every triangle edge of a mesh. Read live from the transform, like the shape itself.
#include "platform/core/math.h"

#include <array>
#include <vector>

namespace gl {

class Collider;

using OutlineSegment = std::array<Vec3, 2>;

// Appends the outline to `out`; `circleSegments` (3..64) is how many pieces make a circle.
void appendColliderOutline(const Collider& collider, std::vector<OutlineSegment>& out,
                           int circleSegments = 16);

}  // namespace gl
