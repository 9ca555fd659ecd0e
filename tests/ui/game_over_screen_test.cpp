/*
 * Opens the end-of-level screen under chosen scores, health, keys and saved values, and checks
 * what it shows, what it saves and which scene it leads to. A base fixture supplies seven scenes
 * that merely count their loads, so a test can tell which one was loaded in a frame. The second
 * fixture wires a HUD, legs and the screen by hand on top of that. Loading a scene empties the
 * current one, so wiring comes after a load and is repeated when a test goes on past one.
 */
#include "ui/game_over_screen.h"
#include "ui/next_level_panel.h"

#include "legs/player_script.h"
#include "platform/ui/font_library.h"
#include "tests/ui/ui_screen_fixture.h"
#include "ui/game_play_screen.h"

#include <gtest/gtest.h>

#include <array>

namespace game::test {
namespace {

// A build list whose scenes only count their loads: the splash, levels 1 to 5, the bonus level.
class SceneLoadTest : public UiScreenTest {
protected:
    // Position of "Level_ChestSmash" in the list that loadFirst builds; the two have to change
    // together.
    static constexpr int kBonusIndex = 6;

    // Makes the given scene active at once, instead of at the end of a frame, and then clears the
    // counters so that tests see only the loads they cause.
    void loadFirst(int buildIndex) {
        std::vector<gl::SceneEntry> scenes;
        const char* names[] = {"Splash",    "Level_1_A", "Level_2_B",       "Level_3_C",
                               "Level_4_D", "Level_5_E", "Level_ChestSmash"};
        // Seven is the length of both names and loads. The index is captured by value, so each
        // scene raises its own counter.
        for (int i = 0; i < 7; ++i)
            scenes.push_back({names[i], [this, i](gl::Scene&) { ++loads[size_t(i)]; }});
        engine_.setBuildList(std::move(scenes));
        engine_.loadScene(buildIndex);
        engine_.loadPendingScene();
        loads.fill(0);
    }
    // The scene loaded at the end of this frame, or -1 when none was.
    int loadedThisFrame() {
        // Compares copies rather than looking for non-zero counters, so reloading the active scene
        // is noticed and earlier loads are not. Requests made before this call take effect inside
        // the step.
        const auto before = loads;
        engine_.step(kFrame);
        for (size_t i = 0; i < loads.size(); ++i)
            if (loads[i] != before[i]) return int(i);
        return -1;
    }

    std::array<int, 7> loads{};
};

class GameOverScreenTest : public SceneLoadTest {
protected:
    // The wiring is a separate method because a test that loads scenes in a loop has to run it
    // again.
    void SetUp() override { wireScene(); }

    // Level 3 loaded, then its HUD, legs and end screen as content would wire them.
    void wireScene() {
        // Has to come first: a load empties the scene and would take everything built below with
        // it.
        loadFirst(3);
        buildCore(3);
        hud = &engine_.scene().createObject("HUD", canvas_).addComponent<GamePlayScreen>();
        uiManager_->gamePlayScreen = hud;
        player = &engine_.scene().createObject("Legs").addComponent<PlayerScript>();
        player->setEnabled(false);  // only its health is read here
        // Above zero, so by default the level ends as a win; tests of a death set -5.
        player->currentHealth = 50;
        game_->playerScript = player;

        gl::SceneObject& screenObject = engine_.scene().createObject("GameOver", canvas_);
        // Inactive before the component is added, so the screen starts closed and OnGameOver is
        // what opens it.
        screenObject.setActive(false);
        screen = &screenObject.addComponent<GameOverScreen>();
        // Three of each, all hidden, so whatever is visible later was switched on by the screen.
        for (int i = 0; i < 3; ++i) {
            screen->stars.push_back(hidden("Star"));
            screen->Keys.push_back(hidden("Key"));
        }
        screen->Chest = hidden("Chest");
        screen->NextButton = &element("Next", {540, 200});
        screen->humansKilled = &textAt("Humans");
        screen->babiesKilled = &textAt("Babies");
        screen->coinsEarned = &textAt("Coins");
        screen->GameOverText = &textAt("Cheer");
        screen->scoreText = &textAt("Score");
        screen->bestScoreText = &textAt("Best");
        uiManager_->gameOverScreen = screen;
        // Lets the wired components start before a test changes the level's values.
        engine_.step(kFrame);  // starts
    }

    gl::SceneObject& hidden(const std::string& name) {
        gl::SceneObject& o = element(name, {0, 0});
        o.setActive(false);
        return o;
    }
    // Counts the objects' own flags, so the result does not depend on whether the screen above
    // them is open.
    int shown(const std::vector<gl::Ref<gl::SceneObject>>& objects) const {
        int n = 0;
        for (const auto& o : objects) n += o->activeSelf() ? 1 : 0;
        return n;
    }

    GamePlayScreen* hud = nullptr;
    PlayerScript* player = nullptr;
    GameOverScreen* screen = nullptr;
};

// Stars depend on score divided by maxScore: below 0.4 gives one, from 0.4 two, from 0.6 three. 11
// of 30 is about 0.37 and earns one star; 17 of 30 is about 0.57 and earns two. A score of 0 still
// earns one, and 45 of 30 no more than three.
TEST_F(GameOverScreenTest, StarsAndCheeringLineFollowTheProgress) {
    struct Case {
        float score;
        float maxScore;
        int stars;
        const char* line;
    };
    // The band edges belong to the higher band: a player at exactly 0.4 or 0.6 earns more, never
    // nothing.
    const Case cases[] = {
        {0, 30, 1, "继续加油!          "},
        {11, 30, 1, "继续加油!          "},
        {12, 30, 2, "很好"},  // exactly 0.4
        {13, 30, 2, "很好"},
        {18, 45, 2, "很好"},  // exactly 0.4 of a larger ceiling
        {17, 30, 2, "很好"},
        {18, 30, 3, "太棒了!赞.赞!      "},  // exactly 0.6
        {27, 45, 3, "太棒了!赞.赞!      "},  // exactly 0.6 of a larger ceiling
        {19, 30, 3, "太棒了!赞.赞!      "},
        {45, 30, 3, "太棒了!赞.赞!      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " of " << c.maxScore);
        // Stars lit by the previous row would otherwise be counted in this one.
        for (const auto& star : screen->stars) star->setActive(false);
        screen->sceneObject().setActive(false);
        level_->maxScore = c.maxScore;
        level_->currentScore = c.score;
        screen->OnGameOver();
        EXPECT_EQ(shown(screen->stars), c.stars);
        // The count alone does not say which icons are lit, so the highest expected one is checked
        // too.
        if (c.stars > 0) {
            EXPECT_TRUE(screen->stars[size_t(c.stars - 1)]->activeSelf());
        }
        EXPECT_EQ(screen->GameOverText->text(), c.line);
    }
}

TEST_F(GameOverScreenTest, OpeningStopsPlayAndReplacesTheHud) {
    ASSERT_TRUE(game_->isGameRunning);
    screen->OnGameOver();
    EXPECT_FALSE(game_->isGameRunning);
    EXPECT_FALSE(hud->sceneObject().activeSelf());
    EXPECT_TRUE(screen->sceneObject().activeSelf());
    EXPECT_TRUE(screen->NextButton->activeSelf());
}

TEST_F(GameOverScreenTest, DeathWithFullProgressRatesThreeStarsWithoutTheWayOn) {
    // 30 is the fixture's ceiling, so the rating is full although the player is dead: stars follow
    // the score, the next button follows health.
    level_->currentScore = 30;
    player->currentHealth = -5;
    screen->OnGameOver();
    EXPECT_EQ(shown(screen->stars), 3);
    EXPECT_FALSE(screen->NextButton->activeSelf());
}

TEST_F(GameOverScreenTest, HealthGoneByTheHandOverHidesTheWayOnThoughTheEndWasReached) {
    // Set to show that reaching the end does not outweigh lost health when the button is decided.
    player->reachedEndPoint = true;
    player->currentHealth = -5;
    screen->OnGameOver();  // as the level complete after the end countdown opens it
    EXPECT_FALSE(screen->NextButton->activeSelf());
}

TEST_F(GameOverScreenTest, ShowsKillCountsAndTheWholeCoinBank) {
    level_->HumansKilled = 14;
    level_->aliensKilled = 2;
    // Written straight to the store, so the text must come from the saved total and not from coins
    // counted in this level.
    store_->set("CoinsCount", 57);
    screen->OnGameOver();
    EXPECT_EQ(screen->humansKilled->text(), "14");
    EXPECT_EQ(screen->babiesKilled->text(), "2");
    EXPECT_EQ(screen->coinsEarned->text(), "57");
}

TEST_F(GameOverScreenTest, ShowsTheScoreAndKeepsTheLevelsBestAcrossEnds) {
    // The store is not reset between rows, so their order matters: 4 after 7.5 must leave the best
    // at 7.5. Zeros at the end are dropped, giving "4" rather than "4.00".
    struct Case {
        float score;
        const char* scoreLine;
        const char* bestLine;
    };
    // One level ended four times in a row; the best only ever rises, kept to the hundredth.
    const Case cases[] = {
        {7.5f, "得分 7.5", "最高分 7.5"},
        {4.0f, "得分 4", "最高分 7.5"},
        {19.25f, "得分 19.25", "最高分 19.25"},
        {45.0f, "得分 30", "最高分 30"},  // clamped to the ceiling first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        screen->sceneObject().setActive(false);
        level_->currentScore = c.score;
        screen->OnGameOver();
        EXPECT_EQ(screen->scoreText->text(), c.scoreLine);
        EXPECT_EQ(screen->bestScoreText->text(), c.bestLine);
    }
    // The best is saved as a whole number: 30 points times 100 is 3000. The 45 of the last row was
    // cut to 30 before it was saved.
    EXPECT_EQ(store_->get("BestScore3"), 3000) << "level 3's best, in hundredths of a point";
    EXPECT_FALSE(store_->has("BestScore2")) << "other levels keep their own";

    // A negative saved best loses to any normal score, so the next end, with 2 points, shows 2.
    store_->set("BestScore3", -70);  // edited by hand
    screen->sceneObject().setActive(false);
    level_->currentScore = 2.0f;
    screen->OnGameOver();
    EXPECT_EQ(screen->bestScoreText->text(), "最高分 2");
}

TEST_F(GameOverScreenTest, AWinIsRememberedAsReachingTheNextLevelAndADeathIsNot) {
    struct Case {
        int levelNumber;
        float health;
        int expected;  // "CurrentLevel" afterwards
    };
    // Winning level 3 saves 4, winning level 5 goes round to 1, and dying on level 3 leaves the
    // saved 3 alone.
    const Case cases[] = {{3, 50, 4}, {5, 50, 1}, {3, -5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelNumber << " health " << c.health);
        // Starting from the level being played makes an unchanged value recognisable as "not
        // advanced".
        store_->set("CurrentLevel", c.levelNumber);
        level_->myLevelNumber = c.levelNumber;
        player->currentHealth = c.health;
        screen->sceneObject().setActive(false);
        screen->OnGameOver();
        EXPECT_EQ(store_->get("CurrentLevel"), c.expected);
    }
}

TEST_F(GameOverScreenTest, OneKeyIconPerKeyAndTheChestAtThree) {
    struct Case {
        int keys;
        bool chest;
    };
    // Two keys are the last count without a chest, three the first with one.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys");
        // Icons and chest are hidden again for each row, because a row may only count what its own
        // opening shows.
        for (const auto& key : screen->Keys) key->setActive(false);
        screen->Chest->setActive(false);
        screen->sceneObject().setActive(false);
        store_->set("CollectedKeys", c.keys);
        screen->OnGameOver();
        EXPECT_EQ(shown(screen->Keys), c.keys);
        if (c.keys > 0) {
            EXPECT_TRUE(screen->Keys[size_t(c.keys - 1)]->activeSelf());
        }
        EXPECT_EQ(screen->Chest->activeSelf(), c.chest);
    }
}

TEST_F(GameOverScreenTest, ReplayReportsAndReloadsTheActiveBuildIndex) {
    screen->OnGameOver();
    // Only requests the load; the scene changes in the frame that loadedThisFrame runs. The event
    // is already logged by then and carries the level as text.
    screen->OnReplay();
    ASSERT_EQ(loggedEvents().size(), 1u);
    EXPECT_EQ(loggedEvents()[0], (std::pair<std::string, std::string>{"Level Replay", "3"}));
    EXPECT_EQ(loadedThisFrame(), 3);
    EXPECT_EQ(engine_.activeSceneIndex(), 3);
}

TEST_F(GameOverScreenTest, ReplayWithoutAnalyticsStillReloads) {
    // Takes the analytics object away, so the replay has nowhere to report and must still go on to
    // the reload.
    registry_->fBManager.reset();
    screen->OnReplay();
    EXPECT_TRUE(loggedEvents().empty());
    EXPECT_EQ(loadedThisFrame(), 3);
}

TEST_F(GameOverScreenTest, NextNamedSceneLoadsIt) {
    // The scene is asked for by name, while the check below uses its build index.
    screen->OnNext("Level_ChestSmash");
    EXPECT_EQ(loadedThisFrame(), kBonusIndex);
}

// Without a level-complete panel in the scene the next button takes the panel's way on itself.
TEST_F(GameOverScreenTest, NextLevelWithoutThePanelGoesOnDirectly) {
    struct Case {
        int levelNumber;
        int keys;
        int loaded;
    };
    // With fewer than three keys level 3 leads to 4, and level 5 goes round to 1. Three keys lead
    // to the bonus level instead, and the level just played is saved under a key of its own.
    const Case cases[] = {{3, 0, 4}, {3, 2, 4}, {5, 0, 1}, {3, 3, kBonusIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelNumber << " keys " << c.keys);
        level_->myLevelNumber = c.levelNumber;
        store_->set("CollectedKeys", c.keys);
        // Cleared for each row, so a value found afterwards was written by this row's call.
        store_->remove("currentLevelBeforeBonusLevel");
        screen->OnNextLevel();
        EXPECT_EQ(loadedThisFrame(), c.loaded);
        if (c.keys >= 3) {
            EXPECT_EQ(store_->get("currentLevelBeforeBonusLevel"), c.levelNumber);
        }
        wireScene();  // the load emptied the scene
    }
}

TEST_F(GameOverScreenTest, NextLevelShowsThePanelAndHidesTheScreen) {
    gl::SceneObject& panelObject = engine_.scene().createObject("NextLevelPanel");
    // Hidden beforehand, so that finding it active proves that OnNextLevel opened it.
    panelObject.setActive(false);
    uiManager_->NextLevelScreen = &panelObject.addComponent<NextLevelPanel>();
    screen->sceneObject().setActive(true);
    screen->OnNextLevel();
    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_FALSE(screen->sceneObject().activeSelf());
    EXPECT_EQ(loadedThisFrame(), -1) << "the panel leads on, not this screen";
}

size_t codePoints(std::string_view utf8) {
    size_t n = 0;
    // In UTF-8 a byte of the form 10xxxxxx continues a character, and the others start one. Two
    // Chinese characters take six bytes, four of them continuations, which leaves a count of 2.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Needs neither engine nor scene, so it uses no fixture.
TEST(GameOverLines, KeepTheirTrailingSpacesAndHaveGlyphsInTheInterfaceFont) {
    gl::FontLibrary fonts;
    // Stops here when no font could be loaded, as the glyph check below would then mean nothing.
    ASSERT_TRUE(fonts.available());
    // Lengths are in characters and include the trailing spaces. The one-star line has four
    // Chinese characters, a mark and ten spaces, 15 in all; the three-star line has eight visible
    // characters and six spaces, 14 in all.
    const std::pair<const char*, size_t> lines[] = {{GameOverScreen::kOneStarLine, 15},
                                                    {GameOverScreen::kTwoStarLine, 2},
                                                    {GameOverScreen::kThreeStarLine, 14}};
    for (const auto& [line, length] : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(codePoints(line), length);
        EXPECT_TRUE(fonts.missingGlyphs(line).empty());
    }
}

}  // namespace
}  // namespace game::test
