#pragma once
// One turn of the level's path: where the segment that ends here runs, how the legs turn once
// they pass it, and the four markers the turn jump sets the legs down on.
#include "legs/axis.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace game {

class RotationPoinManager;

class RotationPoint : public gl::Component {
public:
    // Axis the legs walk along towards this point; Y marks a climb.
    Axis AxisToCheck = Axis::X;
    // The legs walk towards larger values of AxisToCheck.
    bool isPositive = false;
    // Local Euler angles (degrees) the four leg objects turn to once this point is passed.
    gl::Vec3 rotationToApply{0.0f};
    gl::Ref<RotationPoinManager> rpManager;
    gl::Ref<gl::SceneObject> rightForward;
    gl::Ref<gl::SceneObject> leftForward;
    gl::Ref<gl::SceneObject> rightBack;
    gl::Ref<gl::SceneObject> leftBack;
    bool isActive = false;  // authoring flag only

    // (1, 1, 1) when walking towards larger values, else (-1, -1, -1).
    gl::Vec3 ReturnOffset() const;
    // Whether `position` (a coordinate on AxisToCheck) lies strictly beyond this point in the
    // walking direction; when it does, the legs start turning to rotationToApply.
    bool CheckIfPointReached(float position);

    // This point's own coordinate on AxisToCheck.
    float coordinateOnAxis() const;
};

}  // namespace game
