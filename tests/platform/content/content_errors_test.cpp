/*
 * Loads broken content and checks the exact text of the error it gives. Most cases are rows of a
 * table: a parameterized test writes the row's scene text to a file, loads it, and expects one
 * error and an empty scene. The remaining tests cover a missing file, nesting that is too deep and
 * a template that contains itself. Since messages are compared word for word, a change of wording
 * in the loader has to be made here too.
 */
#include "content_fixture.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

// One row of the table. `what` also becomes the test's name, so it must stay unique after its
// punctuation and spaces are turned into underscores.
struct BrokenFile {
    const char* what;
    const char* scene;     // the scene file's text
    const char* expected;  // the one error it gives
};

// One probe object under a root, its component's fields replaced by `fields`.
#define PROBE(fields)                                                 \
    R"({"objects": [{"name": "Root", "children": [{"name": "Leaf", )" \
    R"("components": [{"type": "Probe", "fields": )" fields R"(}]}]}]})"

// PROBE joins adjacent string literals, so its argument must be a literal and not a variable. Its
// text also fixes a position: the 1 of 1e999 is character 114 of the line, so editing the macro
// shifts that expected column. The two large numbers fail at different stages: 1e300 fits a double
// but not a float, whose limit is about 3.4e38, while 1e999 fits neither and is refused as bad
// JSON. In the case with two commas, column 19 is the second comma.
const BrokenFile kBrokenFiles[] = {
    {"unknown component", R"({"objects": [{"name": "Root", "components": [{"type": "Probee"}]}]})",
     "scenes/s.json: Root: components[0]: unknown component \"Probee\""},
    {"unknown field", PROBE(R"({"cuont": 1})"),
     "scenes/s.json: Root/Leaf: Probe.cuont: unknown field \"cuont\" of Probe"},
    {"wrong type for a number", PROBE(R"({"speed": "fast"})"),
     "scenes/s.json: Root/Leaf: Probe.speed: wrong type: expected a number, found a string"},
    {"a fraction for an integer", PROBE(R"({"count": 1.5})"),
     "scenes/s.json: Root/Leaf: Probe.count: wrong type: expected an integer, found a number"},
    {"wrong length of a vector", PROBE(R"({"offset": [1, 2]})"),
     "scenes/s.json: Root/Leaf: Probe.offset: wrong type: expected a list of 3 numbers, found a "
     "list"},
    {"bad colour text", PROBE(R"({"tint": "#ff00zz"})"),
     "scenes/s.json: Root/Leaf: Probe.tint: wrong type: expected [r, g, b], [r, g, b, a] or "
     "\"#rrggbb[aa]\", found a string"},
    {"unknown enumeration name", PROBE(R"({"mood": "Sleepy"})"),
     "scenes/s.json: Root/Leaf: Probe.mood: unknown name \"Sleepy\" (one of Calm Angry)"},
    {"unknown ease curve", PROBE(R"({"ease": "Wobbly"})"),
     "scenes/s.json: Root/Leaf: Probe.ease: unknown name \"Wobbly\""},
    {"unknown layer in a mask", PROBE(R"({"mask": ["Ground", "Lava"]})"),
     "scenes/s.json: Root/Leaf: Probe.mask: unknown layer \"Lava\""},
    {"bad element of a list", PROBE(R"({"numbers": [1, true]})"),
     "scenes/s.json: Root/Leaf: Probe.numbers[1]: wrong type: expected an integer, found a "
     "boolean"},
    {"broken object reference", PROBE(R"({"target": "Root/Missing"})"),
     "scenes/s.json: Root/Leaf: Probe.target: broken reference: no object \"Root/Missing\""},
    {"component reference to an object without one", PROBE(R"({"buddy": "Root"})"),
     "scenes/s.json: Root/Leaf: Probe.buddy: broken reference: \"Root\" has no Probe"},
    {"unknown template in a field", PROBE(R"({"spawn": "Dragon"})"),
     "scenes/s.json: Root/Leaf: Probe.spawn: unknown template \"Dragon\""},
    {"template name climbing out of the folder", PROBE(R"({"spawn": "../scenes/s"})"),
     "scenes/s.json: Root/Leaf: Probe.spawn: unknown template \"../scenes/s\""},
    {"unknown template copy",
     R"({"objects": [{"name": "Root", "children": [{"template": "Dragon"}]}]})",
     "scenes/s.json: Root: children[0].template: unknown template \"Dragon\""},
    {"event call to an unknown operation",
     PROBE(R"({"onHit": [{"object": "Root/Leaf", "component": "Probe", "operation": "Fly"}]})"),
     "scenes/s.json: Root/Leaf: Probe.onHit[0].operation: unknown operation \"Fly\" of Probe"},
    {"event call to an object without that component",
     PROBE(R"({"onHit": [{"object": "Root", "component": "Listener", "operation": "Ping"}]})"),
     "scenes/s.json: Root/Leaf: Probe.onHit[0].component: broken reference: \"Root\" has no "
     "Listener"},
    {"unknown layer of an object", R"({"objects": [{"name": "Root", "layer": "Lava"}]})",
     "scenes/s.json: Root: layer: unknown layer \"Lava\""},
    {"unknown key of an object", R"({"objects": [{"name": "Root", "colour": 3}]})",
     "scenes/s.json: Root: colour: unknown key"},
    {"object without a name", R"({"objects": [{"name": "Root", "children": [{}]}]})",
     "scenes/s.json: Root: children[0].name: missing"},
    {"number too large for a float", PROBE(R"({"speed": 1e300})"),
     "scenes/s.json: Root/Leaf: Probe.speed: number out of range for a float"},
    {"number too large for any number", PROBE(R"({"speed": 1e999})"),
     "scenes/s.json: bad JSON at line 1, column 114: number overflow parsing '1e999'"},
    {"bad JSON with line and column", "{\"objects\": [\n  {\"name\": \"Root\",,}\n]}",
     "scenes/s.json: bad JSON at line 2, column 19: syntax error while parsing object key - "
     "unexpected ','; expected string literal"},
    {"unclosed string", "{\"objects\": [{\"name\": \"Ro",
     "scenes/s.json: bad JSON at line 1, column 26: syntax error while parsing value - invalid "
     "string: missing closing quote; last read: '\"Ro'"},
    {"not a scene", R"([1, 2])",
     "scenes/s.json: wrong type: expected an object with \"objects\", found a list"},
};
#undef PROBE

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.what;
}

// Inside this namespace the name now means the fixture and hides the error list type that other
// tests declare under the same name.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(ContentErrors, NamesTheFileTheObjectPathAndTheField) {
    write("scenes/s.json", GetParam().scene);
    EXPECT_FALSE(library_->loadScene("scenes/s.json"));
    // Exactly one error is required: a fault must not set off follow-up errors, such as a second
    // one for the same field.
    ASSERT_EQ(library_->errors().size(), 1u) << formatErrors(library_->errors());
    EXPECT_EQ(library_->errors()[0].text(), GetParam().expected);
    // Loading is all or nothing: although Root itself is valid in many of the rows, no part of the
    // scene may remain.
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, ContentErrors, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name and stops on duplicates. "wrong type for a number"
                             // becomes "wrong_type_for_a_number". The cast is needed because
                             // isalnum is undefined for negative char values.
                             std::string name = param.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(ContentTest, AMissingSceneFileIsAnErrorNotACrash) {
    EXPECT_FALSE(library_->loadScene("scenes/none.json"));
    ASSERT_EQ(library_->errors().size(), 1u);
    EXPECT_EQ(library_->errors()[0].text(), "scenes/none.json: cannot read the file");
}

TEST_F(ContentTest, NestingTooDeepIsAnErrorNotAStackOverflow) {
    // Builds a chain of `levels` objects with one leaf at the bottom. Each level opens an object
    // and a list, so 300 levels nest 603 deep as JSON, counting the outer object, its list and the
    // leaf, and 5000 levels nest 10003 deep.
    const auto nested = [](int levels) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
        text += R"({"name": "Leaf"})";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    // The two depths meet two separate limits. Only part of the message is compared, so the column
    // at which the reader gives up is not fixed by the test.
    const std::pair<int, const char*> cases[] = {
        {300, "objects nested deeper than 200 levels"},  // fine JSON, too deep a tree
        {5000, "bad JSON at line 1, column "},           // refused by the reader itself
    };
    for (const auto& [levels, message] : cases) {
        SCOPED_TRACE(levels);
        // Both cases share one library, so the list is emptied to make the count below belong to
        // this case alone.
        library_->clearErrors();
        write("scenes/deep.json", nested(levels));
        EXPECT_FALSE(library_->loadScene("scenes/deep.json"));
        ASSERT_EQ(library_->errors().size(), 1u);
        EXPECT_NE(library_->errors()[0].text().find(message), std::string::npos)
            << library_->errors()[0].text();
        EXPECT_EQ(engine_.scene().objectCount(), 0u);
    }
}

TEST_F(ContentTest, ATemplateThatCopiesItselfIsReportedNotFollowedForever) {
    write("templates/Loop.json",
          R"({"object": {"name": "L", "children": [{"template": "Loop"}]}})");
    EXPECT_EQ(library_->instantiate("Loop", nullptr), nullptr);
    // Only the first error is fixed here; further ones from the template that holds the copy are
    // allowed.
    ASSERT_FALSE(library_->errors().empty());
    EXPECT_EQ(library_->errors()[0].text(), "templates/Loop.json: the template copies itself");
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

}  // namespace
}  // namespace gl::test
