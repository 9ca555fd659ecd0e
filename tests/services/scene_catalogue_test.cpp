/*
 * Checks how scene paths become records, how the catalogue of them is found and kept, and how a
 * launch goes from the splash scene through the intro to a level. The catalogue tests write JSON
 * into the test's folder, point the content library at it and read the result back through
 * BuildScenes, whose kept copy lasts until forget(). The start-up tests install a build list whose
 * callbacks build or count scenes, then step the engine in 0.02 s frames and look just before and
 * just after a delay should end.
 */
#include "platform/anim/animator.h"
#include "platform/content/scene_list.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "services/build_scene_record.h"
#include "services/build_scenes.h"
#include "services/intro_animation_script.h"
#include "services/list_scene_names_in_ui_text.h"
#include "services/preference_manager.h"
#include "services/splash_screen.h"
#include "tests/state/game_state_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace game::test {
namespace {

TEST(BuildSceneRecordTest, NameIsTheTextBetweenTheLastSlashAndTheLastDot) {
    struct Case {
        const char* path;
        const char* name;
        bool logged;
    };
    // The last "/" is found first, and a dot counts only after it. "Level_1_Meadow.backup.scene"
    // loses just ".scene", while in "Scenes.v2/Level_4_Town" the one dot belongs to the folder, so
    // that path has no extension. "Scenes/.scene" does have one, so its empty name is not logged.
    const Case cases[] = {
        {"Game/Scenes/Levels/Level_2_Harbour Walk.scene", "Level_2_Harbour Walk", false},
        {"Splash.scene", "Splash", false},
        {"Scenes.v2/Level_1_Meadow.backup.scene", "Level_1_Meadow.backup", false},
        {"Scenes/.scene", "", false},
        // Content faults: no extension after the last "/" (logged; the file name is kept).
        {"Scenes/Level_4_Town", "Level_4_Town", true},
        {"Scenes.v2/Level_4_Town", "Level_4_Town", true},
        {"Level_5", "Level_5", true},
    };
    for (const Case& c : cases) {
        // A new capture for each path, opened before the record is made, so lines logged for one
        // case cannot count for the next.
        gl::LogCapture log;
        const BuildSceneRecord record(c.path, 2);
        EXPECT_EQ(record.Name(), c.name) << c.path;
        EXPECT_EQ(record.Path(), c.path);
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.path;
    }
}

TEST(BuildSceneRecordTest, ToStringGivesIndexNameAndPath) {
    const BuildSceneRecord record("Game/Scenes/Level_2_Harbour.scene", 2);
    EXPECT_EQ(record.ToString(), "[2] \"Level_2_Harbour\" (Game/Scenes/Level_2_Harbour.scene)");
    EXPECT_EQ(record.BuildIndex(), 2);
}

class SceneCatalogueTest : public GameStateTest {
protected:
    // The position in the list becomes the build index: the second path gets 1. The name is
    // dereferenced unchecked, so pass only paths from which sceneNameFromPath can take a name.
    static std::vector<gl::SceneRecord> recordsOf(const std::vector<std::string>& paths) {
        std::vector<gl::SceneRecord> records;
        for (size_t i = 0; i < paths.size(); ++i)
            records.push_back({*gl::sceneNameFromPath(paths[i]), int(i), paths[i]});
        return records;
    }
    std::filesystem::path writeCatalogue(const std::string& file,
                                         const std::vector<std::string>& paths) {
        const auto at = folder_ / file;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller can load it.
        std::ofstream(at) << gl::sceneCatalogueJson(recordsOf(paths));
        return at;
    }
    // Keeps the records' order, so a comparison with a list of names checks the order too.
    static std::vector<std::string> names(const std::vector<BuildSceneRecord>& records) {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r.Name());
        return out;
    }
};

TEST_F(SceneCatalogueTest, IsLoadedOnceAndKeptThroughLaterChanges) {
    content_->useSceneCatalogueFile(
        writeCatalogue("first.json", {"Scenes/Splash.scene", "Scenes/Level_1_Meadow.scene"}));
    gl::LogCapture log;
    const BuildScenesAsset* first = BuildScenes::Instance(engine_);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.lines().empty());  // a shipped catalogue needs no warning
    EXPECT_EQ(names(first->BuildSceneRecords),
              (std::vector<std::string>{"Splash", "Level_1_Meadow"}));
    EXPECT_EQ(first->BuildSceneRecords[1].BuildIndex(), 1);
    EXPECT_EQ(first->BuildSceneRecords[1].Path(), "Scenes/Level_1_Meadow.scene");

    // A different catalogue now would be read by a second load; the kept one is returned.
    content_->useSceneCatalogueFile(writeCatalogue("second.json", {"Other/Intro.scene"}));
    EXPECT_EQ(BuildScenes::Instance(engine_), first);
    EXPECT_EQ(names(BuildScenes::Records(engine_)),
              (std::vector<std::string>{"Splash", "Level_1_Meadow"}));

    // Until this call the second file is set but unread. Dropping the kept catalogue makes the
    // next Records call load again and find "Intro"; the pointer in first is not used after this.
    BuildScenes::forget();
    EXPECT_EQ(names(BuildScenes::Records(engine_)), (std::vector<std::string>{"Intro"}));
}

TEST_F(SceneCatalogueTest, WithoutTheShippedResourceWarnsAndUsesTheSceneList) {
    // The first entry has no name, so "Splash" has to come from its path; the second gives both.
    writeContent("scenes.json", R"([
        {"path": "scenes/Splash.scene"},
        {"name": "Level_1_Meadow", "path": "scenes/Level_1_Meadow.scene"}])");
    gl::LogCapture log;
    EXPECT_EQ(names(BuildScenes::Records(engine_)),
              (std::vector<std::string>{"Splash", "Level_1_Meadow"}));
    EXPECT_TRUE(log.contains("warning: no BuildScenesAsset resource"));
}

TEST_F(SceneCatalogueTest, ABuildWithNoCatalogueLeavesItEmpty) {
    gl::LogCapture log;  // no resource and no scene list in the content folder
    EXPECT_EQ(BuildScenes::Instance(engine_), nullptr);
    EXPECT_TRUE(BuildScenes::Records(engine_).empty());
    EXPECT_TRUE(log.contains("no BuildScenesAsset could be found"));

    // The failure above was not remembered as an answer: asking with another engine looks again
    // and logs that engine's own reason.
    gl::Engine bare;  // not even a content library
    EXPECT_EQ(BuildScenes::Instance(bare), nullptr);
    EXPECT_TRUE(log.contains("no content library"));
}

TEST_F(SceneCatalogueTest, IsLoadedTellsTheActiveScene) {
    engine_.setBuildList({{"Splash", {}}, {"Level_1_Meadow", {}}});
    // loadScene asks for the scene and loadPendingScene carries the load out, so the test need not
    // run a frame to make level 1 active.
    engine_.loadScene(1);
    engine_.loadPendingScene();
    EXPECT_TRUE(BuildSceneRecord("Scenes/Level_1_Meadow.scene", 1).IsLoaded(engine_));
    EXPECT_FALSE(BuildSceneRecord("Scenes/Splash.scene", 0).IsLoaded(engine_));
}

TEST_F(SceneCatalogueTest, ListSceneNamesFillsItsTextOneRecordALine) {
    content_->useSceneCatalogueFile(
        writeCatalogue("list.json", {"Scenes/Splash.scene", "Scenes/Level_1_Meadow.scene"}));
    gl::SceneObject& object = engine_.scene().createObject("SceneList");
    // Inactive while its components are added, so the script becomes active on an object that
    // already has its text.
    object.setActive(false);
    auto& text = object.addComponent<gl::Text>();
    object.addComponent<ListSceneNamesInUiText>();
    object.setActive(true);
    engine_.step(0.02);
    // Each line is the record's ToString() form, and the last one ends in a newline too.
    EXPECT_EQ(text.text(),
              "[0] \"Splash\" (Scenes/Splash.scene)\n"
              "[1] \"Level_1_Meadow\" (Scenes/Level_1_Meadow.scene)\n");

    gl::LogCapture log;
    engine_.scene().createObject("NoText").addComponent<ListSceneNamesInUiText>();
    engine_.step(0.02);
    EXPECT_TRUE(log.contains("\"NoText\" has no UI text"));
}

// The launch: the splash scene at build index 0, level 1 at index 1.
class StartUpTest : public GameStateTest {
protected:
    // Scene 0 is built inside loadPendingScene, so intro and introScript are set by the time a
    // test body starts.
    void SetUp() override {
        engine_.setBuildList({{"Splash", [this](gl::Scene&) { buildSplash(); }},
                              {"Level_1_Meadow", [this](gl::Scene&) { ++levelLoads; }}});
        engine_.loadScene(0);
        engine_.loadPendingScene();
    }
    // Runs at every load of scene 0 and replaces both pointers. The intro starts hidden because
    // showing it is the splash screen's work.
    void buildSplash() {
        intro = &engine_.scene().createObject("Intro");
        intro->setActive(false);
        // The intro's content calls LoadNextScene; the tests make that call themselves.
        gl::Animator& animator = intro->addComponent<gl::Animator>();
        // An empty controller is enough to count as an animation to play. The flag is read here,
        // so a change to it takes effect at the next load of scene 0.
        if (introPlays) animator.setController(std::make_shared<gl::AnimatorController>());
        introScript = &intro->addComponent<IntroAnimationScript>();
        engine_.scene().createObject("Splash").addComponent<SplashScreen>().IntroAnimation = intro;
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.9 s is 45 frames even if the division lands
    // just under 45.
    void run(double seconds) { engine_.run(int(seconds / 0.02 + 0.5), 0.02); }

    bool introPlays = true;  // false: its animation file was missing or damaged
    // Both point into the splash scene, so use them only while that scene is loaded.
    gl::SceneObject* intro = nullptr;
    IntroAnimationScript* introScript = nullptr;
    int levelLoads = 0;
};

TEST_F(StartUpTest, SplashRaisesTweenCapacityAndShowsTheIntroAfterOneSecond) {
    engine_.step(0.02);
    EXPECT_EQ(engine_.system<gl::TweenSystem>()->capacity(), SplashScreen::kTweenCapacity);
    EXPECT_EQ(SplashScreen::kTweenCapacity, 5000);
    // With the first step this makes 0.92 s, short of the one second; the next run reaches 1.12 s.
    run(0.9);
    EXPECT_FALSE(intro->activeInHierarchy());
    run(0.2);
    EXPECT_TRUE(intro->activeInHierarchy());
}

TEST_F(StartUpTest, IntroLoadsTheFirstLevelOneSecondAfterItsCall) {
    // Long enough for the intro to be showing. It has a controller, so it does not move on before
    // the call below.
    run(2.0);
    introScript->LoadNextScene();
    run(0.9);
    EXPECT_EQ(levelLoads, 0);
    EXPECT_EQ(engine_.activeSceneIndex(), 0);
    run(0.2);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(engine_.activeSceneIndex(), 1);
}

TEST_F(StartUpTest, AnIntroWithNoAnimationToPlayStillMovesOn) {
    // SetUp has already built a splash whose intro can play, so scene 0 is loaded again for the
    // flag to count.
    introPlays = false;
    engine_.loadScene(0);
    engine_.loadPendingScene();
    gl::LogCapture log;
    // Two waits add up here, one second until the intro shows and one more before the level loads:
    // nothing at 1.9 s, loaded by 2.1 s.
    run(1.9);
    EXPECT_EQ(levelLoads, 0);
    run(0.2);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_TRUE(log.contains("the intro has no animation to play"));
}

TEST_F(StartUpTest, IntroContinuesAtTheLevelReachedOrElseTheFirst) {
    // Only the list changes. The splash scene from SetUp stays loaded, so introScript is still
    // valid.
    engine_.setBuildList({{"Splash", [](gl::Scene&) {}},
                          {"Level_1_Meadow", [](gl::Scene&) {}},
                          {"Level_2_Harbour", [](gl::Scene&) {}},
                          {"Level_3_Quarry", [](gl::Scene&) {}},
                          {"Level_ChestSmash", [](gl::Scene&) {}}});
    struct Case {
        std::optional<int> saved;  // none: a first launch
        int expected;
    };
    // Indices 0 to 4 exist in this list but only 1 to 3 are levels reached in order, so 0 (the
    // splash itself) and 4 fall back to 1 just as 9 and -2 do.
    const Case cases[] = {
        {std::nullopt, 1},
        {1, 1},
        {3, 3},
        {2, 2},
        {4, 1},  // the bonus level's index is not a level reached
        {9, 1},  // beyond this build's scenes
        {-2, 1},
        {0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
        // A first launch is a missing key, not a saved 0, so the key is deleted; that also clears
        // what an earlier case saved.
        if (c.saved)
            PreferenceManager::CurrentLevelState(*c.saved);
        else
            PreferenceManager::deleteKey(PreferenceManager::Const_CurrentLevel);
        EXPECT_EQ(introScript->continueBuildIndex(), c.expected);
    }
    // The loop left 0 saved. Saving 3 shows that the load itself, and not just the computed index,
    // follows the saved level.
    PreferenceManager::CurrentLevelState(3);
    introScript->LoadNextScene();
    run(1.1);
    EXPECT_EQ(engine_.activeSceneIndex(), 3);
}

}  // namespace
}  // namespace game::test
