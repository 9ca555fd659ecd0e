/*
 * Tells whether a coordinate has passed this turn of the path, mirroring signs for walks towards
 * smaller values, and on a pass asks the manager to start turning the legs.
 */
#include "legs/rotation_point.h"

#include "legs/rotation_poin_manager.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

gl::Vec3 RotationPoint::ReturnOffset() const {
    return isPositive ? gl::Vec3(1.0f) : gl::Vec3(-1.0f);
}

float RotationPoint::coordinateOnAxis() const {
    const gl::Vec3 p = transform().position();
    switch (AxisToCheck) {
        case Axis::X:
            return p.x;
        case Axis::Y:
            return p.y;
        case Axis::Z:
            return p.z;
    }
    return p.z;
}

bool RotationPoint::CheckIfPointReached(float position) {
    // With the sign flipped, one strict comparison serves both directions: walking down past a
    // point at -20, position -25 gives 25 > 20, while -20 itself is not yet past.
    const float s = isPositive ? 1.0f : -1.0f;
    // A NaN position compares false, so it never counts as a pass.
    if (!(s * position > s * coordinateOnAxis())) return false;
    rpManager->TriggerRotation(rotationToApply);
    return true;
}

}  // namespace game
