#include "services/splash_screen.h"

#include "services/intro_animation_script.h"

#include "platform/anim/animator.h"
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
    // The intro's content moves the game on; an intro without its animation (a missing or
    // damaged file, already reported) would hold the game on the splash for good.
    const gl::Animator* animator = IntroAnimation->getComponent<gl::Animator>();
    if (animator && animator->controller()) return;
    IntroAnimationScript* intro = IntroAnimation->getComponent<IntroAnimationScript>();
    if (!intro) {
        gl::logLine(
            "SplashScreen: the intro has neither an animation nor its script; the splash "
            "stays");
        return;
    }
    gl::logLine("SplashScreen: the intro has no animation to play; moving on without it");
    intro->LoadNextScene();
}

}  // namespace game
