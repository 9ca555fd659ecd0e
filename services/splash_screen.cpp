/*
 * On start it sets the tween capacity if the engine has a tween system, and in either case
 * schedules the intro object's activation.
 */
#include "services/splash_screen.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"

namespace game {

void SplashScreen::start() {
    if (gl::TweenSystem* tweens = engine().system<gl::TweenSystem>())
        tweens->setCapacity(kTweenCapacity);
    else
        gl::logLine("SplashScreen: no tween library; its capacity stays unset");
    // The text must match the operation name registered for SplashScreen.
    invoke("ShowIntroAnimation", kIntroDelay);
}

void SplashScreen::ShowIntroAnimation() {
    IntroAnimation->setActive(true);
}

}  // namespace game
