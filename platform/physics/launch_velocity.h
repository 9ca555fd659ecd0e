#pragma once
// Ballistic launch: the velocity that carries a body from `from` to `to` under `gravity` when
// thrown at `angleDegrees` above the horizontal, heading straight for the target.
#include "platform/core/math.h"

#include <optional>

namespace gl {

// Empty when the arc has no solution (the target is too high for the angle, the target is the
// launch point, gravity is zero) or an input is not finite. A target straight above or below
// gives a zero velocity.
std::optional<Vec3> launchVelocity(const Vec3& from, const Vec3& to, float angleDegrees,
                                   const Vec3& gravity);

}  // namespace gl
