#pragma once
// The intro's script: its content calls LoadNextScene when the intro is over, and the first
// level follows a moment later.
#include "platform/core/component.h"

namespace game {

class IntroAnimationScript : public gl::Component {
public:
    static constexpr int kFirstLevelBuildIndex = 1;
    // Seconds between the intro's call and the first level's load.
    static constexpr double kLoadDelay = 1.0;

    // Called by the intro content (an animation event).
    void LoadNextScene();
    // Scheduled by name from LoadNextScene.
    void LoadFirstLevel();
};

}  // namespace game
