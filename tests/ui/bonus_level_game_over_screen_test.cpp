/*
 * Checks the screen shown when a bonus round ends: its coin total, its video button, the keys
 * given for watching and the level that follows. The fixture registers a list of named scenes
 * whose loaders note their name in `loaded`, and builds the screen inactive so that a test opens
 * it by activating it. Values in the store are set before the screen reads them.
 */
#include "ui/bonus_level_game_over_screen.h"

#include "tests/ui/ui_screen_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class BonusLevelGameOverScreenTest : public UiScreenTest {
protected:
    BonusLevelGameOverScreenTest() {
        std::vector<gl::SceneEntry> scenes;
        // The position in this list is the scene's index: the levels are 1 to 5, with the splash
        // at 0 before them and the bonus level last at 6.
        for (const char* name : {"Splash", "Level_1_A", "Level_2_B", "Level_3_C", "Level_4_D",
                                 "Level_5_E", "Level_ChestSmash"})
            scenes.push_back({name, [this, name](gl::Scene&) { loaded = name; }});
        engine_.setBuildList(std::move(scenes));
        engine_.loadScene("Level_ChestSmash");
        engine_.loadPendingScene();
        loaded.clear();

        buildCore(0);
        level_->isBonusLevel = false;  // the chest deal is not what these tests look at
        level_->TotalCrates = 6;
        gl::SceneObject& object = engine_.scene().createObject("BonusEnd", canvas_);
        object.setActive(false);
        screen = &object.addComponent<BonusLevelGameOverScreen>();
        coins = &textAt("Coins");
        rvButton = &element("RV", {540, 300});
        screen->NumberOfCoinsCollected = coins;
        screen->RV_Button = rvButton;
        engine_.step(kFrame);
    }

    // What the level state does after a round of chests: stop play, then show the screen.
    void openAfterChests(int opened) {
        level_->TotalCratesDestroyed = opened;
        game_->isGameRunning = false;
        screen->sceneObject().setActive(true);
    }

    std::string loaded;
    BonusLevelGameOverScreen* screen = nullptr;
    gl::Text* coins = nullptr;
    gl::SceneObject* rvButton = nullptr;
};

TEST_F(BonusLevelGameOverScreenTest, VideoButtonOnlyWhileChestsRemain) {
    store_->set("CoinsCount", 120);
    openAfterChests(3);
    EXPECT_EQ(coins->text(), "120");
    EXPECT_TRUE(rvButton->activeSelf());
    // Closed first, because opening again is what makes the button follow the new count: 6 of 6
    // destroyed leaves none.
    screen->sceneObject().setActive(false);
    openAfterChests(6);
    EXPECT_FALSE(rvButton->activeSelf());
}

TEST_F(BonusLevelGameOverScreenTest, WatchingGrantsThreeKeysAndResumesPlay) {
    store_->set("CollectedKeys", 0);
    openAfterChests(3);
    screen->OnWatchRV();
    EXPECT_EQ(store_->get("CollectedKeys"), 3);
    EXPECT_FALSE(screen->sceneObject().activeSelf());
    EXPECT_TRUE(game_->isGameRunning);
}

TEST_F(BonusLevelGameOverScreenTest, NextReturnsToTheLevelAfterTheOneThatLedHere) {
    struct Case {
        int enteredFrom;
        const char* next;
    };
    // The index stored on entry plus one: 2 gives 3. After 5 would come the bonus level itself, so
    // the count wraps to 1, and 0 also gives 1.
    const Case cases[] = {{2, "Level_3_C"}, {4, "Level_5_E"}, {5, "Level_1_A"}, {0, "Level_1_A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entered from " << c.enteredFrom);
        store_->set("currentLevelBeforeBonusLevel", c.enteredFrom);
        // Also sets `loaded` back to the bonus level. Without it the last case would pass on the
        // Level_1_A left by the case before it.
        engine_.loadScene("Level_ChestSmash");
        engine_.loadPendingScene();
        buildCore(0);
        gl::SceneObject& object = engine_.scene().createObject("BonusEnd", canvas_);
        object.addComponent<BonusLevelGameOverScreen>().OnNextLevel();
        engine_.step(kFrame);
        EXPECT_EQ(loaded, c.next);
    }
}

}  // namespace
}  // namespace game::test
