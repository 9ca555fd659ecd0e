/*
 * Loads whole scenes from JSON and checks the objects that result. The fixture writes one template
 * and one scene, which most of the tests load and then examine from different sides: hierarchy and
 * transforms, references within template copies, field values, and derived components. The last
 * test writes a faulty scene of its own and checks that it is refused completely. Expected values
 * therefore depend on the two texts below, and changing either affects several tests.
 */
#include "content_fixture.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

// The references start with the template's own root name, Enemy. Both lead to the same child, one
// as an object and the other as the component on it.
constexpr const char* kEnemyTemplate = R"({"object": {
    "name": "Enemy",
    "components": [{"type": "Probe",
                    "fields": {"target": "Enemy/Weapon", "buddy": "Enemy/Weapon"}}],
    "children": [{"name": "Weapon",
                  "components": [{"type": "Probe", "fields": {"label": "blade"}}]}]
}})";

// Hub is inactive while Spoke says nothing about itself, which separates an object's own flag from
// the one inherited. Boss refers into World and into the template copies, and Echo refers to
// itself. EnemyA and EnemyB come from one template and differ in name and position.
constexpr const char* kArena = R"({"objects": [
  {"name": "World", "tag": "Ground", "layer": "Ground",
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "children": [
     {"name": "Hub", "active": false, "children": [{"name": "Spoke"}]},
     {"template": "Enemy", "name": "EnemyA", "transform": {"position": [5, 0, 0]}},
     {"template": "Enemy", "name": "EnemyB", "transform": {"position": [-5, 0, 0]}}
   ]},
  {"name": "Boss", "components": [{"type": "Probe", "fields": {
     "count": 3, "speed": 2.5, "weight": 0.125, "flag": true, "label": "big",
     "size": [1, 2], "offset": [1, 2, 3], "rect": [1, 2, 3, 4], "turn": [0, 90, 0],
     "tint": "#ff000080", "mood": "Angry", "mask": ["Ground", "UI"], "ease": "OutBack",
     "target": "World/Hub/Spoke", "buddy": "World/EnemyB/Weapon", "spawn": "Enemy",
     "numbers": [1, 2], "waypoints": ["World/EnemyA", "World/EnemyB/Weapon", null],
     "moods": ["Calm", "Angry"]}}]},
  {"name": "Echo", "components": [{"type": "LoudProbe", "enabled": false,
     "fields": {"buddy": "Echo", "count": 9}}]}
]})";

class SceneLoading : public ContentTest {
protected:
    void SetUp() override {
        write("templates/Enemy.json", kEnemyTemplate);
        write("scenes/arena.json", kArena);
    }
};

TEST_F(SceneLoading, BuildsNestedObjectsWithTheirTransformsTagsLayersAndActiveFlags) {
    ASSERT_TRUE(library_->loadScene("scenes/arena.json")) << formatErrors(library_->errors());
    SceneObject* world = find("World");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->tag(), "Ground");
    EXPECT_EQ(world->layer(), Layers::kGround);
    // World has no parent, so its world position is the one written in the file; a distance is
    // used to allow for rounding.
    EXPECT_NEAR(glm::distance(world->transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(world->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(world->transform().localScale(), Vec3(2.0f));

    SceneObject* spoke = find("World/Hub/Spoke");
    ASSERT_NE(spoke, nullptr);
    EXPECT_TRUE(spoke->activeSelf());
    EXPECT_FALSE(spoke->activeInHierarchy()) << "its parent Hub is inactive";
    EXPECT_EQ(find("World/Hub")->children().size(), 1u);
}

// Both copies hold a child called Weapon, so a reference resolved by name alone could land in the
// wrong one. Comparing with the Weapon found under each copy's full path rules that out.
TEST_F(SceneLoading, EachTemplateCopysReferencesPointIntoThatCopy) {
    ASSERT_TRUE(library_->loadScene("scenes/arena.json")) << formatErrors(library_->errors());
    for (const char* copy : {"World/EnemyA", "World/EnemyB"}) {
        SCOPED_TRACE(copy);
        SceneObject* enemy = find(copy);
        SceneObject* weapon = find(std::string(copy) + "/Weapon");
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(weapon, nullptr);
        auto* probe = enemy->getComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->target.get(), weapon);
        EXPECT_EQ(probe->buddy.get(), weapon->getComponent<Probe>());
        EXPECT_EQ(weapon->getComponent<Probe>()->label, "blade");
    }
    EXPECT_NE(find("World/EnemyA/Weapon"), find("World/EnemyB/Weapon"));
    // The copy's position overrides the template's; it is local to World (scaled by 2, turned).
    const Vec3 a = find("World/EnemyA")->transform().position();
    // The local (5, 0, 0) is scaled by 2 to (10, 0, 0), and World's 90 degree turn about y takes
    // it to (0, 0, -10). Adding World's position gives (1, 2, -7).
    EXPECT_NEAR(glm::distance(a, Vec3(1, 2, 3) + Vec3(0, 0, -10)), 0.0f, 1e-3f);
}

// Boss sets fields of many types in one component, so one load covers their conversion from JSON.
TEST_F(SceneLoading, SetsFieldsOfEveryKindBeforeOnCreate) {
    ASSERT_TRUE(library_->loadScene("scenes/arena.json")) << formatErrors(library_->errors());
    auto* boss = find("Boss")->getComponent<Probe>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->count, 3);
    EXPECT_FLOAT_EQ(boss->speed, 2.5f);
    EXPECT_DOUBLE_EQ(boss->weight, 0.125);
    EXPECT_TRUE(boss->flag);
    EXPECT_EQ(boss->label, "big");
    EXPECT_EQ(boss->size, Vec2(1, 2));
    EXPECT_EQ(boss->offset, Vec3(1, 2, 3));
    EXPECT_EQ(boss->rect, Vec4(1, 2, 3, 4));
    // The file gives angles in degrees but the field holds a quaternion, so it is converted back
    // and compared with a tolerance.
    EXPECT_NEAR(eulerFromQuat(boss->turn).y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(boss->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(boss->tint.g, 0.0f);
    // The last pair of digits in #ff000080 is alpha: hexadecimal 80 is 128, so 128 / 255, about
    // 0.502.
    EXPECT_NEAR(boss->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(boss->mood, Mood::Angry);
    // The layer names are combined into one mask with a bit for each layer.
    EXPECT_EQ(boss->mask, (1u << Layers::kGround) | (1u << Layers::kUI));
    EXPECT_EQ(boss->ease, 27);
    EXPECT_EQ(boss->target.get(), find("World/Hub/Spoke"));
    EXPECT_EQ(boss->buddy.get(), find("World/EnemyB/Weapon")->getComponent<Probe>());
    EXPECT_EQ(boss->spawn.name, "Enemy");
    EXPECT_EQ(boss->numbers, (std::vector<int>{1, 2})) << "the list replaces the default";
    ASSERT_EQ(boss->waypoints.size(), 3u);
    EXPECT_EQ(boss->waypoints[0].get(), find("World/EnemyA"));
    EXPECT_EQ(boss->waypoints[1].get(), find("World/EnemyB/Weapon"));
    // A null inside a list keeps its place as an empty reference, so the list still has three
    // entries.
    EXPECT_FALSE(boss->waypoints[2]);
    EXPECT_EQ(boss->moods, (std::vector<Mood>{Mood::Calm, Mood::Angry}));

    // These flags record what the component saw during onCreate. Looking at the references after
    // loading could not show whether they were set in time.
    EXPECT_TRUE(boss->targetSetAtCreate);
    EXPECT_TRUE(boss->buddyCreatedAtCreate) << "every component exists before any onCreate";
    EXPECT_TRUE(find("World/EnemyA")->getComponent<Probe>()->targetSetAtCreate);
}

// Echo is registered as a LoudProbe, but count and buddy are set on it by the names they have in
// Probe. Its buddy path names its own object, so the reference must find the derived component
// there.
TEST_F(SceneLoading, DerivedTypesTakeInheritedFieldsAndSatisfyBaseReferences) {
    ASSERT_TRUE(library_->loadScene("scenes/arena.json")) << formatErrors(library_->errors());
    auto* echo = find("Echo")->getComponent<LoudProbe>();
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->count, 9);
    EXPECT_EQ(echo->buddy.get(), echo);
    EXPECT_FALSE(echo->enabled());
}

// The two faults are of different kinds, a value of the wrong type and a path that leads nowhere.
// Both must be reported from one load, so finding the first cannot end the checking.
TEST_F(SceneLoading, ASceneWithOneBadFieldIsRefusedWholeAndReportsEveryError) {
    write("scenes/bad.json", R"({"objects": [
      {"name": "Fine", "components": [{"type": "Probe", "fields": {"count": 1}}],
       "children": [{"template": "Enemy", "name": "Copy"}]},
      {"name": "Broken", "components": [{"type": "Probe", "fields": {"count": "three"}}]},
      {"name": "AlsoBroken", "components": [{"type": "Probe", "fields": {"target": "Nowhere"}}]}
    ]})");
    // Must exist before the load, since the errors are expected in the log as well as in errors().
    LogCapture log;
    EXPECT_FALSE(library_->loadScene("scenes/bad.json"));
    EXPECT_EQ(engine_.scene().objectCount(), 0u) << "nothing of a refused scene is left";
    // The errors are expected in the order of the objects in the file.
    ASSERT_EQ(library_->errors().size(), 2u) << formatErrors(library_->errors());
    EXPECT_EQ(library_->errors()[0].text(),
              "scenes/bad.json: Broken: Probe.count: wrong type: expected an integer, found a "
              "string");
    EXPECT_EQ(library_->errors()[1].text(),
              "scenes/bad.json: AlsoBroken: Probe.target: broken reference: no object "
              "\"Nowhere\"");
    EXPECT_TRUE(log.contains("Probe.count: wrong type"));
    EXPECT_TRUE(log.contains("Probe.target: broken reference"));
    // A few frames are run because leftovers waiting to be created might only appear once the
    // engine steps.
    engine_.run(3, 0.02);  // nothing half-made runs
    EXPECT_EQ(engine_.scene().objectCount(), 0u);
}

}  // namespace
}  // namespace gl::test
