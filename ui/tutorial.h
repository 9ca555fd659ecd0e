#pragma once
// A stand-alone hint: a while after it is shown, a hand starts bobbing and a text appears;
// DisableTutorial puts the hand back and hides both.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace gl {
class SceneObject;
}

namespace game {

class Tutorial : public gl::Component {
public:
    gl::Ref<gl::SceneObject> handObject;
    gl::Ref<gl::SceneObject> textObject;
    float yOffset = 0.0f;       // bob height in the hand's local y
    float timeForTween = 0.0f;  // seconds of one bob leg
    gl::Ease tweenType = gl::Ease::Linear;
    float timeToStartTutorial = 0.0f;  // game seconds from enabling to the hint showing
    bool isPlaying = false;            // the hint is shown
    gl::Vec3 myPostion{0.0f};          // the hand's world position at start

    void DisableTutorial();

protected:
    void start() override;
    void onEnable() override;

private:
    gl::Routine startAfterDelay();
    void startHandMovement();

    gl::RoutineId pendingStart_ = 0;
    gl::TweenHandle bob_;
};

}  // namespace game
