#pragma once
// The simple tap input: a second tap-to-step controller a scene may use instead of
// StepingInputController. The tapped half of the screen picks the leg, which rises, moves
// straight to the point the tap hit and lands there; each side is a single leg object.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/ease.h"

namespace game {

class LocalSoundPlayer;

class InputController : public gl::Component {
public:
    // Seconds (>= 0) from a landing until the next tap is accepted.
    float coolDownTime = 0.5f;
    gl::Ref<gl::SceneObject> leftLeg;
    gl::Ref<gl::SceneObject> rightLeg;
    gl::Ref<gl::Camera> mainCamera;  // taps are cast into the scene through it
    gl::LayerMask layerMask = 0;     // layers a tap can hit; any collider on them is ground
    gl::TemplateRef smashParticle;   // copied where a leg lands
    // true: the upper half of the screen steps the left leg, the lower half the right;
    // false: the left half steps the left leg, the right half the right.
    bool isSideCamera = true;
    // Landing sounds of the left leg: one of its clips, drawn uniformly.
    gl::Ref<LocalSoundPlayer> soundPlayer;
    // Rise of a stepping leg, scene units, added to its local height before it moves.
    float upPosition = 0.0f;
    float timeToGoUp = 0.0f;                // seconds (>= 0) of the rise
    float timeToReachTarget = 0.0f;         // seconds (>= 0) of the move to the tapped point
    gl::Ease tweenType = gl::Ease::Linear;  // ease of the move
    // A step is under way or its cool-down runs: taps are ignored, not queued.
    bool isAttacking = false;
    gl::RaycastHit hit;  // the last hit of the tap ray

    // Length (scene units) of the ray from mainCamera through a tap.
    static constexpr float kTapRayLength = 1000.0f;

    // Tap handling, each frame.
    void ProcessInput();
    // Step the left or right leg to `touchPosition` (world).
    void OnLeftInput(gl::Vec3 touchPosition);
    void OnRightInput(gl::Vec3 touchPosition);
    // Ends the cool-down and settles the combo; invoked by name coolDownTime after a landing.
    void SetAttackFalse();

protected:
    void update() override;

private:
    // Rise, move and landing of one leg; only the left leg plays a landing sound.
    void step(const gl::Ref<gl::SceneObject>& leg, bool isLeft, gl::Vec3 target);
    void land(gl::SceneObject& leg, bool isLeft, gl::Vec3 target);
    void logOnce(bool& flag, const char* line);

    bool loggedNoRegistry_ = false;
    bool loggedNoPhysics_ = false;
};

}  // namespace game
