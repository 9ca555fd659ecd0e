#pragma once
// The level's ordered turns and which one ends the segment the legs walk on now; performs the
// legs' turn and the hop onto the next segment when a turn is passed.
#include "legs/rotation_point.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

#include <functional>
#include <vector>

namespace game {

class RotationPoinManager : public gl::Component {
public:
    // The turns in path order; a level has at least one.
    std::vector<gl::Ref<RotationPoint>> points;
    // The same four objects StepingInputController calls leftLeg, rightLeg, leftLeg1, rightLeg1.
    gl::Ref<gl::SceneObject> leftLeg;
    gl::Ref<gl::SceneObject> rightLeg;
    gl::Ref<gl::SceneObject> leftLeg2;
    gl::Ref<gl::SceneObject> rightLeg2;
    // Index into points of the turn that ends the active segment, 0..points.size(); only grows.
    int activeRotationPoint = 0;

    // Seconds of the turn rotation, of each half of the hop, and the hop's lift (scene units).
    static constexpr float kRotationSeconds = 0.5f;
    static constexpr float kHopHalfSeconds = 0.25f;
    static constexpr float kHopHeight = 10.0f;

    // The point that ends the active segment (the last one once every turn is passed); null
    // only when the list is empty or the entry is unset (logged).
    RotationPoint* GetActiveAxis() const;
    // The point after the active one, or the active one when there is none.
    RotationPoint* PeekNextActive() const;
    // Every turn has been passed: the legs walk on along the last point's axis and turn no more.
    bool allPointsPassed() const;

    // Turns the four leg objects to `rotationToApply` (local Euler degrees).
    void TriggerRotation(gl::Vec3 rotationToApply);
    // The turn jump onto the next segment. isRightForward is true after a left step. onDone runs
    // when the camera glide completes.
    void JumpTo(bool isRightForward, std::function<void()> onDone);

protected:
    void start() override;

private:
    RotationPoint* pointAt(int index) const;
    void hop(gl::SceneObject& leg, bool isLeftSide, bool isRightForward, bool advancesPath);
    void advance();
};

}  // namespace game
