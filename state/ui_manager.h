#pragma once
// The scene's screens and the level-flow events. The HUD and the end screen are held through
// the interfaces the game below the interface drives (state/screens.h); the other screens by
// name only. The events are static, so they outlive scene
// loads; listeners subscribe when enabled and unsubscribe when disabled, and a listener whose
// component is gone is dropped when the event is next raised.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
class Text;
}  // namespace gl

namespace game {

class BonusLevelGameOverScreen;
class EndScreen;
class Hud;
class MainMenuScreen;
class NextLevelPanel;

using OnLevelEndEvent = gl::Event<>;
using OnLevelResetEvent = gl::Event<>;
using OnNextLevelEvent = gl::Event<>;
using OnLevelFinishEvent = gl::Event<bool>;  // isWin

class UiManager : public gl::Component {
public:
    // Level-flow events; only OnLevelReset is raised (by ResetLevel).
    static OnLevelEndEvent OnLevelDone;
    static OnLevelResetEvent OnLevelReset;
    static OnNextLevelEvent OnNextLevel;
    static OnLevelFinishEvent OnLevelFinished;
    // Between a pointer entering and leaving the elements content binds to PointeEnter and
    // PointerExit; nothing reads it.
    static bool isPointerOverUI;

    gl::Ref<MainMenuScreen> mainMenuScreen;  // nothing reads it
    gl::Ref<Hud> gamePlayScreen;             // a GamePlayScreen
    gl::Ref<EndScreen> gameOverScreen;       // a GameOverScreen
    gl::Ref<NextLevelPanel> NextLevelScreen;
    gl::Ref<BonusLevelGameOverScreen> bonusLevelGameOverScreen;
    float delayToShowWinScreen = 2.0f;  // seconds; nothing reads it
    gl::Ref<gl::Text> GameEndCountDownText;
    gl::Ref<gl::SceneObject> HandObject;  // nothing reads it

    // Bound to a UI control by content.
    void ResetLevel();
    // Shows the bonus level's end screen by showing its object.
    void ShowBonusLevelGameOver();
    void PointeEnter();
    void PointerExit();
    void OnReplay() {}
    void OnReset() {}
};

}  // namespace game
