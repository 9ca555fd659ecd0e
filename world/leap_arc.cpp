/*
 * Turns a target point into one velocity written to a rigid body. Both Leap overloads measure from
 * this object's position, take the strength of gravity from the physics world and leave the maths
 * to arcVelocity; they differ in whose body is launched and in how a non-finite result is handled.
 * LeapTwo skips the arc. Nothing is tracked after the launch, so a later call replaces the
 * velocity.
 */
#include "world/leap_arc.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/systems.h"

#include <cmath>

namespace game {

namespace {

// What an unreachable target gets from the own-body launch: a push that at least moves the
// body on, in m/s.
constexpr gl::Vec3 kFallbackVelocity{10.0f, 2.0f, -10.0f};

// Unsigned angle in degrees between two vectors, 0 when either is (nearly) zero length.
float unsignedAngle(const gl::Vec3& a, const gl::Vec3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos has no result.
    const float cosine = glm::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * gl::kRadToDeg;
}

}  // namespace

gl::Vec3 arcVelocity(const gl::Vec3& from, const gl::Vec3& to, float angleDegrees,
                     float gravityLength) {
    const gl::Vec3 planarTarget(to.x, 0.0f, to.z);
    const gl::Vec3 planarFrom(from.x, 0.0f, from.z);
    const float distance = glm::distance(planarTarget, planarFrom);
    const float angle = angleDegrees * 0.017453292f;
    const float drop = from.y - to.y;  // positive when the target lies lower

    // At 45 degrees, gravity 10, distance 10 and no drop, the root is sqrt(500 / 10) = 7.07 and
    // the speed 10. A target higher than distance * tan(angle) makes the root's argument negative,
    // and the result is not a number.
    const float speed =
        (1.0f / std::cos(angle)) * std::sqrt((0.5f * gravityLength * distance * distance) /
                                             (distance * std::tan(angle) + drop));
    const gl::Vec3 launch(0.0f, speed * std::sin(angle), speed * std::cos(angle));

    const gl::Vec3 heading = planarTarget - planarFrom;
    // The angle has no sign, so the x comparison supplies it: a target towards +x turns the launch
    // by 90 degrees, one towards -x by -90.
    const float turn = unsignedAngle(gl::Vec3(0, 0, 1), heading) * (to.x > from.x ? 1.0f : -1.0f);
    return gl::angleAxis(turn, gl::Vec3(0, 1, 0)) * launch;
}

float LeapArc::gravityLength() const {
    return glm::length(systemOf<gl::PhysicsWorld>(*this).gravity());
}

void LeapArc::Leap(gl::Vec3 _targ, float _ang) {
    initialAngle = _ang;
    gl::Rigidbody* body = sceneObject().getComponent<gl::Rigidbody>();
    if (!body) {
        gl::logLine(gl::concat("LeapArc on '", sceneObject().name(),
                               "': no rigid body to launch; the leap is skipped"));
        return;
    }
    gl::Vec3 velocity = arcVelocity(transform().position(), _targ, _ang, gravityLength());
    if (!gl::isFinite(velocity)) velocity = kFallbackVelocity;
    body->setVelocity(velocity * effectivenessPercentage);
}

void LeapArc::Leap(gl::Vec3 _targ, float _ang, gl::Ref<gl::Rigidbody> rbToLeap) {
    initialAngle = _ang;
    if (!rbToLeap) {
        gl::logLine(gl::concat("LeapArc on '", sceneObject().name(),
                               "': the body to launch is missing; the leap is skipped"));
        return;
    }
    const gl::Vec3 velocity = arcVelocity(transform().position(), _targ, _ang, gravityLength());
    if (!gl::isFinite(velocity)) {
        // Physics must never see a non-finite velocity: the body stays where it is.
        gl::logLine(gl::concat("LeapArc on '", sceneObject().name(), "': no arc at ", _ang,
                               " degrees reaches the target; the body is not launched"));
        return;
    }
    rbToLeap->setVelocity(velocity);
    gl::logNote("Leap vel formulated");
}

void LeapArc::LeapTwo(gl::Ref<gl::SceneObject> _targ) {
    gl::Rigidbody* body = sceneObject().getComponent<gl::Rigidbody>();
    if (!body || !_targ) {
        gl::logLine(gl::concat("LeapArc on '", sceneObject().name(),
                               "': LeapTwo needs a rigid body and a target; skipped"));
        return;
    }
    // The offset itself serves as velocity, so a target 4 units away adds 4 m/s and farther ones
    // get a harder push.
    body->setVelocity(gl::Vec3(0.0f, yforce, 0.0f) +
                      (_targ->transform().position() - transform().position()));
}

}  // namespace game
