/*
 * Turns scenes.json into the engine's build list and changes scenes through it. The fixture writes
 * three scene files, one of them with an unknown component, and hands the list to the engine. A
 * scene change takes two calls: loadScene accepts a request by index or name, and loadPendingScene
 * carries it out.
 */
#include "platform/content/build_list.h"

#include "content_fixture.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

class BuildList : public ContentTest {
protected:
    void SetUp() override {
        write("scenes.json", R"([
          {"name": "splash", "path": "scenes/splash.json"},
          {"path": "scenes/levels/Level_1_Forest.json"},
          {"name": "Level_ChestSmash", "path": "scenes/Level_ChestSmash.json"}])");
        write("scenes/splash.json", R"({"objects": [{"name": "Logo"}]})");
        write("scenes/levels/Level_1_Forest.json", R"({"objects": [{"name": "Forest"}]})");
        // Building the list reports nothing about the unknown component; that error belongs to
        // loading the scene.
        write("scenes/Level_ChestSmash.json",
              R"({"objects": [{"name": "Chest", "components": [{"type": "Ghost"}]}]})");
        ContentErrors errors;
        engine_.setBuildList(makeBuildList(*library_, errors));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on
        // a complete list.
        ASSERT_TRUE(errors.empty()) << formatErrors(errors);
    }
};

TEST_F(BuildList, LoadsTheListedFileByBuildIndexAndByName) {
    ASSERT_EQ(engine_.buildList().size(), 3u);
    EXPECT_EQ(engine_.buildList()[1].name, "Level_1_Forest") << "the name comes from the path";

    ASSERT_TRUE(engine_.loadScene(1));
    engine_.loadPendingScene();
    EXPECT_EQ(engine_.activeSceneIndex(), 1);
    EXPECT_NE(find("Forest"), nullptr);
    EXPECT_EQ(engine_.scene().objectCount(), 1u);

    ASSERT_TRUE(engine_.loadScene("splash"));
    engine_.loadPendingScene();
    EXPECT_EQ(engine_.activeSceneName(), "splash");
    EXPECT_NE(find("Logo"), nullptr);
    EXPECT_EQ(find("Forest"), nullptr) << "the old scene is gone";
}

TEST_F(BuildList, ASceneThatFailsLeavesAnEmptySceneAndKeepsItsErrors) {
    LogCapture log;
    // The request is accepted although the file's content is broken; the failure shows later, in
    // the empty scene and the error list.
    ASSERT_TRUE(engine_.loadScene("Level_ChestSmash"));
    engine_.loadPendingScene();
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
    ASSERT_EQ(library_->errors().size(), 1u);
    EXPECT_EQ(library_->errors()[0].text(),
              "scenes/Level_ChestSmash.json: Chest: components[0]: unknown component \"Ghost\"");
    EXPECT_TRUE(log.contains("unknown component \"Ghost\""));
    engine_.run(2, 0.02);  // the frame loop goes on with the empty scene
}

TEST_F(ContentTest, ABrokenSceneListGivesNoBuildListAndEveryProblem) {
    // None of these scene files is written, yet there are just three errors, so building the list
    // does not report absent files. Entry 0 still counts as "splash" despite its wrong name, which
    // makes entry 2 the duplicate.
    write("scenes.json", R"([{"name": "intro", "path": "scenes/splash.json"},
                             {"path": "scenes/noextension"}, {"path": "a/splash.json"}])");
    ContentErrors errors;
    EXPECT_TRUE(makeBuildList(*library_, errors).empty());
    ASSERT_EQ(errors.size(), 3u) << formatErrors(errors);
    EXPECT_EQ(errors[0].text(),
              "scenes.json: [0].name: \"intro\" does not match the file name \"splash\"");
    EXPECT_EQ(
        errors[1].text(),
        "scenes.json: [1].path: \"scenes/noextension\" has no extension after its last \"/\"");
    EXPECT_EQ(errors[2].text(), "scenes.json: [2].path: a second scene named \"splash\"");
}

}  // namespace
}  // namespace gl::test
