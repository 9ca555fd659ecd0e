#pragma once
// The end screen of a regular level, after a win or a death: stops the game, replaces the HUD,
// rates the run with one to three stars and a cheering line, shows the kill counts, the coin bank
// and the keys held, and offers replay and (after a win) the way on to the level-complete panel.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "state/screens.h"

#include <string>
#include <vector>

namespace gl {
class SceneObject;
class Text;
}  // namespace gl

namespace game {

class Level;

class GameOverScreen : public EndScreen {
public:
    // Star icons (at least three), hidden in the content; the first 1..3 are shown by rating.
    std::vector<gl::Ref<gl::SceneObject>> stars;
    gl::Ref<gl::Text> humansKilled;
    gl::Ref<gl::Text> babiesKilled;
    gl::Ref<gl::Text> coinsEarned;  // the whole coin bank, not this level's coins
    gl::Ref<gl::Text> GameOverText;
    // Key icons (at least three), hidden in the content; one shown per key held.
    std::vector<gl::Ref<gl::SceneObject>> Keys;
    gl::Ref<gl::SceneObject> Chest;  // shown when three keys are held
    gl::Ref<gl::SceneObject> NextButton;
    // The run's score and the level's best score so far (this run included); optional.
    gl::Ref<gl::Text> scoreText;
    gl::Ref<gl::Text> bestScoreText;

    // The cheering lines for one, two and three stars, character for character.
    static constexpr const char* kOneStarLine = "继续加油!          ";
    static constexpr const char* kTwoStarLine = "很好";
    static constexpr const char* kThreeStarLine = "太棒了!赞.赞!      ";
    // Labels before the score and the best score.
    static constexpr const char* kScoreLabel = "得分 ";
    static constexpr const char* kBestScoreLabel = "最高分 ";

    // How many stars a progress (0..1) earns: below 0.4 one, from 0.4 two, from 0.6 three.
    static int StarsFor(float progress);

    void OnGameOver() override;
    void OnReplay();
    void OnNextLevel();
    void OnNext(std::string sceneName);

protected:
    void onEnable() override;

private:
    void showRating();
    void showScores(const Level& level);
    void rememberWin(const Level& level);
    void goOnWithoutPanel();
};

}  // namespace game
