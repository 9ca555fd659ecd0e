/*
 * Checks how scene names and the scene catalogue are derived, and how named resources are read. A
 * name comes from the scene's path, and a record joins it with the scene's place in the list and
 * the path. The catalogue is either made from scenes.json or taken from a built file, and both are
 * reached through the same library call. Where the build supplies the catalogue tool, its output
 * is fed back through that call as well.
 */
#include "platform/content/scene_list.h"

#include "content_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gl::test {
namespace {

// Only the last dot after the last slash counts: "a.b/c.d.json" gives "c.d", while the dot in
// "scenes.v2/noext" belongs to a folder and gives no name.
TEST(SceneNameFromPath, TakesTheTextBetweenTheLastSlashAndTheLastDot) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"scenes/levels/Level_2_Desert.json", "Level_2_Desert"},
        {"splash.json", "splash"},
        {"a.b/c.d.json", "c.d"},
        {"scenes/noext", std::nullopt},
        {"scenes.v2/noext", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(sceneNameFromPath(path), name) << path;
}

// A record that lacks a member makes the whole text unreadable, just as text that is not JSON
// does; both give nullopt rather than a partial list.
TEST(SceneCatalogue, TextReadsBackAsTheSameRecords) {
    const std::vector<SceneRecord> records = {{"splash", 0, "scenes/splash.json"},
                                              {"Level_1_Forest", 1, "scenes/Level_1_Forest.json"}};
    EXPECT_EQ(parseSceneCatalogue(sceneCatalogueJson(records)), records);
    EXPECT_EQ(parseSceneCatalogue(R"({"records": [{"name": "x"}]})"), std::nullopt);
    EXPECT_EQ(parseSceneCatalogue("not json"), std::nullopt);
}

// No built file is set at first, so the records come from scenes.json, numbered from 0 in the
// order of the list.
TEST_F(ContentTest, CatalogueIsTheBuildsResourceOrMadeFromTheSceneList) {
    write("scenes.json", R"([{"path": "scenes/splash.json"}, {"path": "scenes/Level_1_A.json"}])");
    const std::vector<SceneRecord>* made = library_->sceneCatalogue();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, (std::vector<SceneRecord>{{"splash", 0, "scenes/splash.json"},
                                               {"Level_1_A", 1, "scenes/Level_1_A.json"}}));
    EXPECT_EQ(library_->resources().kind(kSceneCatalogueResource), Resources::Kind::Json);

    write("built/catalogue.json", sceneCatalogueJson({{"only", 0, "x/only.json"}}));
    // Takes the place of the catalogue already made, so the pointer has to be asked for again.
    library_->useSceneCatalogueFile(root_ / "built/catalogue.json");
    ASSERT_NE(library_->sceneCatalogue(), nullptr);
    EXPECT_EQ(library_->sceneCatalogue()->front().name, "only");
}

TEST_F(ContentTest, ResourcesLoadOnceByNameAndRefuseBadJson) {
    write("res/a.txt", "hello");
    write("res/b.json", "{oops");
    Resources& resources = library_->resources();
    resources.addFile("A", root_ / "res/a.txt", Resources::Kind::Text);
    resources.addFile("B", root_ / "res/b.json", Resources::Kind::Json);
    ASSERT_NE(resources.load("A"), nullptr);
    EXPECT_EQ(*resources.load("A"), "hello");
    // Removing the file proves that the later load is served from memory.
    std::filesystem::remove(root_ / "res/a.txt");
    EXPECT_NE(resources.load("A"), nullptr) << "kept after the first read";
    // B exists but does not parse, and C was never added; both give null.
    EXPECT_EQ(resources.load("B"), nullptr);
    EXPECT_EQ(resources.load("C"), nullptr);
}

#ifdef GL_SCENE_CATALOGUE_TOOL
// Compiled only when the build defines the path of the tool. The tool takes the scene list and the
// output file, and its exit status tells success from failure.
TEST_F(ContentTest, BuildToolWritesTheCatalogueAndFailsOnABrokenList) {
    write("scenes.json", R"([{"path": "scenes/splash.json"}, {"path": "scenes/Level_1_A.json"}])");
    const std::string tool = GL_SCENE_CATALOGUE_TOOL;
    const auto out = root_ / "out/scene_catalogue.json";
    const std::string command = tool + " " + (root_ / "scenes.json").string() + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    library_->useSceneCatalogueFile(out);
    ASSERT_NE(library_->sceneCatalogue(), nullptr);
    EXPECT_EQ(library_->sceneCatalogue()->size(), 2u);

    write("scenes.json", R"([{"path": "noextension"}])");
    // A path without an extension yields no scene name, so the tool must fail. The redirection
    // keeps its expected complaint out of the test output.
    EXPECT_NE(std::system((command + " 2>/dev/null").c_str()), 0);
}
#endif

}  // namespace
}  // namespace gl::test
