// The content files' JSON reader: the tree it builds and the place it gives a file that is not
// JSON.
#include "platform/content/json_file.h"

#include <gtest/gtest.h>

namespace gl::content {
namespace {

// The file name is fixed because the refusal test expects each error to begin with "f.json".
std::optional<Json> parse(std::string_view text, ContentErrors& errors) {
    return parseJsonText(text, "f.json", errors);
}

// The keys run z, y, w and b, a so that a reader which sorted them would fail. The input is a raw
// string literal, so the escapes reach the JSON reader undecoded, next to a character written
// directly in UTF-8.
TEST(JsonFile, BuildsNestedValuesInFileOrderWithTheirKinds) {
    ContentErrors errors;
    const auto doc = parse(
        R"({"z": [1, [-2, {"b": 2.5, "a": null}], "\u4e2d\n文"], "y": {"x": [true, {}]}, "w": []})",
        errors);
    ASSERT_TRUE(doc) << formatErrors(errors);
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "y", "w"}));
    const Json& z = (*doc)["z"];
    ASSERT_EQ(z.size(), 3u);
    EXPECT_STREQ(jsonKindName(z[0]), "an integer");
    // Positive and negative whole numbers must share one kind name, even if the tree stores them
    // differently.
    EXPECT_STREQ(jsonKindName(z[1][0]), "an integer") << "negative";
    EXPECT_EQ(z[1][0].get<int>(), -2);
    EXPECT_STREQ(jsonKindName(z[1][1]["b"]), "a number");
    EXPECT_EQ(z[1][1].begin().key(), "b") << "inner objects keep file order too";
    EXPECT_TRUE(z[1][1]["a"].is_null());
    EXPECT_EQ(z[2].get<std::string>(), "中\n文");
    EXPECT_EQ((*doc)["y"]["x"][0], true);
    EXPECT_TRUE((*doc)["y"]["x"][1].is_object());
    EXPECT_TRUE((*doc)["w"].is_array());
}

// Small objects search their keys in place, large ones through an index: both must agree.
TEST(JsonFile, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    // With 3 the text holds k0, k1, k2 and then k1 again: the size stays 3, k1 stays second and
    // its value becomes "again".
    for (const int keys : {3, 40}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        for (int i = 0; i < keys; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        // The loop leaves a trailing comma and space, so this last entry is needed to make the
        // text valid.
        text += R"("k1": "again"})";
        ContentErrors errors;
        const auto doc = parse(text, errors);
        ASSERT_TRUE(doc) << formatErrors(errors);
        EXPECT_EQ(doc->size(), size_t(keys));
        EXPECT_EQ((*doc)["k1"], "again");
        EXPECT_EQ(std::next(doc->begin()).key(), "k1");
        EXPECT_EQ((*doc)["k" + std::to_string(keys - 1)], keys - 1);
    }
}

TEST(JsonFile, RefusesWhatIsNotJsonWithTheLineAndColumnOfTheFault) {
    // One level more than the limit even on its own; the case below puts it inside a further
    // array.
    const std::string tooDeep =
        std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    // Lines and columns count from 1, and a text that ends too early is reported just past its
    // end: "[1, 2" has five characters, so column 6. In the last case nine characters come before
    // the run of brackets and the outer array is already level 1. The thousandth bracket of the
    // run therefore opens level 1001, at column 9 + 1000 = 1009.
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {"[1, 2", "line 1, column 6: syntax error while parsing array - unexpected end of input"},
        {"{\"a\": 1,\n\n  \"b\" 2}",
         "line 3, column 7: syntax error while parsing object separator"},
        {"[\"a\nb\"]",
         "line 1, column 4: syntax error while parsing value - invalid string: "
         "control character U+000A (LF) must be escaped"},
        {"{}\n  x", "line 2, column 3: syntax error while parsing value - invalid literal"},
        {"[0,\n 12, 1e999]", "line 2, column 6: number overflow parsing '1e999'"},
        {"[\"\xff\"]",
         "line 1, column 3: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte"},
        // Brackets inside a string, an escaped quote among them, do not count.
        {R"(["]\"]", )" + tooDeep + "]", "line 1, column 1009: nested deeper than 1000 levels"},
    };
    for (const auto& [text, expected] : cases) {
        // Shortened because the last case is more than two thousand characters long.
        SCOPED_TRACE(text.substr(0, 20));
        ContentErrors errors;
        EXPECT_FALSE(parse(text, errors));
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 tests for a prefix, so the parser's message may go on after the
        // expected part.
        EXPECT_EQ(errors[0].text().rfind("f.json: bad JSON at " + expected, 0), 0u)
            << errors[0].text();
    }
}

TEST(JsonFile, TakesTheDeepestNestingAllowed) {
    // Exactly the limit, the counterpart of the refused case above; together they pin the boundary
    // from both sides.
    const std::string deepest =
        std::string(kMaxJsonDepth, '[') + "7" + std::string(kMaxJsonDepth, ']');
    ContentErrors errors;
    EXPECT_TRUE(parse(deepest, errors)) << formatErrors(errors);
}

}  // namespace
}  // namespace gl::content
