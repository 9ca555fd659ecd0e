// The stomp and the legs' material feedback of StepingInputController.
#include "legs/player_script.h"
#include "legs/shader_property_interface.h"
#include "legs/steping_input_controller.h"
#include "legs/stomp_target.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/haptics.h"
#include "services/local_sound_player.h"
#include "services/outside_services.h"
#include "state/systems.h"

#include <limits>
#include <vector>

namespace game {

namespace {

// Material convention of the legs: material 0 the left leg, 1 the right; property 0 the
// next-step highlight, property 1 the flash colour.
constexpr int kLeftMaterial = 0;
constexpr int kRightMaterial = 1;
constexpr int kHighlightProperty = 0;
constexpr int kFlashProperty = 1;
// The stomp particles are authored for a stomp of radius 10.
constexpr float kStompParticleRadius = 10.0f;

}  // namespace

// Starts the stomp but hits nothing itself; the sweep waits for OnStompImpact, so the hits match
// the animation's impact.
void StepingInputController::OnStomp() {
    for (const auto* leg : {&leftLeg, &leftLeg1, &rightLeg, &rightLeg1})
        if (*leg)
            if (gl::Animator* animator = (*leg)->getComponent<gl::Animator>())
                animator->setTrigger("Stomp");
    if (soundPlayer) soundPlayer->PlaySfx(1, false);
    if (PlayerScript* player = sceneObject().getComponent<PlayerScript>()) {
        // Called for both values of the side flag, since a stomp uses both legs where a step frees
        // only one.
        player->RemoveThoseAttackingMe(false);
        player->RemoveThoseAttackingMe(true);
    }
}

void StepingInputController::OnStompImpact() {
    // Scales the particles to the actual reach: a stompRange of 5 gives 0.5, half the authored
    // size.
    const float s = stompRange / kStompParticleRadius;
    for (const auto* leg : {&rightLeg, &leftLeg}) {
        // Only the two primary legs are visited, giving one effect per side.
        if (!*leg) continue;
        if (gl::SceneObject* particles = spawn(smashParticleStomp, (*leg)->transform().position()))
            particles->transform().setLocalScale(gl::Vec3(s));
    }

    // The negated comparison also rejects NaN, and isFinite rejects infinity. Only the sweep is
    // skipped: the stun, the haptics and the sound below still happen.
    if (!(stompRange > 0.0f) || !gl::isFinite(stompRange)) {
        gl::logLine(gl::concat("StepingInputController: stompRange ", stompRange,
                               " is not a positive radius; the stomp hits nothing"));
    } else if (gl::PhysicsWorld* physics = engine().system<gl::PhysicsWorld>()) {
        // Collected as object refs first: the reactions below may hide or destroy what was hit.
        std::vector<gl::Ref<gl::SceneObject>> touched;
        // Sweeping the sphere straight up without limit from between the legs covers a column of
        // radius stompRange, so things above the ground are hit as well.
        for (const gl::SweepHit& h : physics->sphereSweepAll(
                 GetMidpointOfLegs(), stompRange, gl::Vec3(0, 1, 0),
                 std::numeric_limits<float>::infinity(), gl::kDefaultRaycastLayers))
            if (h.collider) touched.emplace_back(h.collider->sceneObject());
        for (const gl::Ref<gl::SceneObject>& object : touched) {
            // An earlier target's reaction may have destroyed this object, so its ref is tested
            // again before use.
            if (!object) continue;
            std::vector<gl::Ref<gl::Component>> targets;
            // The targets are held as Component refs so that a destroyed one can be noticed, then
            // cast back to StompTarget just before the call.
            for (StompTarget* target : object->getComponents<StompTarget>())
                targets.emplace_back(dynamic_cast<gl::Component*>(target));
            // Each target's reaction may hide or destroy the object and its other components.
            for (const gl::Ref<gl::Component>& component : targets)
                if (object && component) dynamic_cast<StompTarget*>(component.get())->OnStomped();
        }
    } else {
        gl::logLine("StepingInputController: no physics world; the stomp hits nothing");
    }

    // Runs after the reactions and does not depend on whether the sweep hit anything.
    if (PlayerScript* player = sceneObject().getComponent<PlayerScript>()) player->StunnHumans();
    if (OutsideServices* services = outsideServices(*this); services && services->haptics)
        services->haptics->heavy();
    if (soundPlayer) soundPlayer->PlaySfx(2, false);
}

// Moves the highlight to the selected leg on both models. The same leg's flash colour is cleared,
// which cuts a running flash short, while the other leg's flash lasts until its own timer ends.
void StepingInputController::SetShaderForNextStep() {
    for (const auto* shaders : {&shaderInterface, &shaderInterface1}) {
        ShaderPropertyInterface* s = shaders->get();
        if (!s) continue;
        if (isRightLegSelected) {
            s->SetFloat(kLeftMaterial, kHighlightProperty, 0.0f);
            s->SetFloat(kRightMaterial, kHighlightProperty, 1.0f);
            s->SetColor(kRightMaterial, kFlashProperty, gl::Color::black());
        } else {
            s->SetFloat(kLeftMaterial, kHighlightProperty, 1.0f);
            s->SetFloat(kRightMaterial, kHighlightProperty, 0.0f);
            s->SetColor(kLeftMaterial, kFlashProperty, gl::Color::black());
        }
    }
}

// Each model is set if present, so the controller also works with one interface or none.
void StepingInputController::setFlashColor(int matIndex, gl::Color color) {
    if (shaderInterface) shaderInterface->SetColor(matIndex, kFlashProperty, color);
    if (shaderInterface1) shaderInterface1->SetColor(matIndex, kFlashProperty, color);
}

void StepingInputController::OnDamageTaken(bool isRight) {
    // The colour goes on before the reset is triggered, so that a flash of zero duration still
    // ends in black. The reset takes a left-foot flag, hence the negation: a hit on the right leg
    // colours material 1 and starts the right timer.
    setFlashColor(isRight ? kRightMaterial : kLeftMaterial, gl::Color::red());
    TriggerColorFlashReset(!isRight, false);
}

void StepingInputController::OnHealthCollected() {
    // Each leg has its own timer and routine, so both are triggered separately and later damage to
    // one leg does not prolong the other's flash.
    setFlashColor(kRightMaterial, gl::Color::green());
    TriggerColorFlashReset(false, true);
    setFlashColor(kLeftMaterial, gl::Color::green());
    TriggerColorFlashReset(true, true);
}

void StepingInputController::TriggerColorFlashReset(bool isLeftFoot, bool isHealth) {
    const float duration = isHealth ? flashDurationHealth : flashDurationDamage;
    // The routines only run on a shown object; a hidden one keeps its flash until shown again.
    const bool canRun = sceneObject().activeInHierarchy();
    if (isLeftFoot) {
        // A new flash replaces the remaining time instead of adding to it: with 0.2 s left, a new
        // 0.5 s flash ends 0.5 s from now. A running routine picks up the new value, so a second
        // one must not start and count the same timer down twice as fast.
        colorFlashResetTimerLeft = duration;
        if (!colorFlashResetIsRunningLeft && canRun) startRoutine(ResetColorFlashLeft());
    } else {
        colorFlashResetTimerRight = duration;
        if (!colorFlashResetIsRunningRight && canRun) startRoutine(ResetColorFlashRight());
    }
}

gl::Routine StepingInputController::ResetColorFlashLeft() {
    colorFlashResetIsRunningLeft = true;
    // A NaN timer compares false and ends the flash at once.
    while (colorFlashResetTimerLeft > 0.0f) {
        // Counts down by frame time, so the flash ends on a whole frame: 0.05 s at 0.02 s per
        // frame goes to 0.03, 0.01 and -0.01, then the colour turns black.
        colorFlashResetTimerLeft -= time().deltaTime();
        co_await gl::EndOfFrame{};
    }
    setFlashColor(kLeftMaterial, gl::Color::black());
    // Cleared last, once the colour is black, so the next flash starts a new routine.
    colorFlashResetIsRunningLeft = false;
}

gl::Routine StepingInputController::ResetColorFlashRight() {
    colorFlashResetIsRunningRight = true;
    // Reads the timer afresh each frame, which lets a hit during the flash extend it without
    // restarting the routine.
    while (colorFlashResetTimerRight > 0.0f) {
        colorFlashResetTimerRight -= time().deltaTime();
        co_await gl::EndOfFrame{};
    }
    setFlashColor(kRightMaterial, gl::Color::black());
    colorFlashResetIsRunningRight = false;
}

}  // namespace game
