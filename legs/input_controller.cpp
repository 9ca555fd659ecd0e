/*
 * Turns a tap into one step of one leg. Each frame ProcessInput casts a new tap into the scene,
 * picks the leg from the tapped half and calls step, which chains a rise, a move and land through
 * tween callbacks. isAttacking ties these together: it is set when a tap is accepted, stays set
 * through the tweens and the cool-down, and blocks further taps until SetAttackFalse, or a path
 * that drops the step, clears it. SetAttackFalse also settles the combo from hasKilledHuman, which
 * the accepted tap cleared.
 */
#include "legs/input_controller.h"

#include "legs/camera_shake.h"
#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "services/local_sound_player.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/systems.h"

namespace game {

// The caller's flag is set by the first call, so a condition met on every tap is logged once per
// controller.
void InputController::logOnce(bool& flag, const char* line) {
    if (!flag) gl::logLine(gl::concat("InputController: ", line));
    flag = true;
}

void InputController::update() {
    ProcessInput();
}

void InputController::ProcessInput() {
    if (isAttacking || !input().pointerDown()) return;
    GameManager* gameManager = registryOf(*this).gameManager();
    if (!gameManager) {
        logOnce(loggedNoRegistry_, "no GameManager in the registry; taps are ignored");
        return;
    }
    if (!gameManager->isGameRunning) return;
    gl::PhysicsWorld* physics = engine().system<gl::PhysicsWorld>();
    if (!physics) {
        logOnce(loggedNoPhysics_, "no physics world; taps are ignored");
        return;
    }
    gl::Camera* cam = mainCamera.get();  // required by content
    const gl::Vec2 pointer = input().pointerPosition();
    const gl::Ray ray = cam->screenPointToRay(pointer);
    const auto rayHit = physics->raycast(ray.origin, ray.direction, kTapRayLength, layerMask);
    if (!rayHit || !rayHit->collider) return;
    hit = *rayHit;

    // Half of the screen's height (side camera) or width, in whole pixels, rounded down.
    const gl::Vec2 screen = cam->screenSize();
    const float coordinate = isSideCamera ? pointer.y : pointer.x;
    // The integer division drops the odd pixel: a height of 1081 gives 540, not 540.5.
    const float half = float(int(isSideCamera ? screen.y : screen.x) / 2);
    // Upper (side camera) or right half: the left leg with the side camera, else the right.
    const bool aboveHalf = coordinate > half;
    if (!aboveHalf && !(coordinate < half)) {
        // On the dividing line neither leg is meant; the tap is dropped and the legs stay
        // ready for the next one.
        return;
    }
    // With the side camera the upper half gives true == true, the left leg. Without it the right
    // half gives false == true, the right leg, and the left half gives false == false, the left
    // leg.
    const bool isLeft = isSideCamera == aboveHalf;

    // Set before the step begins, because step clears it again when the leg is missing.
    isAttacking = true;
    gameManager->hasKilledHuman = false;
    const gl::Vec3 target = physics->closestPoint(*rayHit->collider, rayHit->point);
    if (isLeft)
        OnLeftInput(target);
    else
        OnRightInput(target);
}

void InputController::OnLeftInput(gl::Vec3 touchPosition) {
    if (PlayerScript* player = playerOf(registryOf(*this))) player->RemoveThoseAttackingMe(true);
    step(leftLeg, true, touchPosition);
}

void InputController::OnRightInput(gl::Vec3 touchPosition) {
    step(rightLeg, false, touchPosition);
}

void InputController::step(const gl::Ref<gl::SceneObject>& leg, bool isLeft, gl::Vec3 target) {
    if (!leg) {
        // A step that cannot start would otherwise hold isAttacking true for good.
        gl::logLine("InputController: the leg to step is missing; the tap is dropped");
        isAttacking = false;
        return;
    }
    // The tween callbacks run in later frames, when the controller or the leg may be gone, so they
    // hold references and check them before each use.
    gl::Ref<InputController> self(this);
    gl::Ref<gl::SceneObject> legRef(leg);
    // The rise ends at a height fixed now: a local y of 0.5 with upPosition 2 gives 2.5.
    const float top = leg->transform().localPosition().y + upPosition;
    systemOf<gl::TweenSystem>(*this)
        .moveLocalAxis(*leg, gl::TweenAxis::Y, top, timeToGoUp)
        .onComplete([self, legRef, isLeft, target] {
            if (!self) return;
            if (!legRef) {
                self->isAttacking = false;  // the leg went away mid-step
                return;
            }
            systemOf<gl::TweenSystem>(*self)
                .moveWorld(*legRef, target, self->timeToReachTarget)
                .ease(self->tweenType)
                .onComplete([self, legRef, isLeft, target] {
                    if (!self) return;
                    if (legRef)
                        self->land(*legRef, isLeft, target);
                    else
                        self->isAttacking = false;
                });
        });
}

void InputController::land(gl::SceneObject& leg, bool isLeft, gl::Vec3 target) {
    // Puts the leg exactly on the target, whatever position the tween's last frame left.
    leg.transform().setPosition(target);
    if (!smashParticle.empty()) {
        if (gl::ContentLibrary* content = engine().system<gl::ContentLibrary>())
            content->instantiate(smashParticle, target, gl::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        else
            gl::logLine(gl::concat("InputController: no content library to copy '",
                                   smashParticle.name, "'"));
    }
    // isAttacking stays true until this call fires, which is what makes the cool-down refuse taps.
    invoke("SetAttackFalse", coolDownTime);
    if (CameraShake* shake = cameraShakeOf(registryOf(*this))) shake->ShakeNow();
    if (isLeft && soundPlayer && !soundPlayer->clips.empty())
        soundPlayer->PlaySfx(random().range(0, int(soundPlayer->clips.size())), false);
}

// Clears isAttacking before the lookups, so a missing GameManager or Level costs only the combo
// update and does not leave taps blocked.
void InputController::SetAttackFalse() {
    isAttacking = false;
    GameManager* gameManager = registryOf(*this).gameManager();
    if (!gameManager) {
        gl::logLine("InputController: no GameManager; the combo is not settled");
        return;
    }
    Level* level = gameManager->currentLevel.get();
    if (!level) {
        gl::logLine("InputController: no current Level; the combo is not settled");
        return;
    }
    // hasKilledHuman is left as it is; the next tap clears it.
    if (gameManager->hasKilledHuman)
        level->OnComboUp();
    else
        level->OnComboReset();
}

}  // namespace game
