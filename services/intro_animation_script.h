#pragma once
// The intro's script: its content calls LoadNextScene when the intro is over, and the level the
// player has reached follows a moment later (level 1 on a first launch).
#include "platform/core/component.h"

namespace game {

class IntroAnimationScript : public gl::Component {
public:
    static constexpr int kFirstLevelBuildIndex = 1;
    // Seconds between the intro's call and the level's load.
    static constexpr double kLoadDelay = 1.0;

    // Called by the intro content (an animation event).
    void LoadNextScene();
    // Scheduled by name from LoadNextScene.
    void LoadFirstLevel();

    // The build index to continue at: the saved level when the build holds it as a regular
    // level ("Level_" N "_" title at index N), else the first level.
    int continueBuildIndex() const;

protected:
    // The splash has no registry to name the preference store, so the intro does.
    void onCreate() override;
};

}  // namespace game
