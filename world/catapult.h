#pragma once
// A catapult on the path: once a second it looks for a leg within detectRange, winds up ("Fire"),
// turns to face the leg and, durationBetweenloadAndFire seconds later, throws a sand ball along
// an arc at the point where the leg stands at the moment of the throw. A cool-down follows.
// A sole ("FeetKill") touching it wrecks it for score, cancelling a throw still winding up.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/object.h"
#include "world/problem_log.h"

#include <string>

namespace gl {
class Animator;
class Rigidbody;
class SceneObject;
struct Contact;
}  // namespace gl

namespace game {

class LeapArc;

class Catapult : public gl::Component {
public:
    // Scene units: a leg nearer than this (to the catapult's origin) is attacked.
    float detectRange = 0.0f;
    // Seconds of cool-down after a throw, when above 0. At 0 or less the cool-down lasts as long
    // as the wind-up (durationBetweenloadAndFire), which content tuned before this field counted
    // relies on.
    float fireCooldown = 0.0f;
    // Seconds (>= 0) from the "Fire" wind-up to the throw; also the default cool-down.
    float durationBetweenloadAndFire = 0.0f;
    // Score handed to the level when the catapult is wrecked, before the combo multiplier.
    float baseScoreOnKill = 0.0f;
    gl::Ref<gl::Animator> anim;             // has the trigger "Fire"
    gl::Ref<gl::SceneObject> deadPrefab;    // the wrecked model, inactive until wrecked
    gl::Ref<gl::SceneObject> alivePrefab;   // the intact model, hidden when wrecked
    gl::Ref<gl::SceneObject> ballSpawnPos;  // where the ball appears
    gl::TemplateRef ballToFire;             // the sand ball
    // Computes the throw, measured from its own object: content puts it at ballSpawnPos.
    gl::Ref<LeapArc> arcTool;
    gl::Ref<gl::Rigidbody> myRb;      // the catapult's body, kinematic once wrecked
    gl::Ref<gl::SceneObject> target;  // the leg being aimed at during the wind-up
    bool isCoolingDown = false;       // after a throw
    bool isDead = false;              // wrecked, for the rest of the scene
    float targetCheckTime = 1.0f;     // seconds to the next look for a leg
    float cdTimer = 0.0f;             // seconds of the current cool-down so far

    // Winds up and schedules the throw.
    void StartFire();
    // Copies the ball at ballSpawnPos and throws it at the target's current position.
    void SpawnBallAndFire();

    void update() override;
    void onContactBegin(const gl::Contact& contact) override;

private:
    // The cool-down in seconds after a throw (see fireCooldown).
    float cooldownSeconds();
    void lookForLeg();
    void wreck();
    void warnOnce(const std::string& what);

    ProblemLog problems_;
};

}  // namespace game
