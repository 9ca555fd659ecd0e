// The camera follow of StepingInputController: after each landing the followed object glides
// forward along the path, never backwards, and hands over to the turn jump at a turn.
#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "legs/rotation_poin_manager.h"
#include "legs/steping_input_controller.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "services/audio_manager.h"
#include "state/game_registry.h"
#include "state/systems.h"

namespace game {

namespace {

void whenDone(const gl::TweenHandle& glide, std::function<void()> onDone) {
    if (onDone) glide.onComplete(std::move(onDone));
}

}  // namespace

void StepingInputController::SetCamera(std::function<void()> OnDone) {
    if (dontMoveCamera) return;
    const PlayerScript* player = sceneObject().getComponent<PlayerScript>();
    // After the hand-over the level-end glide owns the camera: steps then leave the end view.
    if (player && player->stopPlayer) return;
    RotationPoinManager* path = pathTurnsOf(registryOf(*this));
    RotationPoint* segment = path ? path->GetActiveAxis() : nullptr;
    if (!segment || !cameraFollowObject || !leftLeg || !rightLeg) {
        gl::logLine(
            "StepingInputController: the camera follow lacks its path, follow object or "
            "legs; the camera stays");
        return;
    }
    const float s = segment->isPositive ? 1.0f : -1.0f;
    const gl::Vec3 f = cameraFollowObject->transform().position();
    const gl::Vec3 l = leftLeg->transform().position();
    const gl::Vec3 r = rightLeg->transform().position();
    // Past the last turn the legs walk on along its axis and never turn again.
    const bool turnsLeft = !path->allPointsPassed();

    if (segment->AxisToCheck == Axis::Y) {
        const float t = (r.y + l.y) * 0.5f + cameraOffsetsX.y;
        if (!(t > f.y)) return;
        auto& tweens = systemOf<gl::TweenSystem>(*this);
        if (turnsLeft && segment->CheckIfPointReached(t)) {
            const float top = segment->transform().position().y;
            whenDone(tweens.moveWorld(*cameraFollowObject, gl::Vec3(f.x, top, f.z), cooldownTime),
                     std::move(OnDone));
            ++path->activeRotationPoint;
            return;
        }
        whenDone(tweens.moveWorld(*cameraFollowObject, gl::Vec3(f.x, t, f.z), cooldownTime),
                 std::move(OnDone));
        return;
    }

    const bool alongZ = segment->AxisToCheck == Axis::Z;
    const float legSum = alongZ ? r.z + l.z : r.x + l.x;
    const float offset = alongZ ? cameraOffsetsZ.z : cameraOffsetsX.x;
    float t = legSum / averageDivisor + s * offset;
    // Once the legs have reached the level's end the camera holds where it frames the end point
    // with the legs on it: legs that step on past it stay on screen with the end point, so the
    // player can always walk them back for the countdown to run out.
    if (player && player->reachedEndPoint && player->EndPosition) {
        const gl::Vec3 e = player->EndPosition->transform().position();
        const float framingEnd = 2.0f * (alongZ ? e.z : e.x) / averageDivisor + s * offset;
        if (s * t > s * framingEnd) t = framingEnd;
    }
    const float followed = alongZ ? f.z : f.x;
    // NaN (a zero divisor, bad content) is never ahead, so the camera stays.
    if (!(s * t > s * followed)) return;
    if (turnsLeft && segment->CheckIfPointReached(t)) {
        path->JumpTo(isRightLegSelected, std::move(OnDone));
        return;
    }
    const gl::Vec3 average = alongZ ? gl::Vec3(0.0f, 0.0f, t) : gl::Vec3(t, 0.0f, 0.0f);
    SetCameraAfterStep(average, gl::Vec3(0.0f), std::move(OnDone));
}

void StepingInputController::SetCameraAfterStep(gl::Vec3 average, gl::Vec3 offset,
                                                std::function<void()> OnDone) {
    const gl::Vec3 f = cameraFollowObject->transform().position();
    gl::Vec3 destination;
    for (int i = 0; i < 3; ++i)
        destination[i] = (average[i] != 0.0f ? average[i] : f[i]) + offset[i];
    if (!gl::isFinite(destination)) {
        gl::logLine("StepingInputController: the camera glide's target is not finite; it stays");
        return;
    }
    whenDone(
        systemOf<gl::TweenSystem>(*this).moveWorld(*cameraFollowObject, destination, cooldownTime),
        std::move(OnDone));
}

void StepingInputController::SetCameraForLevelEnd() {
    systemOf<gl::TweenSystem>(*this)
        .moveLocal(*cameraFollowObject, levelEndCamera_Position, cooldownTime)
        .onComplete([owner = &engine()] {
            if (AudioManager* audio = registryOf(*owner).audioManager())
                audio->PlaySfx(audio->AlienCry, false);
        });
}

}  // namespace game
