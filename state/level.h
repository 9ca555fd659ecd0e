#pragma once
// One level's description and running state: score (its progress), combo multiplier, kill
// counts, and in a bonus level the chests' coin amounts and the end of each round of chests.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "state/level_chest_deal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gl {
class SceneObject;
}

namespace game {

class Level : public gl::Component {
public:
    enum class myColorType : int32_t { Default = -1, A = 0, B = 1, C = 2, D = 3, E = 4 };

    bool isBonusLevel = false;
    int TotalCrates = 0;  // bonus chests in a bonus level
    int TotalCratesDestroyed = 0;
    int TotalNumberOfCoinsCollected = 0;
    // The objects of the bonus chests; each carries a "BonusChest" component whose coinsToAdd
    // this level deals. Held as objects until that class is part of the build.
    std::vector<gl::Ref<gl::SceneObject>> BonusChests;
    std::vector<int> ChestCoins;  // dealt in this order to the shuffled chests
    int myLevelNumber = 0;        // 1 for the first level
    float maxScore = 30.0f;       // score at which progress is full; must be above 0
    float multiplierStep = 0.5f;  // added by each combo raise
    float maxComboMultiplier = 3.0f;
    myColorType myColorIndex = myColorType::Default;
    float currentScore = 0.0f;  // kept within 0..maxScore
    float currentMulti = 0.0f;  // 1 from start on, up to maxComboMultiplier
    int HumansKilled = 0;
    int aliensKilled = 0;
    int catapultsKilled = 0;

    // Seconds between a round of chests ending and the bonus end screen.
    static constexpr double kBonusEndScreenDelay = 2.0;
    // Chests opened per round of a bonus level.
    static constexpr int kChestsPerRound = 3;

    void start() override;

    void OnHumanDied(float score, gl::Vec3 worldPos);
    void OnCatapultDied(float score, gl::Vec3 worldPos);
    void OnAlienDied(float score, gl::Vec3 worldPos);
    // Progress 0..1; also clamps the stored score.
    float GetTotalProgress();
    float ApplyMulti(float valueToMulti) const { return currentMulti * valueToMulti; }
    void OnComboUp();
    void OnComboReset();
    void OnBonusCrateDestroyed();

    // Logs a problem of this level's content once, however many of its objects meet it (every
    // human copied from one template, say); the same line again is dropped.
    void logContentProblemOnce(const std::string& line);

private:
    void OnObjectDied(float scoreValue, gl::Vec3 worldPos);
    void setScore(float score);
    void reportProgress();
    void spawnScoreText(const std::string& text, gl::Vec3 worldPos);
    gl::Routine distributeCoins();
    gl::Routine showBonusEndScreenLater();

    std::vector<std::string> contentProblemsLogged_;
};

}  // namespace game
