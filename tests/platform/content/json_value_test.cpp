/*
 * Checks the JSON parser directly, without the content error list or a file name. Good texts go
 * through a small helper that drops the error and are then read through the value's accessors. Bad
 * texts call the parser itself, because there the line, column and message are what is checked.
 */
#include "platform/content/internal/json_value.h"

#include <gtest/gtest.h>

namespace gl::content {
namespace {

std::optional<JsonValue> parse(std::string_view text) {
    JsonValue::ParseError error;
    return JsonValue::parse(text, error);
}

TEST(JsonValue, ReadsStringsWithEveryEscapeAsUtf8) {
    const auto v = parse(R"(["a\"b\\c\/d\n\t", "\u4e2d\u6587", "\ud83d\ude00", "中文 "])");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[0].text(), "a\"b\\c/d\n\t");
    EXPECT_EQ((*v)[1].text(), "中文");
    EXPECT_EQ((*v)[2].text(), "\xF0\x9F\x98\x80");
    EXPECT_EQ((*v)[3].text(), "中文 ") << "raw UTF-8 and trailing spaces kept";
}

TEST(JsonValue, KeepsIntegersApartFromFractionsAndTakesTheLastOfARepeatedKey) {
    const auto v = parse(R"({"i": -12, "f": 2.5e1, "big": 123456789012345678901, "k": 1, "k": 2})");
    ASSERT_TRUE(v);
    EXPECT_TRUE((*v)["i"].is_number_integer());
    EXPECT_EQ((*v)["i"].get<int>(), -12);
    // An exponent or a fraction makes a float, even though 2.5e1 is the whole number 25.
    EXPECT_TRUE((*v)["f"].is_number_float());
    EXPECT_DOUBLE_EQ((*v)["f"].get<double>(), 25.0);
    EXPECT_TRUE((*v)["big"].is_number_float()) << "too long for 64 bits";
    EXPECT_EQ((*v)["k"].get<int>(), 2);
    // Looking up an absent key gives null instead of failing.
    EXPECT_TRUE((*v)["missing"].is_null());
}

TEST(JsonValue, RefusesWhatIsNotJsonWithItsPlace) {
    // The column is where parsing could not go on. For the lone surrogate that is 9, just after
    // the six-character escape that starts at column 3, where its second half should begin.
    const std::tuple<const char*, size_t, size_t, const char*> cases[] = {
        {"", 1, 1, "expected a value"},
        {"[1, 2", 1, 6, "expected ',' or ']'"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"[01]", 1, 2, "a number with a leading zero"},
        {"[1.]", 1, 4, "a number without digits after '.'"},
        {"[\"\\x\"]", 1, 4, "an unknown escape \\x"},
        {"[\"\\ud800\"]", 1, 9, "a lone surrogate escape"},
        {"[\"a\nb\"]", 1, 4, "a control character inside a string"},
        {"[tru]", 1, 2, "unexpected 't'"},
        {"{}\n  x", 2, 3, "unexpected text after the end of the document"},
    };
    for (const auto& [text, line, column, message] : cases) {
        SCOPED_TRACE(text);
        JsonValue::ParseError error;
        EXPECT_FALSE(JsonValue::parse(text, error));
        EXPECT_EQ(error.line, line);
        EXPECT_EQ(error.column, column);
        // Only part of the message is compared, so its wording may grow around it.
        EXPECT_NE(error.message.find(message), std::string::npos) << error.message;
    }
}

}  // namespace
}  // namespace gl::content
