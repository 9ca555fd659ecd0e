/*
 * Loads components from a scene file and dumps their fields back to JSON, expecting the form that
 * content files use. The dump is driven by the registered fields, so the tests also cover a type
 * without any. The second part registers a component whose values are reached through a getter and
 * a setter, and checks that loading uses the one and dumping the other.
 */
#include "platform/content/field_dump.h"

#include "content_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace gl::test {
namespace {

TEST_F(ContentTest, DumpWritesFieldsAsContentWritesThem) {
    write("scenes/s.json", R"({"objects": [
      {"name": "A", "children": [{"name": "B", "components": [{"type": "Listener"}]}]},
      {"name": "P", "components": [{"type": "Probe", "fields": {
         "count": 4, "label": "x", "offset": [1, 2, 3], "tint": [1, 0, 0], "mood": "Angry",
         "mask": ["Ground"], "ease": "OutBack", "target": "A/B", "buddy": "P", "spawn": "T",
         "waypoints": ["A", "A/B"], "moods": ["Angry"],
         "onHit": [{"object": "A/B", "component": "Listener", "operation": "Add", "argument": 3}]
      }}]}]})");
    // The template has to exist before the load, or the scene is refused for its "spawn" field.
    write("templates/T.json", R"({"object": {"name": "T"}})");
    ASSERT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());

    // The dump is const, so reading a key it lacks is undefined in nlohmann::json and does not
    // give null.
    const nlohmann::json dump = componentFieldsJson(*find("P")->getComponent<Probe>());
    EXPECT_EQ(dump["count"], 4);
    EXPECT_EQ(dump["label"], "x");
    EXPECT_EQ(dump["offset"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
    // The file gave three numbers; the dump adds the alpha of 1.
    EXPECT_EQ(dump["tint"], nlohmann::json::parse("[1.0, 0.0, 0.0, 1.0]"));
    EXPECT_EQ(dump["mood"], "Angry");
    EXPECT_EQ(dump["mask"], nlohmann::json::parse(R"(["Ground"])"));
    EXPECT_EQ(dump["ease"], "OutBack") << "through the pluggable lookup";
    EXPECT_EQ(dump["target"], "A/B");
    // A component reference names its component as well, though the file gave just the path "P".
    // The object reference above stays a plain path.
    EXPECT_EQ(dump["buddy"], nlohmann::json::parse(R"({"object": "P", "component": "Probe"})"));
    EXPECT_EQ(dump["spawn"], "T");
    EXPECT_EQ(dump["waypoints"], nlohmann::json::parse(R"(["A", "A/B"])"));
    EXPECT_EQ(dump["moods"], nlohmann::json::parse(R"(["Angry"])"));
    EXPECT_EQ(dump["onHit"], nlohmann::json::parse(
                                 R"([{"object": "A/B", "component": "Listener",
                                      "operation": "Add", "argument": 3}])"));
    // Fields the file left out, such as speed and weight, are dumped too, so the count equals that
    // of the registered fields.
    EXPECT_EQ(dump.size(), ComponentTypes::instance().find("Probe")->fields.size());

    // A reference whose target is gone reads as null, never as a stale path.
    engine_.scene().destroy(*find("A"));
    // Destroying A takes its child B along, and B is what both references point to.
    engine_.step(0.02);
    const nlohmann::json after = componentFieldsJson(*find("P")->getComponent<Probe>());
    EXPECT_TRUE(after["target"].is_null());
    // The call keeps its place in the list; just its object becomes null.
    EXPECT_TRUE(after["onHit"][0]["object"].is_null());
}

TEST_F(ContentTest, DumpOfATypeWithoutFieldsIsAnEmptyObject) {
    SceneObject& o = engine_.scene().createObject("o");
    // Listener registers operations but no fields, and operations do not appear in a dump.
    EXPECT_EQ(componentFieldsText(o.addComponent<Listener>()), "{}");
}

}  // namespace
}  // namespace gl::test

namespace gl::test {
namespace {

// A component that guards its value behind a setter, as the engine's own components do.
class Guarded : public Component {
public:
    float size() const { return size_; }
    // A refused size leaves the old value without any report. NaN is refused too, since comparing
    // it with 0 is false.
    void setSize(float s) { size_ = s > 0.0f ? s : size_; }  // refuses sizes <= 0
    Mood mood() const { return mood_; }
    void setMood(Mood m) { mood_ = m; }

private:
    float size_ = 1.0f;
    Mood mood_ = Mood::Calm;
};

TEST_F(ContentTest, PropertiesGoThroughTheirSetterAndDumpThroughTheirGetter) {
    // The type must be registered before the load, which looks up "Guarded" by name.
    ComponentTypes::instance()
        .define<Guarded>("Guarded")
        .property<float>("size", &Guarded::size, &Guarded::setSize)
        .property<Mood>("mood", &Guarded::mood, &Guarded::setMood,
                        {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    write("scenes/s.json", R"({"objects": [
      {"name": "ok", "components": [{"type": "Guarded", "fields": {"size": 3, "mood": "Angry"}}]},
      {"name": "refused", "components": [{"type": "Guarded", "fields": {"size": -2}}]}]})");
    // The load succeeds even with the size of -2: a setter that ignores a value is not a content
    // error, so that object keeps its default of 1.
    ASSERT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());

    const Guarded& ok = *find("ok")->getComponent<Guarded>();
    EXPECT_FLOAT_EQ(ok.size(), 3.0f);
    EXPECT_EQ(ok.mood(), Mood::Angry);
    EXPECT_FLOAT_EQ(find("refused")->getComponent<Guarded>()->size(), 1.0f)
        << "the setter's own check still applies";
    const nlohmann::json dump = componentFieldsJson(ok);
    EXPECT_EQ(dump["size"], 3.0);
    EXPECT_EQ(dump["mood"], "Angry");
}

}  // namespace
}  // namespace gl::test
