/*
 * Leads the legs along an ordered path of turn points: it reports which point ends the current
 * segment, rotates the leg objects, and hops them onto the next segment while the camera glides.
 * JumpTo only starts the work; the landings and the change of segment happen later, in tween
 * callbacks. All of it hangs on activeRotationPoint, which a jump raises through leftLeg's hop
 * alone, or through a delayed call when that leg is unset, so four hopping legs still count as one
 * step.
 */
#include "legs/rotation_poin_manager.h"

#include "legs/legs_registry.h"
#include "legs/steping_input_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "state/call_if_alive.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/systems.h"

#include <algorithm>

namespace game {

namespace {

// Accepts an unset leg or one without an animator, so JumpTo can call it for all four legs
// unchecked.
void fireStep(const gl::Ref<gl::SceneObject>& leg) {
    if (!leg) return;
    if (gl::Animator* animator = leg->getComponent<gl::Animator>()) animator->setTrigger("Step");
}

}  // namespace

// Overrides any index that content has set, so the path begins at its first turn.
void RotationPoinManager::start() {
    activeRotationPoint = 0;
}

// Clamps the index, so the value one past the end still gives the last point: with three points,
// index 3 returns points[2].
RotationPoint* RotationPoinManager::pointAt(int index) const {
    if (points.empty()) {
        gl::logLine(
            gl::concat("RotationPoinManager '", sceneObject().name(), "': the path has no points"));
        return nullptr;
    }
    // The empty list has to be handled before this; last would be -1, and std::clamp needs its
    // lower bound not to exceed the upper.
    const int last = int(points.size()) - 1;
    RotationPoint* point = points[size_t(std::clamp(index, 0, last))].get();
    if (!point)
        gl::logLine(gl::concat("RotationPoinManager '", sceneObject().name(), "': point ", index,
                               " is not set"));
    return point;
}

RotationPoint* RotationPoinManager::GetActiveAxis() const {
    return pointAt(activeRotationPoint);
}

// With three points, index 1 gives points[2]; index 2 has no successor and gives points[2] again.
RotationPoint* RotationPoinManager::PeekNextActive() const {
    if (activeRotationPoint + 1 < int(points.size())) return pointAt(activeRotationPoint + 1);
    return GetActiveAxis();
}

// Equal to the size is the resting value advance() stops at; an empty path counts as passed from
// the start.
bool RotationPoinManager::allPointsPassed() const {
    return activeRotationPoint >= int(points.size());
}

// Checks the angles before starting any tween, so a bad value turns no leg at all. It does not
// touch the active index.
void RotationPoinManager::TriggerRotation(gl::Vec3 rotationToApply) {
    if (!gl::isFinite(rotationToApply)) {
        gl::logLine("RotationPoinManager: the turn's rotationToApply is not finite; no turn");
        return;
    }
    auto& tweens = systemOf<gl::TweenSystem>(*this);
    for (const auto* leg : {&leftLeg, &leftLeg2, &rightLeg, &rightLeg2})
        if (*leg) tweens.rotateLocalEuler(**leg, rotationToApply, kRotationSeconds);
}

void RotationPoinManager::JumpTo(bool isRightForward, std::function<void()> onDone) {
    fireStep(rightLeg);
    fireStep(leftLeg);
    fireStep(rightLeg2);
    fireStep(leftLeg2);

    RotationPoint* next = PeekNextActive();
    RotationPoint* active = GetActiveAxis();
    if (StepingInputController* controller = legsInputOf(registryOf(*this))) {
        gl::Vec3 offset(0.0f);
        if (next && next->AxisToCheck == Axis::X) offset = controller->cameraOffsetsX;
        if (next && next->AxisToCheck == Axis::Z) offset = controller->cameraOffsetsZ;
        // A segment that runs in the negative direction mirrors the whole offset: (5, 0, 2)
        // becomes (-5, 0, -2).
        if (next && !next->isPositive) offset = -offset;
        // A missing marker gives x 0, which keeps the follow object's own x.
        const float markerX =
            active && active->leftBack ? active->leftBack->transform().position().x : 0.0f;
        controller->SetCameraAfterStep(gl::Vec3(markerX, 0.0f, 0.0f), offset, std::move(onDone));
    } else {
        gl::logLine("RotationPoinManager: no input controller in the registry; the camera stays");
    }

    if (!leftLeg) {
        // The path still moves on to the next segment, as the hop of leftLeg would have done.
        gl::logLine("RotationPoinManager: leftLeg is not set; the path advances without it");
        // Waits 2 * 0.25 = 0.5 seconds, the length of a full hop.
        systemOf<gl::TweenSystem>(*this).delayedCall(
            sceneObject(), 2 * kHopHalfSeconds, callIfAlive(*this, &RotationPoinManager::advance));
    }
    if (leftLeg) hop(*leftLeg, true, isRightForward, true);
    if (leftLeg2) hop(*leftLeg2, true, isRightForward, false);
    if (rightLeg) hop(*rightLeg, false, isRightForward, false);
    if (rightLeg2) hop(*rightLeg2, false, isRightForward, false);
}

// Two chained tweens: a rise in local space, from y 2 to 12 for example, then a move to the
// marker's world position. The marker is looked up when the rise ends, from the point active at
// that moment. After a left step the left legs take leftBack and the right legs rightForward;
// otherwise they take leftForward and rightBack.
void RotationPoinManager::hop(gl::SceneObject& leg, bool isLeftSide, bool isRightForward,
                              bool advancesPath) {
    auto& tweens = systemOf<gl::TweenSystem>(*this);
    const float top = leg.transform().localPosition().y + kHopHeight;
    gl::Ref<RotationPoinManager> self(this);
    gl::Ref<gl::SceneObject> legRef(leg);
    tweens.moveLocalAxis(leg, gl::TweenAxis::Y, top, kHopHalfSeconds)
        .onComplete([self, legRef, isLeftSide, isRightForward, advancesPath] {
            // The manager or the leg may be destroyed during the rise; the references then test
            // false and the hop ends here.
            if (!self || !legRef) return;
            RotationPoint* point = self->GetActiveAxis();
            gl::Ref<gl::SceneObject> marker;
            if (point) {
                if (isLeftSide)
                    marker = isRightForward ? point->leftBack : point->leftForward;
                else
                    marker = isRightForward ? point->rightForward : point->rightBack;
            }
            if (!marker) {
                gl::logLine(gl::concat("RotationPoinManager: no landing marker for '",
                                       legRef->name(), "'; it stays up"));
                // There is no second tween to wait for, so the path moves on at once instead of
                // stalling on this segment.
                if (advancesPath) self->advance();
                return;
            }
            auto& t = systemOf<gl::TweenSystem>(*self);
            auto move = t.moveWorld(*legRef, marker->transform().position(), kHopHalfSeconds);
            if (advancesPath) move.onComplete(callIfAlive(*self, &RotationPoinManager::advance));
        });
}

// Capped at the size, not at the last index, so allPointsPassed() can become true: with three
// points, 2 goes to 3 and 3 stays 3.
void RotationPoinManager::advance() {
    activeRotationPoint = std::min(activeRotationPoint + 1, int(points.size()));
}

}  // namespace game
