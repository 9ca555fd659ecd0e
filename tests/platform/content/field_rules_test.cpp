// The wiring rules of registered fields (required references, with a tag or a component), and
// references to a type that a higher library registers by name.
#include "content_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace gl::test {

// Known to Wired only by the name "Partner" (as a lower library knows a higher one's type).
class Partner;

// Carries one member for each kind of rule. The words "required" and "optional" beside the members
// enforce nothing: the rules are attached in defineWiredTypes(), so a change to one must be
// matched in the other.
class Wired : public Component {
public:
    Ref<SceneObject> anchor;              // required
    Ref<SceneObject> ground;              // required, tagged "Ground"
    Ref<SceneObject> probeHolder;         // required, carrying a Probe
    std::vector<Ref<SceneObject>> stops;  // required: at least one, none empty
    TemplateRef spawn;                    // required
    Ref<Partner> partner;                 // by name; optional
    Ref<SceneObject> spare;               // optional
};

class Partner : public Component {};
// Gives the tests a component that is a Partner only by inheritance, to check that a reference
// asking for the base accepts it.
class KeenPartner : public Partner {};

namespace {

// Each required() call applies to the field named just before it; partner and spare have none and
// may stay empty. On a first run the name "Partner" is handed over before that type is defined
// further down, so it can only be resolved later. Tests on the plain ContentTest fixture must call
// this themselves before loading a scene.
void defineWiredTypes() {
    auto& types = ComponentTypes::instance();
    types.define<Wired>("Wired")
        .field("anchor", &Wired::anchor)
        .required()
        .field("ground", &Wired::ground)
        .required("Ground")
        .field("probeHolder", &Wired::probeHolder)
        .required({}, "Probe")
        .field("stops", &Wired::stops)
        .required()
        .field("spawn", &Wired::spawn)
        .required()
        .namedRefField("partner", &Wired::partner, "Partner")
        .field("spare", &Wired::spare);
    types.define<Partner>("Partner");
    types.define<KeenPartner>("KeenPartner").inherits<Partner>();
}

// Everything wired; `field` (when given) takes `value` instead, null to leave it empty.
std::string wiredScene(const std::string& field, const std::string& value) {
    // The values are JSON text, so a name keeps its own quotes. partner and spare are left out,
    // which also shows that an absent optional field is accepted.
    std::map<std::string, std::string> fields = {{"anchor", R"("Anchor")"},
                                                 {"ground", R"("Floor")"},
                                                 {"probeHolder", R"("Holder")"},
                                                 {"stops", R"(["Anchor"])"},
                                                 {"spawn", R"("Thing")"}};
    // Replaces a default or adds a new key: "stops" with [] swaps the list, while "partner" with
    // "Mate" becomes a sixth entry.
    if (!field.empty()) fields[field] = value;
    std::string listed;
    for (const auto& [name, text] : fields)
        listed += (listed.empty() ? "" : ", ") + ("\"" + name + "\": " + text);
    // Anchor has neither tag nor component, which makes it the wrong target for ground and
    // probeHolder. Mate and Lone are the right and the wrong target for partner.
    return R"({"objects": [
        {"name": "Anchor"},
        {"name": "Floor", "tag": "Ground"},
        {"name": "Holder", "components": [{"type": "Probe"}]},
        {"name": "Mate", "components": [{"type": "KeenPartner"}]},
        {"name": "Lone", "components": [{"type": "Listener"}]},
        {"name": "User", "components": [{"type": "Wired", "fields": {)" +
           listed + R"(}}]}]})";
}

struct RuleCase {
    const char* what;
    const char* field;
    const char* value;
    const char* expected;  // the one error, or "" for none
};

// Each row changes at most one field of a valid scene, so a failure can be put down to that field
// alone. For a list, the error gives the index counted from 0: the null in ["Anchor", null] is
// reported as stops[1].
const RuleCase kRuleCases[] = {
    {"everything wired", "", "", ""},
    {"an optional reference left empty", "spare", "null", ""},
    {"a required object left empty", "anchor", "null",
     "scenes/w.json: User: Wired.anchor: required: wire an object here"},
    {"a required template left empty", "spawn", "null",
     "scenes/w.json: User: Wired.spawn: required: name a template here"},
    {"an object without the tag asked for", "ground", "\"Anchor\"",
     "scenes/w.json: User: Wired.ground: \"Anchor\" must carry the tag \"Ground\", not "
     "\"Untagged\""},
    {"an object without the component asked for", "probeHolder", "\"Anchor\"",
     "scenes/w.json: User: Wired.probeHolder: \"Anchor\" must carry a Probe"},
    {"an empty required list", "stops", "[]",
     "scenes/w.json: User: Wired.stops: required: the list is empty"},
    {"an empty entry of a required list", "stops", "[\"Anchor\", null]",
     "scenes/w.json: User: Wired.stops[1]: required: wire an object here"},
    {"a reference by name to a derived type", "partner", "\"Mate\"", ""},
    {"a reference by name to the wrong type", "partner", "\"Lone\"",
     "scenes/w.json: User: Wired.partner: broken reference: \"Lone\" has no Partner"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase; without it a failing case would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.what;
}

class FieldRules : public ContentTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    // The base class is already constructed when this body runs, so write() can be used here. The
    // template file must exist because the default scene names Thing in its required spawn field.
    FieldRules() {
        defineWiredTypes();
        write("templates/Thing.json", R"({"object": {"name": "Thing"}})");
    }
};

TEST_P(FieldRules, AreCheckedWhenTheSceneIsRead) {
    const RuleCase& c = GetParam();
    write("scenes/w.json", wiredScene(c.field, c.value));
    const bool loaded = library_->loadScene("scenes/w.json");
    // An empty expectation means the scene has to load; the checks after this block are for
    // refused scenes only.
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(loaded) << formatErrors(library_->errors());
        return;
    }
    EXPECT_FALSE(loaded) << "a scene that breaks a rule is refused";
    ASSERT_EQ(library_->errors().size(), 1u) << formatErrors(library_->errors());
    EXPECT_EQ(library_->errors()[0].text(), c.expected);
    // Broken wiring in one component must keep out the other objects of the scene too.
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRules, ::testing::ValuesIn(kRuleCases), [](const auto& param) {
    std::string name = param.param.what;
    // GoogleTest allows only letters, digits and underscores in a case name, and the names must
    // differ: "an empty required list" becomes an_empty_required_list. The cast is needed because
    // isalnum is undefined for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// A refused value leaves anchor empty, which would also break its required rule. Only the broken
// reference may be reported, since a second error about the same field would hide the real cause.
TEST_F(ContentTest, AFieldMissingFromTheFileIsReportedOnceEvenWhenItsValueWasRefused) {
    defineWiredTypes();
    write("templates/Thing.json", R"({"object": {"name": "Thing"}})");
    write("scenes/w.json", wiredScene("anchor", "\"Nowhere\""));
    EXPECT_FALSE(library_->loadScene("scenes/w.json"));
    ASSERT_EQ(library_->errors().size(), 1u) << formatErrors(library_->errors());
    EXPECT_EQ(library_->errors()[0].text(),
              "scenes/w.json: User: Wired.anchor: broken reference: no object \"Nowhere\"");
}

TEST_F(ContentTest, AReferenceByNameReachesTheComponentAndTheDumpNamesIt) {
    defineWiredTypes();
    write("templates/Thing.json", R"({"object": {"name": "Thing"}})");
    write("scenes/w.json", wiredScene("partner", "\"Mate\""));
    ASSERT_TRUE(library_->loadScene("scenes/w.json")) << formatErrors(library_->errors());
    auto* wired = engine_.scene().findComponent<Wired>();
    auto* mate = engine_.scene().findComponent<KeenPartner>();
    ASSERT_NE(wired, nullptr);
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(wired->partner.get(), mate);
    // Reads the same member through the registry: locate() gives its address inside wired, and the
    // field's type turns that into the component it refers to.
    const Field* field = ComponentTypes::instance().find("Wired")->field("partner");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type.getComponent(field->locate(*wired)), mate);
    engine_.scene().destroy(mate->sceneObject());
    // The step lets the destruction take effect before the handle is tested.
    engine_.step(0.02);
    EXPECT_FALSE(wired->partner) << "a reference by name is a checked handle like any other";
}

}  // namespace
}  // namespace gl::test
