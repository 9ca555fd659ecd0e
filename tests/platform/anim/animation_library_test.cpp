/*
 * Covers the library that turns a controller name into a shared controller read from the
 * animations folder, and the way an Animator gets its controller from it. A name is looked up
 * among controllers already held, then read from its file, and the outcome is kept, failure
 * included, so a problem is logged once however many animators ask. Checking all files is a
 * separate path that returns errors without logging or keeping anything.
 */
#include "platform/anim/animation_library.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "tests/platform/anim/anim_files_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace gl {
namespace {

using test::AnimFilesFixture;

// The smallest controller that loads: one state and no clip.
const char* const kIdleFile = R"({"states": [{"name": "Idle"}]})";

TEST(AnimationLibrary, MissingFileIsLoggedOnceAndEveryAnimatorIdles) {
    AnimFilesFixture f;
    LogCapture log;
    Animator& first = f.animated("Ghost");
    Animator& second = f.animated("Ghost");
    // A third request for the same name, after those of the two animators; all three together may
    // log one line.
    EXPECT_EQ(f.library->get("Ghost"), nullptr);
    f.engine.run(3, 0.1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("animations/Ghost.json does not exist"));
    EXPECT_EQ(first.currentStateName(), "");
    EXPECT_EQ(second.controller(), nullptr);
    EXPECT_EQ(second.controllerName(), "Ghost");  // what content asked for, for the dump
}

TEST(AnimationLibrary, BrokenFileLogsEachProblemOnce) {
    AnimFilesFixture f;
    f.content.write("Bad", R"({"states": [{"name": "A", "clip": "X", "speed": -1}]})");
    LogCapture log;
    f.animated("Bad");
    f.animated("Bad");
    EXPECT_EQ(f.library->get("Bad"), nullptr);
    // Two problems, the unknown clip and the negative speed, each logged once over three requests.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains(R"(animations/Bad.json: states[0].clip: no clip named "X")"));
}

TEST(AnimationLibrary, SharesOneControllerPerNameAndReadsSubfolders) {
    AnimFilesFixture f;
    f.content.write("enemies/Human", kIdleFile);
    Animator& a = f.animated("enemies/Human");
    Animator& b = f.animated("enemies/Human");
    ASSERT_NE(a.controller(), nullptr);
    // Compares pointers: both animators play from the same object, not from equal copies.
    EXPECT_EQ(a.controller(), b.controller());
    EXPECT_EQ(a.controller()->name, "enemies/Human");
    EXPECT_EQ(b.currentStateName(), "Idle");
}

TEST(AnimationLibrary, RefusesNamesThatLeaveItsFolder) {
    AnimFilesFixture f;
    // A readable controller one level up: a name that climbs must still not reach it.
    std::ofstream(f.content.root() / "Outside.json") << kIdleFile;
    f.content.write("Inside", kIdleFile);
    // Names are judged by their form, so "./Inside" and "Inside/" are refused too, although they
    // point at a file that exists.
    for (const char* name : {"../Outside", "/Outside", "Inside/../../Outside", "a//Inside",
                             "./Inside", "Inside/", "C:Inside", "a\\Inside"}) {
        // A new capture for each name, so a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(f.library->get(name), nullptr) << name;
        EXPECT_TRUE(log.contains("not a plain name")) << name;
    }
    // The plain name still loads, which shows that the refusals came from the names and not from
    // the folder.
    EXPECT_NE(f.library->get("Inside"), nullptr);
}

TEST(AnimationLibrary, NameSetAfterCreationBindsAtOnce) {
    AnimFilesFixture f;
    f.content.write("Idle", kIdleFile);
    SceneObject& object = f.engine.scene().createObject("late");
    Animator& animator = object.addComponent<Animator>();
    // The component has finished its creation step, so the name below cannot be picked up there
    // and has to bind by itself.
    ASSERT_TRUE(animator.created());
    animator.setControllerName("Idle");
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setControllerName("");
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_EQ(animator.currentStateName(), "");
}

TEST(AnimationLibrary, AnimatorInAnEngineWithoutOneSaysSo) {
    // This test does without the fixture, so it registers the component types itself, and its
    // engine has no library system.
    registerAnimComponentTypes();
    Engine engine;
    SceneObject& object = engine.scene().createObject("lonely");
    Animator& animator = object.addComponent<Animator>();
    LogCapture log;
    animator.setControllerName("Leg");
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_TRUE(log.contains("no animation library"));
}

TEST(AnimationLibrary, ControllersAddedInCodeComeFirst) {
    AnimFilesFixture f;
    f.content.write("Legs", R"({"states": [{"name": "FromFile"}]})");
    auto built = std::make_shared<AnimatorController>();
    built->name = "Legs";
    built->states.push_back({"FromCode", nullptr, 1.0f});
    f.library->add("Legs", built);
    EXPECT_EQ(f.animated("Legs").currentStateName(), "FromCode");
    // Drops the controller added in code, so the same name now falls through to the file.
    f.library->clear();
    EXPECT_EQ(f.animated("Legs").currentStateName(), "FromFile");
}

// Second is written before A, yet A must be reported first: the order comes from the names, not
// from when the files were made. The good file and the .txt file add no errors.
TEST(AnimationLibrary, CheckAllReportsEveryFileInOrderWithoutLogging) {
    AnimFilesFixture f;
    f.content.write("b/Second", R"({"states": []})");
    f.content.write("Good", kIdleFile);
    f.content.write("A", "{");
    std::ofstream(f.content.root() / "animations" / "notes.txt") << "not a controller";
    LogCapture log;
    const ContentErrors errors = f.library->checkFiles();
    ASSERT_EQ(errors.size(), 2u) << formatErrors(errors);
    EXPECT_EQ(errors[0].text().rfind("animations/A.json: bad JSON", 0), 0u) << errors[0].text();
    // The place in the file is the field of the error, as in scene files.
    EXPECT_EQ(errors[1].file, "animations/b/Second.json");
    EXPECT_EQ(errors[1].field, "states");
    EXPECT_EQ(errors[1].text(), "animations/b/Second.json: states: no states");
    EXPECT_TRUE(log.lines().empty());
    // Checking caches nothing: a fixed file reads clean afterwards.
    f.content.write("A", kIdleFile);
    EXPECT_NE(f.library->get("A"), nullptr);
}

}  // namespace
}  // namespace gl
