#include "ui/tutorial.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

#include <cmath>

namespace game {

void Tutorial::start() {
    if (gl::SceneObject* hand = handObject.get()) myPostion = hand->transform().position();
}

void Tutorial::onEnable() {
    isPlaying = false;
    stopRoutine(pendingStart_);
    pendingStart_ = startRoutine(startAfterDelay());
}

gl::Routine Tutorial::startAfterDelay() {
    float delay = timeToStartTutorial;
    if (!std::isfinite(delay) || delay < 0.0f) {
        gl::logLine(gl::concat("Tutorial: timeToStartTutorial ", gl::formatGeneral(delay),
                               " is not a usable delay; the hint shows at once"));
        delay = 0.0f;
    }
    co_await gl::WaitSeconds{delay};
    pendingStart_ = 0;
    startHandMovement();
}

void Tutorial::startHandMovement() {
    isPlaying = true;
    if (textObject) textObject->setActive(true);
    gl::SceneObject* hand = handObject.get();
    if (!hand) {
        gl::logLine("Tutorial: handObject is not set; the hint shows no hand");
        return;
    }
    hand->setActive(true);
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    if (bob_.active()) {
        // Shown again while still bobbing: the new bob starts from the resting place.
        bob_.cancel();
        hand->transform().setPosition(myPostion);
    }
    const float restY = hand->transform().localPosition().y;
    bob_ = tweens.moveLocalAxis(*hand, gl::TweenAxis::Y, restY + yOffset, timeForTween)
               .ease(tweenType)
               .pingPong();
}

void Tutorial::DisableTutorial() {
    // The hint stays away: a start still pending and the hand's bob end here too, or the bob
    // would carry the hand off its resting place again at once.
    stopRoutine(pendingStart_);
    pendingStart_ = 0;
    bob_.cancel();
    systemOf<gl::TweenSystem>(*this).cancel(sceneObject());
    if (gl::SceneObject* hand = handObject.get()) {
        hand->transform().setPosition(myPostion);
        hand->setActive(false);
    }
    if (textObject) textObject->setActive(false);
    isPlaying = false;
}

}  // namespace game
