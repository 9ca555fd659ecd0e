// Number fields with a registered range: a value outside it refuses the scene
// with the field and the allowed range named, in the content check as in the load; values at
// the ends of the range are taken.
#include "content_fixture.h"

#include "platform/content/check_content.h"

#include <gtest/gtest.h>

#include <cctype>

namespace gl::test {

// A plain record, not a component; it appears in files as an element of the `doses` list.
struct Dose {
    float amount = 1.0f;
};

class Ranged : public Component {
public:
    int count = 1;
    float speed = 1.0f;
    double weight = 0.0;
    Vec3 size{1.0f};
    std::vector<float> pitches;
    std::vector<Dose> doses;
    float free = 0.0f;
};

namespace {

// Each range call applies to the field registered just before it. For a vector or a list the
// limits hold for each number in it. `doses` has no range of its own: its elements are checked by
// the one on Dose's amount. `free` has none, so the limits of float are all that bounds it.
void defineRangedTypes() {
    auto& types = ComponentTypes::instance();
    types.defineRecord<Dose>("Dose").field("amount", &Dose::amount).range(0, 5);
    types.define<Ranged>("Ranged")
        .field("count", &Ranged::count)
        .range(0, 10)
        .field("speed", &Ranged::speed)
        .range(0.5, 2)
        .field("weight", &Ranged::weight)
        .range(0, 1e6)
        .field("size", &Ranged::size)
        .range(0.001, 100)
        .field("pitches", &Ranged::pitches)
        .range(0.1, 4)
        .field("doses", &Ranged::doses)
        .field("free", &Ranged::free);
}

// `value` is JSON text pasted into the scene unquoted, so it can be a number or a list. `what`
// also serves as the test name and must stay unique once spaces become underscores.
struct RangeCase {
    const char* what;
    const char* field;
    const char* value;
    const char* expected;  // the one error, or "" when the value is taken
};

// The 1e30 for `count` is reported as out of range, not as a wrong type or a wrapped int, so the
// range is tested on the number as read. For `size` the 0 in the middle is below 0.001 and is the
// number named, while for lists the index is part of the path, as in pitches[2]. The last value,
// -3e38, still fits a float, whose limit is about 3.4e38.
const RangeCase kRangeCases[] = {
    {"both ends of a range", "speed", "0.5", ""},
    {"the top end", "speed", "2", ""},
    {"above the top", "speed", "2.5",
     "scenes/r.json: Thing: Ranged.speed: out of range: 2.5 (allowed from 0.5 to 2)"},
    {"below the bottom", "count", "-1",
     "scenes/r.json: Thing: Ranged.count: out of range: -1 (allowed from 0 to 10)"},
    {"an integer beyond int", "count", "1e30",
     "scenes/r.json: Thing: Ranged.count: out of range: 1e+30 (allowed from 0 to 10)"},
    {"a double beyond its range", "weight", "1e30",
     "scenes/r.json: Thing: Ranged.weight: out of range: 1e+30 (allowed from 0 to 1000000)"},
    {"one number of a vector", "size", "[1, 0, 1]",
     "scenes/r.json: Thing: Ranged.size: out of range: 0 (allowed from 0.001 to 100)"},
    {"one element of a list", "pitches", "[1, 1, 40]",
     "scenes/r.json: Thing: Ranged.pitches[2]: out of range: 40 (allowed from 0.1 to 4)"},
    {"a member of a record in a list", "doses", "[{\"amount\": 1}, {\"amount\": 9}]",
     "scenes/r.json: Thing: Ranged.doses[1].amount: out of range: 9 (allowed from 0 to 5)"},
    {"a field without a range takes any float", "free", "-3e38", ""},
};

// Prints a failing case by its description; GoogleTest finds it through the namespace of
// RangeCase.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.what;
}

class FieldRanges : public ContentTest, public ::testing::WithParamInterface<RangeCase> {
protected:
    // The base constructor has already registered the common types; these come on top, before any
    // file is read.
    FieldRanges() { defineRangedTypes(); }
};

TEST_P(FieldRanges, AreCheckedByTheContentCheckAndTheLoad) {
    const RangeCase& c = GetParam();
    // checkContent finds the scene through this list, while loadScene below takes the path
    // directly.
    write("scenes.json", R"([{"path": "scenes/r.json"}])");
    // For the field speed and the value 2.5 the innermost part reads "fields": {"speed": 2.5}.
    write("scenes/r.json", std::string(R"({"objects": [{"name": "Thing", "components": [)") +
                               R"({"type": "Ranged", "fields": {")" + c.field + "\": " + c.value +
                               "}}]}]}");
    // The check returns its own list, so its errors do not add to the library's, which must hold
    // exactly one after the load.
    const ContentErrors checked = checkContent(root_);
    const bool loaded = library_->loadScene("scenes/r.json");
    // Compared as a string, because comparing the char pointers would not compare the text. A
    // value that is taken must pass both the check and the load.
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(checked.empty()) << formatErrors(checked);
        EXPECT_TRUE(loaded) << formatErrors(library_->errors());
        return;
    }
    ASSERT_EQ(checked.size(), 1u) << formatErrors(checked);
    EXPECT_EQ(checked[0].text(), c.expected);
    EXPECT_FALSE(loaded) << "the game never starts a scene on a value outside its range";
    ASSERT_EQ(library_->errors().size(), 1u) << formatErrors(library_->errors());
    EXPECT_EQ(library_->errors()[0].text(), c.expected);
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRanges, ::testing::ValuesIn(kRangeCases),
                         [](const auto& param) {
                             // Turns "both ends of a range" into "both_ends_of_a_range", as test
                             // names allow no spaces.
                             std::string name = param.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(ContentTest, AValueInRangeReachesTheComponent) {
    defineRangedTypes();
    // Most of these values sit on a limit: 10 is the top for count, 0.001 and 100 are the two ends
    // for size, and 5 is the top for amount.
    write("scenes/r.json", R"({"objects": [{"name": "Thing", "components": [{"type": "Ranged",
        "fields": {"count": 10, "size": [0.001, 50, 100], "doses": [{"amount": 5}]}}]}]})");
    ASSERT_TRUE(library_->loadScene("scenes/r.json")) << formatErrors(library_->errors());
    const auto* ranged = engine_.scene().findComponent<Ranged>();
    // Stops the test here if the component is absent, since the lines below read through the
    // pointer.
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->count, 10);
    EXPECT_FLOAT_EQ(ranged->size.y, 50.0f);
    ASSERT_EQ(ranged->doses.size(), 1u);
    EXPECT_FLOAT_EQ(ranged->doses[0].amount, 5.0f);
}

}  // namespace
}  // namespace gl::test
