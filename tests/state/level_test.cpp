#include "tests/state/game_state_fixture.h"

#include "platform/core/component_types.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "services/fb_manager.h"
#include "state/number_text.h"
#include "ui/bonus_level_game_over_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace game::test {
namespace {

class LevelTest : public GameStateTest {
protected:
    // The frame has to run here: without it the level would not yet have registered itself with
    // the game manager. Since the start is over when a test body begins, values a test writes to
    // the level are not overwritten by it.
    void SetUp() override {
        core_ = makeCore();
        engine_.run(1, 0.02);
    }
    Level& level() { return *core_.level; }
    Core core_{};
};

TEST_F(LevelTest, StartRegistersTheLevelAndClearsScoreAndMultiplier) {
    EXPECT_EQ(core_.game->currentLevel.get(), core_.level);
    EXPECT_EQ(level().currentScore, 0.0f);
    EXPECT_EQ(level().currentMulti, 1.0f);
}

// With the level's own tuning the multiplier climbs by 0.5 from 1 to 3, and the fifth raise leaves
// it at 3. With a step of 0.75 and a ceiling of 2, the second raise would give 2.5 and is cut to
// 2.
TEST_F(LevelTest, ComboRaisesStopAtTheCeilingAndResetGoesBackToOne) {
    struct Case {
        const char* name;
        std::optional<float> step, ceiling;  // none: the level's own tuning
        std::vector<float> afterEachRaise;
    };
    const Case cases[] = {
        {"the level's tuning", std::nullopt, std::nullopt, {1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
        {"a step that does not divide the ceiling still ends at it", 0.75f, 2.0f, {1.75f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same level serves both cases and an override stays on it, so the case that relies on
        // the level's own tuning has to come first.
        if (c.step) level().multiplierStep = *c.step;
        if (c.ceiling) level().maxComboMultiplier = *c.ceiling;
        for (float multiplier : c.afterEachRaise) {
            level().OnComboUp();
            EXPECT_FLOAT_EQ(level().currentMulti, multiplier);
        }
        // The reset also prepares the next case, whose expected values count up from 1.
        level().OnComboReset();
        EXPECT_EQ(level().currentMulti, 1.0f);
    }
}

TEST_F(LevelTest, KillsAreCountedAndScoredAtTheMultiplier) {
    level().OnComboUp();  // 1.5
    level().OnHumanDied(10.0f, gl::Vec3(0));
    EXPECT_FLOAT_EQ(level().currentScore, 15.0f);
    // Adds 2 x 1.5 = 3 to the 15 already there: a catapult earns the multiplier just as a human
    // does, but has its own counter.
    level().OnCatapultDied(2.0f, gl::Vec3(0));
    EXPECT_FLOAT_EQ(level().currentScore, 18.0f);
    EXPECT_EQ(level().HumansKilled, 1);
    EXPECT_EQ(level().catapultsKilled, 1);
    EXPECT_EQ(level().aliensKilled, 0);
}

// 25 + 10 would make 35; the score is held at the level's ceiling of 30, and progress is 30 / 30 =
// 1.
TEST_F(LevelTest, ScoreStopsAtTheCeilingWithFullProgress) {
    level().OnHumanDied(25.0f, gl::Vec3(0));
    level().OnHumanDied(10.0f, gl::Vec3(0));
    EXPECT_EQ(level().currentScore, 30.0f);
    EXPECT_EQ(level().GetTotalProgress(), 1.0f);
}

// The loss is the plain 5, so 20 becomes 15; scaled by the multiplier of 2 it would have become
// 10. In the second part 3 - 5 is held at 0, and that alien still counts as killed.
TEST_F(LevelTest, AnAlienTakesItsScoreAwayWithoutTheMultiplierAndNotBelowZero) {
    level().OnComboUp();
    level().OnComboUp();                      // 2
    level().OnHumanDied(10.0f, gl::Vec3(0));  // 20
    level().OnAlienDied(5.0f, gl::Vec3(0));
    EXPECT_FLOAT_EQ(level().currentScore, 15.0f);

    level().currentScore = 3.0f;
    level().OnAlienDied(5.0f, gl::Vec3(0));
    EXPECT_EQ(level().currentScore, 0.0f);
    EXPECT_EQ(level().aliensKilled, 2);
}

// Asking for progress also writes the clamped score back: a stored 45 becomes 30, not just a
// progress of 1. Inside the range the result is a plain ratio, 12 / 30 = 0.4.
TEST_F(LevelTest, ProgressClampsAStoredScoreOutsideTheRange) {
    level().currentScore = 45.0f;  // content or a caller wrote past the ceiling
    EXPECT_EQ(level().GetTotalProgress(), 1.0f);
    EXPECT_EQ(level().currentScore, 30.0f);
    level().currentScore = -4.0f;
    EXPECT_EQ(level().GetTotalProgress(), 0.0f);
    level().currentScore = 12.0f;
    EXPECT_FLOAT_EQ(level().GetTotalProgress(), 0.4f);
}

// Infinity is turned away like NaN. Taking it from the score would leave minus infinity, which the
// floor would turn into 0, so a score still at 10 shows that the amount was skipped. The kill
// counters go up regardless of the amount.
TEST_F(LevelTest, AScoreThatIsNotANumberIsCountedButNotScored) {
    gl::LogCapture log;
    level().OnHumanDied(10.0f, gl::Vec3(0));
    level().OnHumanDied(std::numeric_limits<float>::quiet_NaN(), gl::Vec3(0));
    level().OnAlienDied(std::numeric_limits<float>::infinity(), gl::Vec3(0));
    EXPECT_EQ(level().currentScore, 10.0f);
    EXPECT_EQ(level().HumansKilled, 2);
    EXPECT_EQ(level().aliensKilled, 1);
    EXPECT_TRUE(log.contains("not a number"));
}

// Seven significant digits at most, no trailing zeros and no exponent: 1234567 is written out in
// full, a third ends after seven threes, and negative zero loses its sign.
TEST(ScoreText, GeneralDecimalForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{10.0f, "10"},
                          {7.5f, "7.5"},
                          {15.0f, "15"},
                          {0.1f, "0.1"},
                          {1234567.0f, "1234567"},
                          {-5.0f, "-5"},
                          {0.0f, "0"},
                          {-0.0f, "0"},
                          {1.0f / 3.0f, "0.3333333"}};
    for (const Case& c : cases) EXPECT_EQ(generalDecimal(c.value), c.text) << c.value;
}

using LevelStart = GameStateTest;

TEST_F(LevelStart, TheFirstLevelClearsTheCollectedKeysAndOthersKeepThem) {
    PreferenceManager::CollectedKeys(3);
    makeCore(2);
    engine_.run(1, 0.02);
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 3);

    // The second core joins the first in the same scene. The level numbered 2 has already started,
    // so only the new level's start can clear the keys in this frame.
    makeCore(1);
    engine_.run(1, 0.02);
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 0);
    // Reading the count gives 0 for a missing key too, so the store itself is asked whether the
    // key is gone.
    EXPECT_FALSE(store_->has("CollectedKeys")) << "the key is deleted, not set to 0";
}

TEST_F(LevelStart, ARegularLevelIsRememberedAsTheLevelReachedAndTheBonusLevelIsNot) {
    makeCore(3);
    engine_.run(1, 0.02);
    EXPECT_EQ(store_->get("CurrentLevel"), 3);

    Core bonus = makeCore(4);
    // Set before the frame, because the level decides during its start whether to save its number.
    bonus.level->isBonusLevel = true;
    engine_.run(1, 0.02);
    EXPECT_EQ(store_->get("CurrentLevel"), 3) << "the bonus level returns to the level after 3";
}

// A score of 0 over a ceiling of 0 would be NaN, which equals nothing, not even itself, so the
// comparison with 0 would fail.
TEST_F(LevelStart, ACeilingOfZeroIsReplacedSoProgressStaysANumber) {
    Core core = makeCore();
    core.level->maxScore = 0.0f;
    gl::LogCapture log;
    engine_.run(1, 0.02);
    EXPECT_EQ(core.level->GetTotalProgress(), 0.0f);
    EXPECT_TRUE(log.contains("maxScore"));
}

// The registry has an analytics manager but no interface manager, so the call is recorded and the
// missing screen is only logged. The level number is sent as text, and no value to sum goes with
// it.
TEST_F(LevelStart, LevelCompleteSendsTheLevelNumberAndStillEndsWithoutAScreen) {
    const gl::LocalAnalytics& analytics = gameEngine_.analytics();
    Core core = makeCore(4);
    core.registry->fBManager = addObjectWith<FBManager>("Analytics");
    engine_.run(1, 0.02);
    gl::LogCapture log;
    core.game->OnLevelComplete();
    const auto& last = analytics.calls().back();
    EXPECT_EQ(last["name"], "Level Achieved");
    EXPECT_EQ(last["parameters"]["LevelNumber"], "4");
    EXPECT_FALSE(last.contains("valueToSum"));
    EXPECT_TRUE(log.contains("no game-over screen"));
}

// Stands in for the chest of the bonus level: the level reaches it by its registered name.
class ChestStandIn : public gl::Component {
public:
    // A deal gives 0 or more, so -1 marks a chest that has not been dealt to yet.
    int coinsToAdd = -1;
};

class BonusLevel : public GameStateTest {
protected:
    // Runs after the fixture has built its engine, so the game's own types are registered before
    // this one.
    void SetUp() override {
        gl::ComponentTypes::instance()
            .define<ChestStandIn>("BonusChest")
            .field("coinsToAdd", &ChestStandIn::coinsToAdd);
    }
    // Everything is wired before the single frame that starts the level. The end screen is
    // switched off first, so a test that later finds it active knows the level opened it.
    Core startBonus(int totalCrates) {
        Core core = makeCore();
        core.level->isBonusLevel = true;
        core.level->TotalCrates = totalCrates;
        ui_ = &addObjectWith<UiManager>("Ui");
        core.registry->uiManager = ui_;
        gl::SceneObject& screenObject = engine_.scene().createObject("BonusEnd");
        ui_->bonusLevelGameOverScreen = screenObject.addComponent<BonusLevelGameOverScreen>();
        screenObject.setActive(false);
        engine_.run(1, 0.02);
        return core;
    }
    UiManager* ui_ = nullptr;
};

// With 5 chests play stops at 3 and at 5, the last; with 9 the last chest is also a third one and
// stops play once; with 2 only the last one stops it.
TEST_F(BonusLevel, PlayStopsAfterEveryThirdChestAndAfterTheLast) {
    struct Case {
        int totalCrates;
        std::vector<int> stopsAfter;
    };
    for (const Case& c : {Case{5, {3, 5}}, Case{9, {3, 6, 9}}, Case{2, {2}}}) {
        Core core = startBonus(c.totalCrates);
        std::vector<int> stops;
        for (int chest = 1; chest <= c.totalCrates; ++chest) {
            // Without this, the flag would stay false after the first stop and every later chest
            // would be listed as a stop.
            core.game->isGameRunning = true;  // as the end screen does when it is closed
            core.level->OnBonusCrateDestroyed();
            if (!core.game->isGameRunning) stops.push_back(chest);
        }
        EXPECT_EQ(stops, c.stopsAfter) << c.totalCrates << " chests";
        // Clears this case away before the next is built; a registry left over would keep its
        // place ahead of the new one.
        engine_.scene().destroyAll(false);
        engine_.run(1, 0.02);
    }
}

// The third of six chests ends the round. After 95 frames 1.9 s have passed and the screen is
// closed; six more make 101 frames, or 2.02 s, just past the delay.
TEST_F(BonusLevel, TheEndScreenOpensTwoSecondsAfterTheRoundEnds) {
    Core core = startBonus(6);
    for (int i = 0; i < 3; ++i) core.level->OnBonusCrateDestroyed();
    gl::SceneObject& screen = ui_->bonusLevelGameOverScreen->sceneObject();
    engine_.run(95, 0.02);  // 1.9 s
    EXPECT_FALSE(screen.activeSelf());
    engine_.run(6, 0.02);
    EXPECT_TRUE(screen.activeSelf());
}

// Five chests share six amounts, so the sixth, 60, is left over. Sorting a copy checks which
// amounts were dealt whatever their order.
TEST_F(BonusLevel, CoinsAreDealtToTheChestsInARandomOrder) {
    const std::vector<int> coins{10, 20, 30, 40, 50, 60};
    std::vector<std::vector<int>> deals;
    for (int run = 0; run < 4; ++run) {
        Core core = makeCore();
        core.level->isBonusLevel = true;
        std::vector<ChestStandIn*> chests;
        for (int i = 0; i < 5; ++i) {
            chests.push_back(&addObjectWith<ChestStandIn>("Chest"));
            core.level->BonusChests.emplace_back(&chests.back()->sceneObject());
        }
        core.level->ChestCoins = coins;
        engine_.run(1, 0.02);
        EXPECT_EQ(chests[0]->coinsToAdd, -1) << "the deal waits one frame";
        engine_.run(1, 0.02);
        std::vector<int> dealt;
        for (ChestStandIn* chest : chests) dealt.push_back(chest->coinsToAdd);
        std::vector<int> sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, std::vector<int>(coins.begin(), coins.begin() + 5));
        deals.push_back(dealt);
        engine_.scene().destroyAll(false);
    }
    // Five chests have 120 orders. If all are equally likely, three further deals match the first
    // by chance once in 1,728,000.
    EXPECT_TRUE(std::any_of(deals.begin(), deals.end(), [&](const std::vector<int>& d) {
        return d != deals[0];
    })) << "four deals in a row all came out the same";
}

// The function shuffles the chest list in place and then pays by position, so after the call
// chests[0] names the chest that got 100. The checks hold for whatever order the shuffle gives.
TEST(ChestDeal, ChestsBeyondTheAmountsGetZeroAndAmountsKeepTheirOrder) {
    gl::Random random(7);
    std::vector<int> chests{0, 1, 2, 3};  // chest ids
    std::vector<int> coinsOf(4, -1);
    dealChestCoins(chests, {100, 200}, random,
                   [&](int chest, int amount) { coinsOf[size_t(chest)] = amount; });
    std::vector<int> sortedIds = chests;
    std::sort(sortedIds.begin(), sortedIds.end());
    EXPECT_EQ(sortedIds, (std::vector<int>{0, 1, 2, 3})) << "a permutation of the chests";
    EXPECT_EQ(coinsOf[size_t(chests[0])], 100);
    EXPECT_EQ(coinsOf[size_t(chests[1])], 200);
    EXPECT_EQ(coinsOf[size_t(chests[2])], 0);
    EXPECT_EQ(coinsOf[size_t(chests[3])], 0);
}

// Three chests have 3! = 6 orders. The list is rebuilt for each of the 200 deals, so every shuffle
// starts from the same order, and the empty amounts show that shuffling does not depend on having
// coins.
TEST(ChestDeal, EveryOrderComesUp) {
    gl::Random random(3);
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> chests{0, 1, 2};
        dealChestCoins(chests, {}, random, [](int, int) {});
        if (std::find(seen.begin(), seen.end(), chests) == seen.end()) seen.push_back(chests);
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace game::test
