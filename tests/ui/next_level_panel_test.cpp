/*
 * Drives the panel shown after a level through its whole sequence and checks the texts, node
 * looks, box positions and scene loads that result. openLevel must come first: it prepares the
 * build, loads the level's scene and wires a hidden panel. show then activates the panel, which
 * fills in the names at once and starts a timed routine that the tests follow by stepping frames
 * and reading look, checkScale and the box positions. Leaving is tested apart from that routine:
 * OnNextLevel requests a scene, loadPendingScene carries out the request, and the scene's loader
 * writes its build index to loaded.
 */
#include "ui/next_level_panel.h"

#include "platform/content/content_library.h"
#include "platform/content/scene_list.h"
#include "services/build_scenes.h"
#include "tests/ui/ui_screen_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>

namespace game::test {
namespace {

// The build: the splash, levels 1 to 5 (each title follows "Level_" n "_") and the bonus level.
constexpr std::array<const char*, 7> kScenePaths = {
    "Scenes/Splash.scene",
    "Scenes/Levels/Level_1_Sunny Meadow.scene",
    "Scenes/Levels/Level_2_Harbour.scene",
    "Scenes/Levels/Level_3_Stone Bridge.scene",
    "Scenes/Levels/Level_4_Old Town.scene",
    "Scenes/Levels/Level_5_Volcano.scene",
    "Scenes/Bonus/Level_ChestSmash.scene",
};
// The splash takes index 0, so a level's number is also its build index and the bonus scene
// follows level 5.
constexpr int kBonusIndex = 6;
// Both boxes slide 2000 units to the right: this level's from x 0 to 2000, the next level's from
// -2000 to 0. The y of 300 stays as it is.
constexpr gl::Vec2 kThisBoxAt{0, 300};
constexpr gl::Vec2 kNextBoxAt{-2000, 300};

// Builds a fresh panel on each openLevel, so the pointer in panel and anything read through it are
// valid only until the next call.
class NextLevelPanelTest : public UiScreenTest {
protected:
    // The build's catalogue shipped as a file (once); `level`'s scene loaded, which clears any
    // earlier one; then the level's core and the panel, hidden.
    void openLevel(int level) {
        // A list that is already set is kept, so a test can shorten it and call openLevel again
        // without getting the full build back.
        if (engine_.buildList().empty()) {
            std::vector<gl::SceneRecord> records;
            std::vector<gl::SceneEntry> scenes;
            for (int i = 0; i < int(kScenePaths.size()); ++i) {
                const std::string path = kScenePaths[size_t(i)];
                const std::string name = *gl::sceneNameFromPath(path);
                records.push_back({name, i, path});
                // i is captured by value because the loader runs long after this loop has ended.
                scenes.push_back({name, [this, i](gl::Scene&) { loaded = i; }});
            }
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the next line uses it.
            std::ofstream(folder_ / "catalogue.json") << gl::sceneCatalogueJson(records);
            content_->useSceneCatalogueFile(folder_ / "catalogue.json");
            engine_.setBuildList(std::move(scenes));
            BuildScenes::forget();
        }
        engine_.loadScene(level);
        engine_.loadPendingScene();
        // The load just done has set this to level. Clearing it leaves only a load requested by
        // the test to be seen.
        loaded = -1;

        buildCore(level);
        gl::SceneObject& panelObject = engine_.scene().createObject("Panel", canvas_);
        // Hidden before the component is added, so the panel does not start with its lists and
        // boxes still unwired.
        panelObject.setActive(false);
        panel = &panelObject.addComponent<NextLevelPanel>();
        // Entry i of each list belongs to level i + 1.
        for (int i = 0; i < NextLevelPanel::kRegularLevels; ++i) {
            // The content's starting look: every node still ahead.
            panel->LevelCheckMarks.push_back(node("Check", false));
            panel->ClearedLevel.push_back(node("Cleared", false));
            panel->CurrentLevel.push_back(node("Current", false));
            panel->NextLevel.push_back(node("Ahead", true));
        }
        panel->thislevelBox = element("ThisBox", kThisBoxAt).getComponent<gl::RectTransform>();
        panel->nextlevelBox = element("NextBox", kNextBoxAt).getComponent<gl::RectTransform>();
        panel->ThisLevelName = textAt("ThisName");
        panel->ThisLevelText = textAt("ThisText");
        panel->NextLevelName = textAt("NextName");
        panel->NextLevelText = textAt("NextText");
        panel->ThisLevelCheckMark = node("BoxCheck", false);
        engine_.step(kFrame);  // starts; the level registers itself
    }

    gl::SceneObject& node(const char* name, bool shown) {
        gl::SceneObject& o = element(name, {0, 0});
        o.setActive(shown);
        return o;
    }
    void show() { panel->sceneObject().setActive(true); }
    // Which of the four looks of node i are shown, as "check cleared current ahead" bits.
    std::string look(int i) const {
        std::string bits;
        // Visibility in the hierarchy is read, so under a hidden panel each node gives "0000". A
        // node showing only its check mark gives "1000".
        for (const auto* list : {&panel->LevelCheckMarks, &panel->ClearedLevel,
                                 &panel->CurrentLevel, &panel->NextLevel})
            bits += (*list)[size_t(i)]->activeInHierarchy() ? '1' : '0';
        return bits;
    }
    float checkScale(int i) const {
        return panel->LevelCheckMarks[size_t(i)]->transform().localScale().x;
    }
    gl::Vec2 thisBox() const { return panel->thislevelBox->anchoredPosition(); }
    gl::Vec2 nextBox() const { return panel->nextlevelBox->anchoredPosition(); }
    // Steps frame by frame for `seconds`, keeping the largest scale of node i's check mark.
    float runWatchingPop(double seconds, int i) {
        float peak = checkScale(i);
        // Adding 0.5 rounds to the nearest frame count; plain truncation would lose a frame when
        // the quotient falls just below a whole number. Sampling each frame is needed because the
        // peak is brief and the scale is back at 1 by the end.
        for (int f = 0; f < int(seconds / kFrame + 0.5); ++f) {
            engine_.step(kFrame);
            peak = std::max(peak, checkScale(i));
        }
        return peak;
    }

    NextLevelPanel* panel = nullptr;
    int loaded = -1;  // the build index loaded since openLevel, -1 for none
};

TEST(NextLevelPanelTitle, IsTheTextAfterTheLevelsMarkerUpToItsNextOccurrence) {
    struct Case {
        const char* sceneName;
        int level;
        std::optional<std::string> title;
    };
    // An empty title differs from none: "Level_1_" has the marker with nothing after it.
    // "Level_3_A_Level_3_B" is cut at the second "Level_3_", leaving "A_". "Level_13_Far" does not
    // contain "Level_3_", and "Level_3" lacks the closing underscore.
    const Case cases[] = {
        {"Level_3_Stone Bridge", 3, "Stone Bridge"},
        {"Level_3_A_Level_3_B", 3, "A_"},
        {"Intro_Level_2_Harbour", 2, "Harbour"},
        {"Level_1_", 1, ""},
        {"Level_2_Harbour", 3, std::nullopt},
        {"Level_13_Far", 3, std::nullopt},
        {"Level_3", 3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextLevelPanel::TitleIn(c.sceneName, c.level), c.title) << c.sceneName;
}

TEST_F(NextLevelPanelTest, NamesThisLevelAndTheNextFromTheCatalogue) {
    struct Case {
        int level;
        const char* thisName;
        const char* thisText;
        const char* nextName;
        const char* nextText;
    };
    // Level 5 has no regular successor, so the panel announces level 1 again.
    const Case cases[] = {
        {1, "Sunny Meadow", "关卡1 已完成", "Harbour", "关卡2"},
        {3, "Stone Bridge", "关卡3 已完成", "Old Town", "关卡4"},
        {5, "Volcano", "关卡5 已完成", "Sunny Meadow", "关卡1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        openLevel(c.level);
        show();
        EXPECT_EQ(panel->ThisLevelName->text(), c.thisName);
        EXPECT_EQ(panel->ThisLevelText->text(), c.thisText);
        EXPECT_EQ(panel->NextLevelName->text(), c.nextName);
        EXPECT_EQ(panel->NextLevelText->text(), c.nextText);
    }
}

// The steps add up from showing: the cleared look until about 0.5 s, the pop until about 1 s, the
// wait until about 2 s, then the slide. Each check sits a little before or after one of these
// borders, so changing a duration in the panel means changing the run times here.
TEST_F(NextLevelPanelTest, MarksEarlierLevelsThenPopsThisOneAndSlidesTheBoxes) {
    openLevel(3);
    show();
    engine_.step(kFrame);  // the routine's one-frame wait
    EXPECT_EQ(look(0), "1000");
    EXPECT_EQ(look(1), "1000");
    EXPECT_EQ(look(2), "0100");  // cleared, no longer ahead
    EXPECT_EQ(look(3), "0001");

    run(0.40);  // inside the half second on the cleared look
    EXPECT_EQ(look(2), "0100");
    run(0.10);
    EXPECT_EQ(look(2), "1000");
    EXPECT_FALSE(panel->ThisLevelCheckMark->activeInHierarchy());

    // Up to three-fold in a quarter second, back to one in the next.
    const float peak = runWatchingPop(0.52, 2);
    EXPECT_NEAR(peak, 3.0f, 0.1f);
    EXPECT_NEAR(checkScale(2), 1.0f, 1e-4f);
    EXPECT_TRUE(panel->ThisLevelCheckMark->activeInHierarchy());

    run(0.90);  // the boxes wait a second after the pop
    EXPECT_EQ(thisBox(), kThisBoxAt);
    EXPECT_EQ(nextBox(), kNextBoxAt);
    EXPECT_EQ(look(3), "0001");
    run(0.20);
    EXPECT_EQ(look(3), "0010");  // the next level is now the current one
    // Lying strictly between start and end proves that the box glides and does not jump.
    EXPECT_GT(thisBox().x, kThisBoxAt.x);
    EXPECT_LT(thisBox().x, 2000.0f);
    run(0.50);  // about 2.5 s since the panel was shown
    EXPECT_EQ(thisBox(), gl::Vec2(2000, kThisBoxAt.y));
    EXPECT_EQ(nextBox(), gl::Vec2(0, kNextBoxAt.y));
    EXPECT_EQ(look(4), "0001");
}

// Level 1 is entry 0, so there is no earlier entry to check off. Three seconds outlast the whole
// sequence.
TEST_F(NextLevelPanelTest, FirstLevelTouchesNoEarlierNodeAndMakesTheSecondCurrent) {
    openLevel(1);
    show();
    run(3.0);
    EXPECT_EQ(look(0), "1000");
    EXPECT_EQ(look(1), "0010");
    for (int i = 2; i < 5; ++i) EXPECT_EQ(look(i), "0001") << i;
}

// The entry after level 5 would be index 5, one past the end of the five-entry lists, so no node
// may become current. The boxes slide all the same.
TEST_F(NextLevelPanelTest, LastLevelChecksEveryNodeAndMakesNoneCurrent) {
    openLevel(5);
    show();
    const float peak = runWatchingPop(3.0, 4);
    EXPECT_NEAR(peak, 3.0f, 0.1f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(look(i), "1000") << i;
    EXPECT_EQ(nextBox(), gl::Vec2(0, kNextBoxAt.y));
}

TEST_F(NextLevelPanelTest, ShowingAgainReplaysThePopAndDropsTheEarlierShowingsSteps) {
    openLevel(2);
    show();
    run(3.0);
    panel->sceneObject().setActive(false);
    // The first showing left this box at x 0; it is put back so that a new slide can be told from
    // the old one.
    panel->nextlevelBox->setAnchoredPosition(kNextBoxAt);
    show();
    EXPECT_NEAR(runWatchingPop(1.2, 1), 3.0f, 0.1f);

    // Hidden while waiting to slide, then shown again: only the new showing's slide may run.
    panel->sceneObject().setActive(false);
    panel->nextlevelBox->setAnchoredPosition(kNextBoxAt);
    show();
    // The showing dropped after 1.2 s would have slid at about 2 s, which is 0.8 s into this one.
    // At 1.5 s the box must still be waiting, and by 2.7 s the new showing's own slide is over.
    run(1.5);
    EXPECT_EQ(nextBox(), kNextBoxAt);
    run(1.2);
    EXPECT_EQ(nextBox(), gl::Vec2(0, kNextBoxAt.y));
}

TEST_F(NextLevelPanelTest, LeavesForTheNextLevelOrTheBonusLevel) {
    struct Case {
        int level;
        int keys;
        int loads;
        int storedLevel;  // currentLevelBeforeBonusLevel afterwards
    };
    // With two keys level 4 leads to level 5; with three it leads to the bonus scene and 4 is
    // stored. Without the bonus, level 5 leads back to level 1 and the stored level stays 0.
    const Case cases[] = {
        {2, 0, 3, 0}, {4, 2, 5, 0}, {5, 0, 1, 0}, {4, 3, kBonusIndex, 4}, {5, 3, kBonusIndex, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", keys " << c.keys);
        openLevel(c.level);
        // Starts from 0 so that a value found afterwards was written by this case's OnNextLevel.
        PreferenceManager::currentLevelBeforeBonusLevel(0);
        PreferenceManager::CollectedKeys(c.keys);
        panel->OnNextLevel();
        engine_.loadPendingScene();
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(PreferenceManager::currentLevelBeforeBonusLevel(), c.storedLevel);
        EXPECT_EQ(PreferenceManager::CollectedKeys(), c.keys);  // the chests use the keys up
    }
}

TEST_F(NextLevelPanelTest, ABuildWithoutTheWayOnStartsTheCycleAgain) {
    openLevel(1);
    // Only the splash and the first level are built: neither level 2 nor the bonus level exist.
    engine_.setBuildList({engine_.buildList()[0], engine_.buildList()[1]});
    for (const int keys : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "keys " << keys);
        // The shortened list is still in force here. This call also resets loaded to -1, so the 1
        // expected below can come only from OnNextLevel.
        openLevel(1);
        PreferenceManager::CollectedKeys(keys);
        gl::LogCapture log;
        panel->OnNextLevel();
        engine_.loadPendingScene();
        EXPECT_EQ(loaded, 1);
        EXPECT_TRUE(log.contains("back to level 1"));
    }
}

TEST_F(NextLevelPanelTest, UnwiredContentIsLoggedAndSkipped) {
    openLevel(3);
    panel->LevelCheckMarks.clear();
    // Two entries cover levels 1 and 2 only, so level 3, at index 2, has neither a check mark nor
    // a cleared node.
    panel->ClearedLevel.resize(2);
    gl::LogCapture log;
    show();
    run(3.0);
    EXPECT_TRUE(log.contains("LevelCheckMarks entry 2 is missing"));
    EXPECT_EQ(nextBox(), gl::Vec2(0, kNextBoxAt.y));  // what is wired still slides
}

TEST_F(NextLevelPanelTest, ALevelWithoutItsCatalogueTitleKeepsTheContentText) {
    openLevel(3);
    ASSERT_NE(BuildScenes::Instance(engine_), nullptr);
    // Record 3 now yields the name "Bridge", which lacks the "Level_3_" marker, and the resize
    // keeps indices 0 to 3. This level and the next thus fail in two different ways.
    BuildScenes::s_instance->BuildSceneRecords[3] =
        BuildSceneRecord("Scenes/Levels/Bridge.scene", 3);
    BuildScenes::s_instance->BuildSceneRecords.resize(4);  // no level 4
    // Known texts are set first, so that a name left alone can be told from one overwritten with
    // an empty string.
    panel->ThisLevelName->setText("title");
    panel->NextLevelName->setText("next title");
    gl::LogCapture log;
    show();
    EXPECT_EQ(panel->ThisLevelName->text(), "title");
    EXPECT_EQ(panel->NextLevelName->text(), "next title");
    EXPECT_TRUE(log.contains("\"Bridge\" holds no \"Level_3_\""));
    EXPECT_TRUE(log.contains("no build index 4"));
}

}  // namespace
}  // namespace game::test
