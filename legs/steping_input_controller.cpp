/*
 * Turns a tap into one step of the giant legs and holds further taps off until that step has
 * settled. Each frame a tap is cast into the scene, its hit point is pushed clear of the other
 * leg, and each object of the stepping side is lifted, moved and landed by chained tweens.
 * isAttacking spans the whole step: the tap handlers set it, and SetAttackFalse, scheduled at the
 * landing, clears it and settles the combo. Landing also selects the other leg, starts the camera
 * follow and, once the glide is done, asks for the matching tutorial step.
 */
#include "legs/steping_input_controller.h"

#include "legs/camera_shake.h"
#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "legs/rotation_poin_manager.h"
#include "platform/anim/animator.h"
#include "platform/content/content_library.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "services/local_sound_player.h"
#include "services/outside_services.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/screens.h"
#include "state/systems.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

constexpr const char* kGroundTag = "Ground";
constexpr const char* kPointerImageName = "PointerImage";

void fireStep(const gl::Ref<gl::SceneObject>& leg) {
    if (!leg) return;
    if (gl::Animator* animator = leg->getComponent<gl::Animator>()) animator->setTrigger("Step");
}

}  // namespace

// The flag belongs to the caller, one per cause, so a condition met on every tap leaves a single
// log line while a different cause still gets its own.
void StepingInputController::logOnce(bool& flag, const std::string& line) {
    if (!flag) gl::logLine(gl::concat("StepingInputController: ", line));
    flag = true;
}

void StepingInputController::start() {
    // Later refreshes come from land, so without this call the first leg to step would not be set
    // up until a foot had landed.
    SetShaderForNextStep();
    if (soundPlayer) soundPlayer->PlaySfx(0, false);
}

void StepingInputController::update() {
    ProcessInput();
    if (input().keyDown(gl::Key::H)) OnHealthCollected();
}

void StepingInputController::onDisable() {
    // Hiding the legs ends the flash routines; let the next flash start fresh ones.
    colorFlashResetIsRunningLeft = false;
    colorFlashResetIsRunningRight = false;
}

bool StepingInputController::gameIsRunning() {
    GameManager* gameManager = registryOf(*this).gameManager();
    if (!gameManager) {
        logOnce(loggedNoRegistry_, "no GameManager in the registry; taps are ignored");
        return false;
    }
    return gameManager->isGameRunning && !gameManager->isPaused;
}

// Looks at the first touch only, and only in the frame it begins; with no touches, as with a
// mouse, the answer is false.
bool StepingInputController::touchOverUi() const {
    const gl::Input& in = input();
    if (in.touchCount() == 0 || in.touch(0).phase != gl::TouchPhase::Began) return false;
    const gl::UiSystem* ui = engine().system<gl::UiSystem>();
    return ui && ui->isPointerOverUi(in.touch(0).fingerId);
}

// Writes target only when it returns true. The raw ray hit is kept in hit, while target is the
// collider's closest point to it.
bool StepingInputController::castTap(bool requireGround, gl::Vec3& target) {
    gl::Camera* cam = myCam.get();  // required by content
    gl::PhysicsWorld* physics = engine().system<gl::PhysicsWorld>();
    if (!physics) {
        logOnce(loggedNoPhysics_, "no physics world; taps are ignored");
        return false;
    }
    const gl::Ray ray = cam->screenPointToRay(input().pointerPosition());
    const auto rayHit = physics->raycast(ray.origin, ray.direction, kTapRayLength, layerMask);
    if (!rayHit || !rayHit->collider) return false;
    // Only the one hit the ray returned is tested, so a collider of layerMask without the ground
    // tag swallows the tap even if ground lies behind it.
    if (requireGround && !rayHit->collider->sceneObject().compareTag(kGroundTag)) return false;
    hit = {rayHit->point, rayHit->distance};
    target = physics->closestPoint(*rayHit->collider, rayHit->point);
    return true;
}

void StepingInputController::ProcessInput() {
    if (isAttacking || !input().pointerDown() || !gameIsRunning()) return;
    if (const gl::UiSystem* ui = engine().system<gl::UiSystem>(); ui && ui->isPointerOverUi()) {
        const gl::SceneObject* selected = ui->selectedObject();
        // UI under the pointer blocks the tap unless the selected UI object is the pointer image.
        if (!selected || selected->name() != kPointerImageName) return;
    }
    if (touchOverUi()) {
        gl::logNote("Touched the UI");
        return;
    }
    gl::Vec3 target;
    if (!castTap(true, target)) return;
    SetTapPointerPosition();
    const bool isRight = isRightLegSelected;
    // Must come before the step starts: step clears the flag again when it drops a target, and
    // setting it afterwards would leave the legs busy with no landing to free them.
    isAttacking = true;
    target = ModifyClickPoint(target, isRight);
    if (isRight)
        OnRightInput(target);
    else
        OnLeftInput(target);
}

// No button press is checked here, so the caller picks the frame; isAttacking still keeps it to
// one step at a time. The clamp does not ask for the path, so this works without an active
// segment.
void StepingInputController::ProcessInputForTutorial() {
    if (isAttacking || !gameIsRunning()) return;
    if (touchOverUi()) {
        gl::logNote("Touched the UI");
        return;
    }
    gl::Vec3 target;
    if (!castTap(false, target)) return;
    const bool isRight = isRightLegSelected;
    isAttacking = true;
    target = clampAlongZ(target, isRight);
    if (isRight)
        OnRightInput(target);
    else
        OnLeftInput(target);
}

// Keeps the right foot at least minimumFootDistance below the left leg's objects in z, and the
// left foot as far above the right's. With a distance of 1.5 and the left leg at z 4, a right tap
// at z 3 moves to 2.5, while one at z 1 stays. When both objects of the other leg are set, the
// stricter limit wins; unset ones are skipped.
gl::Vec3 StepingInputController::clampAlongZ(gl::Vec3 point, bool isRightLegActive) const {
    const float d = minimumFootDistance;
    if (isRightLegActive) {
        if (leftLeg) point.z = std::min(point.z, leftLeg->transform().position().z - d);
        if (leftLeg1) point.z = std::min(point.z, leftLeg1->transform().position().z - d);
    } else {
        if (rightLeg) point.z = std::max(point.z, rightLeg->transform().position().z + d);
        if (rightLeg1) point.z = std::max(point.z, rightLeg1->transform().position().z + d);
    }
    return point;
}

// Chooses the sideways axis from the active segment: a path along X is clamped in z, one along Z
// in x, and a climb not at all. Without a segment the point comes back unchanged.
gl::Vec3 StepingInputController::ModifyClickPoint(gl::Vec3 point, bool isRightLegActive) const {
    RotationPoinManager* path = pathTurnsOf(registryOf(*this));
    const RotationPoint* segment = path ? path->GetActiveAxis() : nullptr;
    if (!segment) {
        gl::logLine("StepingInputController: no active path segment; the tap is not clamped");
        return point;
    }
    const float d = minimumFootDistance;
    switch (segment->AxisToCheck) {
        case Axis::Y:
            return point;
        // Walking along X the right foot keeps to lower z (the side for walking towards +X).
        case Axis::X:
            return clampAlongZ(point, isRightLegActive);
        case Axis::Z:
            break;
    }
    // Walking towards +Z the right foot keeps to larger x; towards -Z the sides swap.
    const bool keepAbove = isRightLegActive == segment->isPositive;
    const float sign = keepAbove ? 1.0f : -1.0f;
    const auto& a = isRightLegActive ? leftLeg : rightLeg;
    const auto& b = isRightLegActive ? leftLeg1 : rightLeg1;
    for (const auto* other : {&a, &b}) {
        if (!*other) continue;
        // Walking towards +Z with a distance of 2 and the left leg at x 5, the right foot's limit
        // is 7, so a tap at x 6 moves to 7. For the left foot the sign is -1: with the right leg
        // at x 8 the limit is 6, and a tap at x 7 moves back to 6.
        const float limit = (*other)->transform().position().x + sign * d;
        point.x = keepAbove ? std::max(point.x, limit) : std::min(point.x, limit);
    }
    return point;
}

void StepingInputController::SetTapPointerPosition() {
    if (Hud* screen = registryOf(*this).hud()) screen->SetTapPointerPosition();
}

void StepingInputController::OnLeftInput(gl::Vec3 touchPosition) {
    step(false, touchPosition);
}

void StepingInputController::OnRightInput(gl::Vec3 touchPosition) {
    step(true, touchPosition);
}

void StepingInputController::step(bool isRight, gl::Vec3 target) {
    const gl::Ref<gl::SceneObject>& primary = isRight ? rightLeg : leftLeg;
    const gl::Ref<gl::SceneObject>& second = isRight ? rightLeg1 : leftLeg1;
    if (!gl::isFinite(target)) {
        gl::logLine("StepingInputController: the step's target is not finite; it is dropped");
        // No tween starts for a dropped step, so no landing would schedule SetAttackFalse; the
        // flag has to be released here.
        isAttacking = false;
        return;
    }
    // RemoveThoseAttackingMe asks whether the leg is the left one, hence the negation: only riders
    // on the stepping side are thrown off.
    if (PlayerScript* player = sceneObject().getComponent<PlayerScript>())
        player->RemoveThoseAttackingMe(!isRight);
    if (useAnimation) {
        fireStep(primary);
        fireStep(second);
    }
    lift(*primary, isRight, true, target);
    if (second) lift(*second, isRight, false, target);
}

// Runs the lift and the move one after the other by starting the second tween from the first one's
// completion. Both callbacks test the controller and the leg again, since either may be gone by
// then, and the chain then stops.
void StepingInputController::lift(gl::SceneObject& leg, bool isRight, bool isPrimary,
                                  gl::Vec3 target) {
    auto& tweens = systemOf<gl::TweenSystem>(*this);
    gl::Ref<StepingInputController> self(this);
    gl::Ref<gl::SceneObject> legRef(leg);
    // The lift is relative to the leg's current local height: from 0.5 with an upPosition of 3 it
    // rises to 3.5. The move that follows works in world space instead.
    const float top = leg.transform().localPosition().y + upPosition;
    tweens.moveLocalAxis(leg, gl::TweenAxis::Y, top, timeToGoUp)
        .onComplete([self, legRef, isRight, isPrimary, target] {
            if (!self || !legRef) return;
            systemOf<gl::TweenSystem>(*self)
                .moveWorld(*legRef, target, self->timeToReachTarget)
                .ease(self->tweenType)
                .onComplete([self, legRef, isRight, isPrimary, target] {
                    if (self && legRef) self->land(*legRef, isRight, isPrimary, target);
                });
        });
}

// Runs once for each object of the stepping side, so particles, shake and footstep sound come per
// object, while the end of the step and the camera follow belong to the primary one alone.
void StepingInputController::land(gl::SceneObject& leg, bool isRight, bool isPrimary,
                                  gl::Vec3 target) {
    leg.transform().setPosition(target);
    spawn(smashParticle, target);
    // Only the primary object ends the step, so the combo is settled once per step.
    if (isPrimary) invoke("SetAttackFalse", cooldownTime);
    const GameRegistry& registry = registryOf(*this);
    if (CameraShake* shake = cameraShakeOf(registry)) shake->ShakeNow();
    if (soundPlayer) soundPlayer->PlayRandomedSfx(0, false);
    if (Hud* screen = registry.hud()) screen->DisableTapPointer();
    // Has to precede SetCamera, which hands this flag to the turn jump as isRightForward: after a
    // left step it is true. Setting it from isRight rather than toggling it keeps the result right
    // when both objects of a side land.
    isRightLegSelected = !isRight;
    if (isPrimary) {
        const int tutorialStep = isRight ? 2 : 1;
        gl::Ref<StepingInputController> self(this);
        // The callback runs only when a glide or turn jump completes, so a landing that leaves the
        // camera still asks for no tutorial step.
        SetCamera([self, tutorialStep] {
            if (self) self->requestTutorialStep(tutorialStep);
        });
    }
    SetShaderForNextStep();
    if (OutsideServices* services = outsideServices(*this); services && services->haptics)
        services->haptics->medium();
}

void StepingInputController::requestTutorialStep(int tutorialStep) {
    // A tutorial step stops time. Shown while this step's cool-down runs (the camera's glide
    // lasts as long), it would hold the legs mid-step, and the tap that closes it, which also
    // steps the next leg, would find them still busy and be lost.
    if (isAttacking) {
        // Only one request is held; a later one replaces it. SetAttackFalse shows it when the step
        // ends.
        pendingTutorialStep_ = tutorialStep;
        return;
    }
    showTutorialStep(tutorialStep);
}

void StepingInputController::showTutorialStep(int tutorialStep) {
    // The tutorial is found by its registered name, so the legs work in levels without one.
    const gl::ComponentType* type = gl::ComponentTypes::instance().find("TutorialManager");
    const gl::Operation* operation = type ? type->operation("ShowTutorialStep") : nullptr;
    if (!operation) return;
    // The first component with the matching type name receives the step and the search ends; if
    // the scene has none, nothing happens.
    for (gl::Component* c : sceneObject().scene().findComponents<gl::Component>())
        if (c->typeName() == "TutorialManager") {
            (*operation)(*c, gl::OperationArg(tutorialStep));
            return;
        }
}

void StepingInputController::SetAttackFalse() {
    isAttacking = false;
    settleCombo();
    // The order matters: isAttacking is already false, so the tap that closes the tutorial can
    // step the next leg. The exchange resets the field to -1 before the call, so the same request
    // is not shown twice.
    if (pendingTutorialStep_ >= 0) showTutorialStep(std::exchange(pendingTutorialStep_, -1));
}

void StepingInputController::settleCombo() {
    GameManager* gameManager = registryOf(*this).gameManager();
    if (!gameManager) {
        gl::logLine("StepingInputController: no GameManager; the combo is not settled");
        return;
    }
    Level* level = gameManager->currentLevel.get();
    if (!level) {
        gl::logLine("StepingInputController: no current Level; the combo is not settled");
        return;
    }
    // The flag does not count kills, so a step raises the combo once however many humans died.
    // Clearing it makes the next step earn its own rise; a step that finds it unset resets the
    // combo.
    if (gameManager->hasKilledHuman) {
        level->OnComboUp();
        gameManager->hasKilledHuman = false;
    } else {
        level->OnComboReset();
    }
}

// Uses the primary object of each side. An unset leg counts as the world origin, so with the left
// at (4, 0, 2) and no right leg the result is (2, 0, 1).
gl::Vec3 StepingInputController::GetMidpointOfLegs() const {
    const gl::Vec3 l = leftLeg ? leftLeg->transform().position() : gl::Vec3(0.0f);
    const gl::Vec3 r = rightLeg ? rightLeg->transform().position() : gl::Vec3(0.0f);
    return (l + r) / 2.0f;
}

// An empty template means there is no effect to show and returns null silently, while a missing
// content library is logged.
gl::SceneObject* StepingInputController::spawn(const gl::TemplateRef& what, gl::Vec3 position) {
    if (what.empty()) return nullptr;
    gl::ContentLibrary* content = engine().system<gl::ContentLibrary>();
    if (!content) {
        gl::logLine(
            gl::concat("StepingInputController: no content library to copy '", what.name, "'"));
        return nullptr;
    }
    return content->instantiate(what, position, gl::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
