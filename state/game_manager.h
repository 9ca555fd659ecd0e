#pragma once
// The game state of one gameplay scene: whether taps play, the level being played, the legs'
// components (held by name; legs/legs_registry.h reads them), the kill flag of the step in
// progress, level completion and stopping the level's objects at its end.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class Camera;
}

namespace game {

class Level;
class PlayerScript;
class StepingInputController;

class GameManager : public gl::Component {
public:
    gl::Ref<StepingInputController> inputController;
    gl::Ref<PlayerScript> playerScript;
    gl::Ref<gl::Camera> camera;  // projects kill positions to the screen for score texts
    bool isGameRunning = false;  // taps step the legs only while true
    bool isPaused = false;       // the pause panel shows or counts down: taps do not play
    gl::Ref<Level> currentLevel;
    bool hasKilledHuman = false;  // a human died under the step in progress

    void start() override;

    // Whether some network (mobile data or a local network) can be reached.
    bool IsInternetWorking();
    // Every active human stops where it is (the legs reached the end point).
    void StopAllEnemies();
    // Reports the level as achieved, then opens the end screen.
    void OnLevelComplete();
};

}  // namespace game
