/*
 * Checks that copies made from a JSON template come out whole, correctly placed and wired to their
 * own parts. SetUp writes one template file; the tests then call instantiate with either a pose or
 * a parent and read back the copy's transform, tag and references. Parsed templates stay in the
 * library's cache, so a rewritten file shows only after that cache is cleared. Failures are read
 * from the null result, the library's error list and the log.
 */
#include "content_fixture.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gl::test {
namespace {

class Templates : public ContentTest {
protected:
    void SetUp() override {
        // The probe names its target by the path Human/Head, inside the template itself, so every
        // copy has to resolve it again to its own child.
        write("templates/enemies/Human.json", R"({"object": {
          "name": "Human", "tag": "Enemy", "transform": {"position": [0, 1, 0], "scale": [3, 3, 3]},
          "components": [{"type": "Probe", "fields": {"target": "Human/Head", "count": 2}}],
          "children": [{"name": "Head", "transform": {"position": [0, 2, 0]}}]}})");
    }
};

TEST_F(Templates, CopyAtAPoseGetsItsOwnInnerReferences) {
    const Quat turn = angleAxis(90.0f, Vec3(0, 1, 0));
    SceneObject* a = library_->instantiate("enemies/Human", Vec3(10, 0, 0), turn);
    SceneObject* b = library_->instantiate(TemplateRef{"enemies/Human"}, Vec3(-10, 0, 0), turn);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two copies with the same names are in the scene by now, so a reference resolved by name
    // across the scene could give both probes the same Head.
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), a->find("Head"));
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->find("Head"));
    EXPECT_EQ(a->tag(), "Enemy");
    // The given position replaces the template's (0, 1, 0) and is not added to it, so y ends at 0.
    EXPECT_NEAR(glm::distance(a->transform().position(), Vec3(10, 0, 0)), 0.0f, 1e-5f);
    // Head sits 2 above its parent, whose scale is 3: 2 * 3 = 6. The turn is about the y axis and
    // leaves a point on that axis where it is.
    EXPECT_NEAR(glm::distance(a->find("Head")->transform().position(), Vec3(10, 6, 0)), 0.0f,
                1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(a->transform().rotation(), turn)), 1.0f, 1e-5f);
    EXPECT_EQ(a->transform().localScale(), Vec3(3.0f)) << "the template's scale is kept";
}

TEST_F(Templates, CopyUnderAParentKeepsTheTemplatesLocalValues) {
    SceneObject& holder = engine_.scene().createObject("Holder");
    holder.transform().setPosition(Vec3(0, 0, 5));
    SceneObject* copy = library_->instantiate("enemies/Human", &holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &holder);
    EXPECT_EQ(copy->transform().localPosition(), Vec3(0, 1, 0));
    // No pose was given, so the template's (0, 1, 0) is taken relative to the holder at (0, 0, 5).
    EXPECT_NEAR(glm::distance(copy->transform().position(), Vec3(0, 1, 5)), 0.0f, 1e-5f);
}

TEST_F(Templates, ParsedTemplatesAreKeptUntilTheCacheIsCleared) {
    ASSERT_NE(library_->instantiate("enemies/Human", nullptr), nullptr);
    write("templates/enemies/Human.json", R"({"object": {"name": "Changed"}})");
    EXPECT_EQ(library_->instantiate("enemies/Human", nullptr)->name(), "Human");
    library_->clearTemplateCache();
    EXPECT_EQ(library_->instantiate("enemies/Human", nullptr)->name(), "Changed");
}

TEST_F(Templates, UnknownOrBrokenTemplateGivesNullAndIsLoggedAndKept) {
    write("templates/Broken.json",
          R"({"object": {"name": "B", "components": [{"type": "Nope"}]}})");
    LogCapture log;
    EXPECT_EQ(library_->instantiate("Dragon", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(library_->instantiate("Broken", nullptr), nullptr);
    // The broken template must leave no half-built object B behind in the scene.
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
    ASSERT_EQ(library_->errors().size(), 2u);
    EXPECT_EQ(library_->errors()[0].text(), "templates/Dragon.json: unknown template \"Dragon\"");
    EXPECT_EQ(library_->errors()[1].text(),
              "templates/Broken.json: B: components[0]: unknown component \"Nope\"");
    EXPECT_TRUE(log.contains("unknown component \"Nope\""));
}

TEST_F(Templates, ANonFinitePoseIsLoggedAndTheCopyPlacedAtItsOwnValues) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SceneObject* copy = library_->instantiate("enemies/Human", Vec3(nan, 0, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The pose is dropped but the copy is still made, so callers get an object and not null.
    EXPECT_TRUE(isFinite(copy->transform().position()));
    EXPECT_TRUE(log.contains("not finite"));
}

// A component that copies a template from its onCreate, as spawners do during a scene load.
class Spawner : public Component {
public:
    TemplateRef what;
    Ref<SceneObject> made;
    void onCreate() override {
        // Runs while the scene is still being loaded. The copy becomes a child of the spawner's
        // own object, and the field `what` must already be filled in from the scene file.
        made = engine().system<ContentLibrary>()->instantiate(what, &sceneObject());
    }
};

TEST_F(Templates, ACopyMadeDuringASceneLoadIsWholeBeforeItsOnCreate) {
    ComponentTypes::instance().define<Spawner>("Spawner").field("what", &Spawner::what);
    write("scenes/s.json", R"({"objects": [{"name": "Spawn",
        "components": [{"type": "Spawner", "fields": {"what": "enemies/Human"}}]}]})");
    ASSERT_TRUE(library_->loadScene("scenes/s.json")) << formatErrors(library_->errors());
    SceneObject* made = find("Spawn")->getComponent<Spawner>()->made.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), find("Spawn"));
    // Creating the copy inside another component's onCreate must not run the probe's onCreate
    // before its target is set.
    EXPECT_TRUE(made->getComponent<Probe>()->targetSetAtCreate);
}

}  // namespace
}  // namespace gl::test
