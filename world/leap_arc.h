#pragma once
// Throws a rigid body along a ballistic arc: one launch velocity, computed from the launch
// angle, the horizontal distance and the height difference, so that the physics world's gravity
// brings the body down on the target. The flight itself is left to physics.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace gl {
class Rigidbody;
class SceneObject;
}  // namespace gl

namespace game {

// The launch velocity from `from` that lands on `to` when thrown `angleDegrees` above the
// horizontal under a gravity of `gravityLength` (m/s², > 0), heading straight for the target.
// Not finite when no arc reaches the target at that angle (too high, or the launch point
// itself); zero for a target straight above or below.
gl::Vec3 arcVelocity(const gl::Vec3& from, const gl::Vec3& to, float angleDegrees,
                     float gravityLength);

class LeapArc : public gl::Component {
public:
    // Not used by the launches; kept for content.
    gl::Ref<gl::SceneObject> target;
    // Degrees above the horizontal of the latest launch.
    float initialAngle = 0.0f;
    // Factor on the velocity of the own-body launch: 1 lands on the target, below 1 falls
    // short, above 1 overshoots.
    float effectivenessPercentage = 1.0f;
    // m/s upward added by LeapTwo.
    float yforce = 6.0f;

    // Launches the rigid body of this object. An unreachable target gets a fixed fallback push.
    void Leap(gl::Vec3 _targ, float _ang);
    // The same arc measured from this object, for another body (the catapult's fresh ball). An
    // unreachable target leaves the body unlaunched.
    void Leap(gl::Vec3 _targ, float _ang, gl::Ref<gl::Rigidbody> rbToLeap);
    // A plain push towards `_targ` plus `yforce` upward, without an arc.
    void LeapTwo(gl::Ref<gl::SceneObject> _targ);

private:
    float gravityLength() const;
};

}  // namespace game
