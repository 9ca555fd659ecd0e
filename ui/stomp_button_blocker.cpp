#include "ui/stomp_button_blocker.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/systems.h"

#include <cmath>

namespace game {

void StompButtonBlocker::onEnable() {
    if (stompButton)
        stompButton->setInteractable(false);
    else
        gl::logLine("StompButtonBlocker: stompButton is not set; no button is held back");
    if (std::isfinite(coolDownTime)) {
        time = coolDownTime;
    } else {
        // An endless or NaN count would hold the stomp back for good.
        gl::logLine(gl::concat("StompButtonBlocker: coolDownTime ", gl::formatGeneral(coolDownTime),
                               " is not a number of seconds; the stomp is ready at once"));
        time = 0.0f;
    }
    if (!filler) gl::logLine("StompButtonBlocker: filler is not set; the cool-down is not shown");
    // The text announces the end of a cool-down: left up from the last one, it would call the
    // stomp ready while this one runs.
    if (stompReadyText) stompReadyText->setActive(false);
    showFill(1.0f);
    isRunning = true;
}

void StompButtonBlocker::update() {
    if (time > 0.0f) {
        // The member `time` hides the component's clock; the engine's is the same one.
        time -= engine().time().deltaTime();
        // With 10 seconds set and 2.5 left the fill is 0.25. The last step may go slightly below
        // zero; the button is released in the following update.
        showFill(time / coolDownTime);
        return;
    }
    if (isRunning) announceReady();
}

void StompButtonBlocker::showFill(float amount) {
    if (filler) filler->setFillAmount(amount);  // clamped to 0..1 by the image
}

void StompButtonBlocker::announceReady() {
    isRunning = false;
    if (stompButton) {
        stompButton->setInteractable(true);
        gl::SceneObject& button = stompButton->sceneObject();
        gl::Ref<gl::SceneObject> settle(&button);
        systemOf<gl::TweenSystem>(*this)
            .scaleLocal(button, gl::Vec3(kPulseScale), kPulseSeconds)
            .ease(gl::Ease::Shake)
            .repeat(kPulseCount)
            .onComplete([settle] {
                // Sets the scale to exactly 1 after the shake, so the button's resting scale must
                // be 1.
                if (settle) settle->transform().setLocalScale(gl::Vec3(1.0f));
            });
    }
    if (stompReadyText) stompReadyText->setActive(true);
    sceneObject().setActive(false);
}

}  // namespace game
