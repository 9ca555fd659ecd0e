// Templates that copy each other: how deep and how many objects a file may make through them,
// and the templates a scene's components make while it plays.
#include "platform/content/check_content.h"

#include "content_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gl::test {
namespace {

class TemplateLimits : public ContentTest {
protected:
    // T0 .. T<count-1>, each holding `copies` copies of the next; the last is a single object.
    void writeLadder(int count, int copies) {
        // For example, count 3 and copies 2 give T0 two copies of T1 and T1 two copies of T2,
        // which makes 1 + 2 + 4 = 7 objects through T0. The last template gets an empty child
        // list, since there is no next file to name.
        for (int i = 0; i < count; ++i) {
            const std::string name = "T" + std::to_string(i);
            std::string children;
            for (int c = 0; i + 1 < count && c < copies; ++c)
                children += std::string(c ? ", " : "") + R"({"template": "T)" +
                            std::to_string(i + 1) + R"("})";
            write("templates/" + name + ".json",
                  R"({"object": {"name": ")" + name + R"(", "children": [)" + children + "]}}");
        }
        write("scenes/s.json", R"({"objects": [{"template": "T0"}]})");
    }

    // Searches all errors gathered since the last clearErrors, so each case has to clear them
    // first or it could match a line from the case before.
    bool anyErrorHas(const std::string& text) const {
        const auto& errors = library_->errors();
        return std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
            return e.text().find(text) != std::string::npos;
        });
    }
};

TEST_F(TemplateLimits, AChainOfCopiesIsRefusedPastTwoHundredLevelsWithTheChainNamed) {
    struct Case {
        int templates;
        const char* refusal;  // empty: the chain loads
    };
    // The refusal falls at the deepest template whose copy goes past 200 levels, not at T0. With
    // 4000 templates, T3800 to T3999 are 200 levels, so T3799 is the one that cannot copy T3800.
    const Case cases[] = {
        {200, ""},
        // T99 copies T100 a level down, and T100 .. T299 are 200 levels themselves.
        {300,
         "templates/T99.json: T99: children[0].template: copying template \"T100\" nests objects "
         "201 levels deep, more than 200: T100 -> T101 -> T102 -> ... (194 more) -> T297 -> "
         "T298 -> T299"},
        {4000, "copying template \"T3800\" nests objects 201 levels deep"},  // no stack overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templates);
        // Every case reuses the names T0, T1 and so on with different contents, so both the files
        // and the cached templates of the last case must go before the new ladder is written.
        std::filesystem::remove_all(root_ / "templates");
        library_->clearTemplateCache();
        library_->clearErrors();
        writeLadder(c.templates, 1);
        const bool loaded = library_->loadScene("scenes/s.json");
        if (*c.refusal == '\0') {
            EXPECT_TRUE(loaded) << formatErrors(library_->errors());
            // With one copy per level each template adds a single object, so the count equals the
            // number of templates.
            EXPECT_EQ(engine_.scene().objectCount(), size_t(c.templates));
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(anyErrorHas(c.refusal)) << formatErrors(library_->errors());
            EXPECT_EQ(engine_.scene().objectCount(), 0u);
        }
        // The chain that loads leaves 200 objects behind; without emptying the scene the next case
        // would not find the 0 it expects.
        engine_.scene().destroyAll(true);
        engine_.step(0.0);
    }
}

TEST_F(TemplateLimits, TemplatesThatMultiplyAreRefusedByTheirCountBeforeAnythingIsMade) {
    struct Case {
        int templates;
        int copies;
        const char* refusal;
    };
    // Sizes build up from the last template. With 8 copies they run 1, 9, 73, 585, 4681 for T11 to
    // T7. In T6 the root and four copies make 18,725, and the fifth, children[4], would reach
    // 23,406. With 2 copies T6 makes 16,383, so T5 holds 16,384 after its first copy and passes
    // 20,000 at children[1].
    const Case cases[] = {
        // 8^11 objects through T0; T6 would already be 37,449.
        {12, 8, "templates/T6.json: T6: children[4].template: template \"T7\" makes 4681"},
        // 2^20: a million objects; T5 would be 32,767.
        {20, 2, "templates/T5.json: T5: children[1].template: template \"T6\" makes 16383"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templates);
        std::filesystem::remove_all(root_ / "templates");
        library_->clearTemplateCache();
        library_->clearErrors();
        writeLadder(c.templates, c.copies);
        EXPECT_FALSE(library_->loadScene("scenes/s.json"));
        EXPECT_TRUE(anyErrorHas(std::string(c.refusal) +
                                " objects, which takes the file past 20000, the most a scene or "
                                "template may make"))
            << formatErrors(library_->errors());
        // Zero objects shows that the refusal rests on counting, not on building until the limit
        // is hit.
        EXPECT_EQ(engine_.scene().objectCount(), 0u);
    }
}

TEST_F(TemplateLimits, TheCeilingCountsEveryObjectOfAFile) {
    // Block: 100 objects. Up to 199 copies of it and a root fit in 20,000; 200 do not.
    std::string parts;
    // Block is its root plus these 99 children, 100 objects in all.
    for (int i = 0; i < 99; ++i) parts += std::string(i ? ", " : "") + R"({"name": "P"})";
    write("templates/Block.json", R"({"object": {"name": "Block", "children": [)" + parts + "]}}");
    // 199 copies and the Yard root are 19,901 objects; one more copy makes 20,001. The error
    // therefore names children[199], the 200th copy.
    for (const int copies : {199, 200}) {
        SCOPED_TRACE(copies);
        std::string children;
        for (int i = 0; i < copies; ++i)
            children += std::string(i ? ", " : "") + R"({"template": "Block"})";
        write("scenes.json", R"([{"path": "scenes/s.json"}])");
        write("scenes/s.json",
              R"({"objects": [{"name": "Yard", "children": [)" + children + "]}]}");
        const ContentErrors errors = checkContent(root_);
        if (copies == 199) {
            EXPECT_TRUE(errors.empty()) << formatErrors(errors);
        } else {
            // Exactly one error is expected, so going past the ceiling must not set off further
            // lines for the same file.
            ASSERT_EQ(errors.size(), 1u) << formatErrors(errors);
            EXPECT_EQ(errors[0].text(),
                      "scenes/s.json: Yard: children[199].template: template \"Block\" makes 100 "
                      "objects, which takes the file past 20000, the most a scene or template "
                      "may make");
        }
    }
}

TEST_F(TemplateLimits, ASceneIsRefusedWithABrokenTemplateItsComponentsMakeWhilePlaying) {
    write("templates/Good.json", R"({"object": {"name": "G"}})");
    write("scenes/s.json", R"({"objects": [{"name": "Spawner",
        "components": [{"type": "Probe", "fields": {"spawn": "Made"}}]}]})");
    struct Case {
        const char* made;     // the template the scene's spawner names
        const char* refusal;  // the scene's own line
    };
    // The first Made is broken itself, since count does not accept 1.5, and the error points at
    // the field that names it. The second loads, but its own Probe would spawn Deep, whose tag is
    // a number instead of a string, so the failure lies one spawn further on.
    const Case cases[] = {
        {R"({"object": {"name": "M", "components": [{"type": "Probe", "fields": {"count": 1.5}}]}})",
         "scenes/s.json: Spawner: Probe.spawn: template \"Made\" could not be loaded"},
        // Made is sound, but what its copies make is not.
        {R"({"object": {"name": "M", "components": [{"type": "Probe", "fields": {"spawn": "Deep"}}]}})",
         "scenes/s.json: template \"Deep\", which copies of \"Made\" make, could not be loaded"},
    };
    write("templates/Deep.json", R"({"object": {"name": "D", "tag": 7}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Made.json is rewritten under the same name for each case, so a cached copy would hide
        // the new contents.
        library_->clearTemplateCache();
        library_->clearErrors();
        write("templates/Made.json", c.made);
        EXPECT_FALSE(library_->loadScene("scenes/s.json"));
        EXPECT_TRUE(anyErrorHas(c.refusal)) << formatErrors(library_->errors());
        EXPECT_EQ(engine_.scene().objectCount(), 0u);
    }
    // The same chain of spawns with a sound template at its end must load, which shows that the
    // refusals above come from the broken templates and not from spawning through two levels.
    write("templates/Made.json", R"({"object": {"name": "M", "components": [{"type": "Probe",
        "fields": {"spawn": "Good"}}]}})");
    library_->clearTemplateCache();
    library_->clearErrors();
    EXPECT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());
}

}  // namespace
}  // namespace gl::test
