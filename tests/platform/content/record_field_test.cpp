/*
 * Checks records, plain structs registered with named fields, as values inside components. Scenes
 * and templates are written as JSON and loaded, then the resulting members are compared with what
 * the text said or with the defaults it left alone. The parametrised cases each break one thing
 * and expect one error that spells out the path to it. A dump is also loaded back to show that it
 * is valid content. The fixture registers the types and writes the Unit template before each test,
 * and scenes that name Unit depend on that file.
 */
#include "platform/content/field_dump.h"

#include "content_fixture.h"

#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace gl::test {
namespace {

// A record nested in another, with a reference of its own so that nested links are followed.
struct Step {
    std::string label;
    Mood mood = Mood::Calm;
    int ease = 0;
    Ref<SceneObject> at;
};

// Mixes plain values, references, lists and a nested record so that one type covers each way a
// field can sit inside a record. The defaults matter: tests rely on count being 3 when content
// leaves it out.
struct Wave {
    int count = 3;
    float rate = 1.0f;
    TemplateRef unit;
    Ref<SceneObject> spot;
    std::vector<Ref<SceneObject>> points;
    Ref<Probe> watcher;
    LayerMask mask = 0;
    Step first;
    std::vector<Step> steps;
};

// A struct that a component holds but nobody defines as a record.
struct Unregistered {
    int x = 0;
};

class Waves : public Component {
public:
    // Two default entries, so a test that loads a list of one can tell replacing from appending or
    // from overwriting entry by entry.
    std::vector<Wave> waves{Wave{}, Wave{}};  // replaced whole by content
    // The 9 makes it visible which default survives a partial record: the one set by this member,
    // or the 3 of a freshly made Wave.
    Wave fallback = [] {
        Wave w;
        w.count = 9;  // differs from the struct's own default
        return w;
    }();
};

// Registers a field whose struct type has no record definition, to reach the error path for it.
class Orphan : public Component {
public:
    Unregistered thing;
};

// Step is defined before Wave, which holds it both as a single member and in a list. The mood
// field needs its table of names because content writes an enum as text.
void defineRecordTypes() {
    auto& types = ComponentTypes::instance();
    types.defineRecord<Step>("Step")
        .field("label", &Step::label)
        .field("mood", &Step::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
        .easeField("ease", &Step::ease)
        .field("at", &Step::at);
    types.defineRecord<Wave>("Wave")
        .field("count", &Wave::count)
        .field("rate", &Wave::rate)
        .field("unit", &Wave::unit)
        .field("spot", &Wave::spot)
        .field("points", &Wave::points)
        .field("watcher", &Wave::watcher)
        .field("mask", &Wave::mask)
        .field("first", &Wave::first)
        .field("steps", &Wave::steps);
    types.define<Waves>("Waves").field("waves", &Waves::waves).field("fallback", &Waves::fallback);
    types.define<Orphan>("Orphan").field("thing", &Orphan::thing);
}

class Records : public ContentTest {
protected:
    void SetUp() override {
        defineRecordTypes();
        write("templates/Unit.json", R"({"object": {"name": "Unit"}})");
    }
};

// The first entry fills each member of Wave and the second sets only rate, so full and sparse
// records are compared within one list. Post is a child declared after the component that refers
// to it, so references cannot depend on the order in the file.
TEST_F(Records, AListOfRecordsWithNestedValuesReplacesTheDefaultList) {
    write("scenes/s.json", R"({"objects": [
      {"name": "Root", "components": [{"type": "Waves", "fields": {
        "waves": [
          {"count": 5, "rate": 2.5, "unit": "Unit", "spot": "Root/Post", "mask": ["Ground"],
           "points": ["Root", "Root/Post"], "watcher": "Root/Post",
           "first": {"label": "go", "mood": "Angry"},
           "steps": [{"label": "a", "ease": "OutBack"}, {"label": "b", "at": "Root"}]},
          {"rate": 0.5}],
        "fallback": {"rate": 4}}}],
       "children": [{"name": "Post", "components": [{"type": "Probe"}]}]}]})");
    ASSERT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());

    SceneObject* root = find("Root");
    SceneObject* post = find("Root/Post");
    const Waves& w = *root->getComponent<Waves>();
    ASSERT_EQ(w.waves.size(), 2u);
    const Wave& full = w.waves[0];
    EXPECT_EQ(full.count, 5);
    EXPECT_FLOAT_EQ(full.rate, 2.5f);
    EXPECT_EQ(full.unit.name, "Unit");
    EXPECT_EQ(full.spot.get(), post);
    ASSERT_EQ(full.points.size(), 2u);
    EXPECT_EQ(full.points[0].get(), root);
    EXPECT_EQ(full.points[1].get(), post);
    EXPECT_EQ(full.watcher.get(), post->getComponent<Probe>());
    // The layer name Ground becomes a mask with bit 8 set, that is 256.
    EXPECT_EQ(full.mask, 1u << 8);
    EXPECT_EQ(full.first.label, "go");
    EXPECT_EQ(full.first.mood, Mood::Angry);
    ASSERT_EQ(full.steps.size(), 2u);
    // The name OutBack is stored as the number 27; the dump test below checks the way back to the
    // name.
    EXPECT_EQ(full.steps[0].ease, 27);
    EXPECT_FALSE(full.steps[0].at);
    EXPECT_EQ(full.steps[1].label, "b");
    EXPECT_EQ(full.steps[1].at.get(), root);

    // Keys left out keep the defaults: the struct's in a list, the member's for a single record.
    const Wave& sparse = w.waves[1];
    EXPECT_FLOAT_EQ(sparse.rate, 0.5f);
    EXPECT_EQ(sparse.count, 3);
    EXPECT_TRUE(sparse.unit.empty());
    EXPECT_TRUE(sparse.steps.empty());
    EXPECT_FLOAT_EQ(w.fallback.rate, 4.0f);
    EXPECT_EQ(w.fallback.count, 9);
}

// Paths inside the template start with its own root name, Squad, although the copies are called A
// and B. They must be resolved within the template and then carried over to each copy; looked up
// by name in the finished scene, they would find nothing.
TEST_F(Records, ReferencesInsideATemplatesRecordsPointIntoEachCopy) {
    write("templates/Squad.json", R"({"object": {"name": "Squad",
      "components": [{"type": "Waves", "fields": {
        "waves": [{"spot": "Squad/Post", "watcher": "Squad/Post",
                   "steps": [{"at": "Squad/Post"}]}],
        "fallback": {"first": {"at": "Squad"}}}}],
      "children": [{"name": "Post", "components": [{"type": "Probe"}]}]}})");
    write("scenes/s.json", R"({"objects": [
      {"name": "World", "children": [{"template": "Squad", "name": "A"},
                                     {"template": "Squad", "name": "B"}]},
      {"name": "Boss", "components": [{"type": "Waves", "fields": {
        "fallback": {"spot": "World/B/Post", "steps": [{"at": "World/A"}]}}}]}]})");
    ASSERT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());

    // Both copies are checked because a link shared between them would still look right in one of
    // the two.
    for (const char* copyName : {"A", "B"}) {
        SCOPED_TRACE(copyName);
        SceneObject* copy = find(std::string("World/") + copyName);
        ASSERT_NE(copy, nullptr);
        // Looked up relative to the copy, so this is the Post that belongs to it and not the
        // sibling's.
        SceneObject* post = copy->find("Post");
        const Waves& w = *copy->getComponent<Waves>();
        ASSERT_EQ(w.waves.size(), 1u);
        EXPECT_EQ(w.waves[0].spot.get(), post);
        EXPECT_EQ(w.waves[0].watcher.get(), post->getComponent<Probe>());
        ASSERT_EQ(w.waves[0].steps.size(), 1u);
        EXPECT_EQ(w.waves[0].steps[0].at.get(), post);
        EXPECT_EQ(w.fallback.first.at.get(), copy);
    }
    // And a copy made at run time from the cached template gets its own links too.
    SceneObject* later = library_->instantiate("Squad", nullptr);
    ASSERT_NE(later, nullptr);
    // This copy is made after the scene was loaded, so its links cannot come from the scene's own
    // pass over references.
    EXPECT_EQ(later->getComponent<Waves>()->waves[0].spot.get(), later->find("Post"));

    // The opposite direction: a record in the scene refers to objects inside and at the root of
    // template copies, by their names in the scene.
    const Waves& boss = *find("Boss")->getComponent<Waves>();
    EXPECT_EQ(boss.fallback.spot.get(), find("World/B/Post"));
    EXPECT_EQ(boss.fallback.steps[0].at.get(), find("World/A"));
}

// fields is pasted into the scene as JSON text, and expected omits the part that is the same in
// each case.
struct BrokenRecord {
    const char* what;
    const char* fields;    // the Waves component's fields
    const char* expected;  // the one error it gives, after "scenes/s.json: Root: "
};

// The path in an error joins component, field, list index and member: the second entry of waves
// with a bad key gives Waves.waves[1].cuont. Null is an error for a record, unlike for a
// reference, because a record held by value has no empty state.
const BrokenRecord kBrokenRecords[] = {
    {"unknown key in a listed record", R"({"waves": [{"count": 1}, {"cuont": 1}]})",
     "Waves.waves[1].cuont: unknown field \"cuont\" of Wave"},
    {"unknown key in a nested record", R"({"fallback": {"first": {"lable": "x"}}})",
     "Waves.fallback.first.lable: unknown field \"lable\" of Step"},
    {"wrong type of a record's member", R"({"waves": [{"rate": "fast"}]})",
     "Waves.waves[0].rate: wrong type: expected a number, found a string"},
    {"wrong type deep inside", R"({"fallback": {"steps": [{"mood": "Sleepy"}]}})",
     "Waves.fallback.steps[0].mood: unknown name \"Sleepy\" (one of Calm Angry)"},
    {"a record that is not an object", R"({"waves": [3]})",
     "Waves.waves[0]: wrong type: expected an object of Wave fields, found an integer"},
    {"null for a record", R"({"fallback": null})",
     "Waves.fallback: wrong type: expected an object of Wave fields, found null"},
    {"broken reference inside a record", R"({"fallback": {"spot": "Root/Missing"}})",
     "Waves.fallback.spot: broken reference: no object \"Root/Missing\""},
    {"component reference inside a record", R"({"waves": [{"watcher": "Root"}]})",
     "Waves.waves[0].watcher: broken reference: \"Root\" has no Probe"},
};

// Lets GoogleTest print the description instead of the bytes of the struct.
void PrintTo(const BrokenRecord& record, std::ostream* out) {
    *out << record.what;
}

class BrokenRecords : public Records, public ::testing::WithParamInterface<BrokenRecord> {};

// Root has no children and no Probe, so "Root/Missing" finds no object, while "Root" as a watcher
// finds the object but not the component.
TEST_P(BrokenRecords, NameTheFieldTheMemberAndRefuseTheFile) {
    write("scenes/s.json", std::string(R"({"objects": [{"name": "Root", "components": [)") +
                               R"({"type": "Waves", "fields": )" + GetParam().fields + "}]}]}");
    EXPECT_FALSE(library_->loadScene("scenes/s.json"));
    ASSERT_EQ(library_->errors().size(), 1u) << formatErrors(library_->errors());
    EXPECT_EQ(library_->errors()[0].text(),
              std::string("scenes/s.json: Root: ") + GetParam().expected);
    // The bad value is in a component of Root, yet Root itself must not remain in the scene
    // either.
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenRecords, ::testing::ValuesIn(kBrokenRecords),
                         [](const auto& param) {
                             std::string name = param.param.what;
                             // Case names may hold only letters, digits and underscores, so
                             // spaces, apostrophes and the like become underscores.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The gap shows up only when the field is used: registering Orphan succeeds, loading it reports
// the error, and dumping it writes null.
TEST_F(Records, AStructNeverDefinedAsARecordIsAContentErrorNotACrash) {
    write("scenes/s.json", R"({"objects": [{"name": "Root", "components": [
      {"type": "Orphan", "fields": {"thing": {"x": 1}}}]}]})");
    EXPECT_FALSE(library_->loadScene("scenes/s.json"));
    ASSERT_EQ(library_->errors().size(), 1u);
    EXPECT_EQ(library_->errors()[0].text(),
              "scenes/s.json: Root: Orphan.thing: the record type of this field is not registered");
    // Built in code because the refused scene left no Orphan to dump.
    SceneObject& o = engine_.scene().createObject("o");
    EXPECT_TRUE(componentFieldsJson(o.addComponent<Orphan>())["thing"].is_null());
}

// Covers three sources of a value: given in the text, the struct's default through the empty
// second entry, and the member's own default through fallback.
TEST_F(Records, DumpWritesRecordsAsObjectsThatLoadBackToTheSameValues) {
    write("scenes/s.json", R"({"objects": [
      {"name": "Root", "components": [{"type": "Waves", "fields": {
        "waves": [{"count": 5, "rate": 2.5, "unit": "Unit", "spot": "Root/Post",
                   "points": ["Root/Post"], "mask": ["Ground", "UI"],
                   "first": {"label": "go", "mood": "Angry"},
                   "steps": [{"label": "a", "ease": "OutBack", "at": "Root/Post"}]},
                  {}],
        "fallback": {"rate": 4}}}],
       "children": [{"name": "Post"}]}]})");
    ASSERT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());
    const nlohmann::json dumped = componentFieldsJson(*find("Root")->getComponent<Waves>());

    const nlohmann::json& wave = dumped["waves"][0];
    // Compared with the registry rather than with a fixed number, so a field added to Wave does
    // not break the check.
    EXPECT_EQ(wave.size(), ComponentTypes::instance().findRecord("Wave")->fields.size())
        << "every member is written, given or not";
    EXPECT_EQ(wave["count"], 5);
    EXPECT_EQ(wave["unit"], "Unit");
    EXPECT_EQ(wave["spot"], "Root/Post");
    // A mask stores bits and not the order of the names, so the dump lists UI first although the
    // scene gave Ground first.
    EXPECT_EQ(wave["mask"], nlohmann::json::parse(R"(["UI", "Ground"])"));
    EXPECT_EQ(wave["first"]["mood"], "Angry");
    // Objects of nlohmann::json compare without regard to key order. The mood was never given, so
    // Calm is Step's default written out.
    EXPECT_EQ(wave["steps"][0], nlohmann::json::parse(
                                    R"({"label": "a", "mood": "Calm", "ease": "OutBack",
                                        "at": "Root/Post"})"));
    EXPECT_EQ(dumped["waves"][1]["count"], 3);
    EXPECT_TRUE(dumped["waves"][1]["watcher"].is_null());
    EXPECT_EQ(dumped["fallback"]["count"], 9);

    // The dump is content: loaded again it gives the same values.
    engine_.scene().destroy(*find("Root"));
    // Run after the destroy so that the old Root is gone before another of the same name is
    // loaded; find("Root") must then reach the new one.
    engine_.step(0.02);
    const std::string head = R"({"objects": [{"name": "Root", "children": [{"name": "Post"}],
      "components": [{"type": "Waves", "fields": )";
    // The dump is put in unchanged as the fields of a new component. Root and its child Post are
    // written again because the dumped references name them by path.
    write("scenes/again.json", head + dumped.dump() + "}]}]}");
    ASSERT_TRUE(library_->loadScene("scenes/again.json")) << formatErrors(library_->errors());
    EXPECT_EQ(componentFieldsJson(*find("Root")->getComponent<Waves>()), dumped);
}

// Defining a record again under its name merges by field: "a" now points at member b, while "b"
// keeps its earlier entry, so there are still two fields. A different struct asking for the same
// name is refused with a log message and gets no record.
TEST(RecordTypes, ANameBelongsToOneStructAndDefiningAgainReplacesFieldsByName) {
    struct Pair {
        int a = 0;
        int b = 0;
    };
    struct Impostor {
        int a = 0;
    };
    auto& types = ComponentTypes::instance();
    types.defineRecord<Pair>("Pair").field("a", &Pair::a).field("b", &Pair::b);
    types.defineRecord<Pair>("Pair").field("a", &Pair::b);
    // Created before the refused definition so that its message is captured.
    LogCapture log;
    types.defineRecord<Impostor>("Pair");

    const RecordType* pair = types.findRecord("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair, types.findRecord(typeid(Pair)));
    EXPECT_EQ(types.findRecord(typeid(Impostor)), nullptr);
    EXPECT_TRUE(log.contains("\"Pair\" is already defined"));
    ASSERT_EQ(pair->fields.size(), 2u);
    Pair value;
    // Comparing addresses proves that the second definition won: "a" now leads to value.b.
    EXPECT_EQ(pair->field("a")->locate(&value), &value.b);
}

}  // namespace
}  // namespace gl::test
