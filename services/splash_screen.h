#pragma once
// The launch scene's script: raises the tween library's capacity for the whole run and shows
// the intro a moment after launch.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
}

namespace game {

class SplashScreen : public gl::Component {
public:
    // The intro's object, inactive in the scene until shown.
    gl::Ref<gl::SceneObject> IntroAnimation;

    // Most tweens running at once for the rest of the run.
    static constexpr int kTweenCapacity = 5000;
    // Seconds of splash before the intro is shown.
    static constexpr double kIntroDelay = 1.0;

    // Scheduled by name from start.
    void ShowIntroAnimation();

protected:
    void start() override;
};

}  // namespace game
