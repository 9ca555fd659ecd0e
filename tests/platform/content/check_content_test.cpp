/*
 * Writes small scene and template files under the fixture's root and compares the errors
 * checkContent returns with the exact texts expected. The check starts from the list in
 * scenes.json, follows scenes into the templates they copy, and also covers templates no scene
 * uses. Layer names and lookups for named resources are passed in by the caller, so the same files
 * can pass or fail depending on those arguments.
 */
#include "platform/content/check_content.h"

#include "content_fixture.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

TEST_F(ContentTest, CheckFindsNothingInGoodContent) {
    write("scenes.json", R"([{"path": "scenes/a.json"}])");
    write("scenes/a.json", R"({"objects": [{"template": "T"}]})");
    write("templates/T.json", R"({"object": {"name": "T", "components": [{"type": "Probe"}]}})");
    EXPECT_TRUE(checkContent(root_).empty()) << formatErrors(checkContent(root_));
    // Checking must leave the fixture's own scene untouched, even though the content it went
    // through describes an object.
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

TEST_F(ContentTest, CheckReportsEveryProblemInEveryFileOnce) {
    write("scenes.json", R"([{"path": "scenes/a.json"}, {"path": "scenes/b.json"},
                             {"path": "scenes/missing.json"}])");
    write("scenes/a.json", R"({"objects": [{"template": "Bad"}, {"template": "Bad"}]})");
    write("scenes/b.json", R"({"objects": [{"name": "X", "layer": "Lava",
                                            "components": [{"type": "Nope"}]}]})");
    write("templates/Bad.json", R"({"object": {"name": "B", "tag": 3}})");
    // No scene refers to this template and it sits in a subfolder, yet its error is still
    // expected, after those of the scenes.
    write("templates/sub/Unused.json", R"({"object": {"name": "U", "active": "yes"}})");

    const ContentErrors errors = checkContent(root_);
    std::vector<std::string> texts;
    for (const ContentError& e : errors) texts.push_back(e.text());
    // The order matters as well as the text. The defect inside Bad.json comes first, because
    // loading scene a reaches it, and appears once although two objects copy it. Each copy then
    // gets its own line for the failed use. A missing scene file does not stop the rest of the
    // check.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "templates/Bad.json: B: tag: wrong type: expected a string, found an integer",
                  "scenes/a.json: objects[0].template: template \"Bad\" could not be loaded",
                  "scenes/a.json: objects[1].template: template \"Bad\" could not be loaded",
                  "scenes/b.json: X: layer: unknown layer \"Lava\"",
                  "scenes/b.json: X: components[0]: unknown component \"Nope\"",
                  "scenes/missing.json: cannot read the file",
                  "templates/sub/Unused.json: U: active: wrong type: expected true or "
                  "false, found a string",
              }));
}

TEST_F(ContentTest, CheckUsesTheGamesLayerNames) {
    write("scenes.json", R"([{"path": "scenes/a.json"}])");
    write("scenes/a.json", R"({"objects": [{"name": "X", "layer": "Player"}]})");
    Layers layers;
    // Without the game's names \"Player\" is unknown, which gives the one error; naming layer 9
    // makes the same file pass.
    EXPECT_EQ(checkContent(root_, layers).size(), 1u);
    layers.setName(9, "Player");
    EXPECT_TRUE(checkContent(root_, layers).empty());
}

TEST_F(ContentTest, CheckRefusesAnEmptySceneListAndLooksUpWhatFieldsName) {
    write("scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
        "fields": {"label": "Walk"}}]}, {"name": "B", "components": [{"type": "Probe",
        "fields": {"label": "Walk"}}]}]})");
    // A lookup returns nullopt for a name that exists and otherwise the message, to which the
    // check adds the file, object and field.
    const std::vector<NamedResourceField> named{
        {"Probe", "label", [](std::string_view name) -> std::optional<std::string> {
             if (name == "Run") return std::nullopt;
             return "no clip \"" + std::string(name) + "\"";
         }}};
    struct Case {
        const char* list;
        std::vector<std::string> errors;
    };
    // scenes/a.json is on disk in both cases, but its bad label is reported only when the list
    // names the scene. Objects A and B both use \"Walk\", and only A gets a line.
    const Case cases[] = {
        {"[]", {"scenes.json: the list holds no scene; the game starts at build index 0"}},
        // A bad name is reported once, where it is first met.
        {R"([{"path": "scenes/a.json"}])", {"scenes/a.json: A: Probe.label: no clip \"Walk\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        write("scenes.json", c.list);
        std::vector<std::string> texts;
        for (const ContentError& e : checkContent(root_, Layers(), named))
            texts.push_back(e.text());
        EXPECT_EQ(texts, c.errors);
    }
}

}  // namespace
}  // namespace gl::test
