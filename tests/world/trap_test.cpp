// The trap in a real engine: sprung by the left leg's approach, and what each touch of a foot
// part costs and which leg it flashes.
#include "world/trap.h"
#include "hazards_fixture.h"
#include "legs/shader_property_interface.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

constexpr float kRange = 3.0f;
constexpr float kDamage = 7.0f;

class TrapTest : public HazardsTest {
protected:
    TrapTest() {
        ground();
        registry({-30, 0, -30}, {30, 0, -30});
        legs->flashDurationDamage = 0.2f;
        // The leg models' materials, each with the flash colour the damage turns red.
        auto& shaders = player->sceneObject().addComponent<ShaderPropertyInterface>();
        for (const gl::MaterialPtr& m : {leftMaterial, rightMaterial})
            shaders.shadersAndProperties.push_back(
                {"", {{"highlight", "_Next"}, {"flash", "_Flash"}}, m});
        legs->shaderInterface = &shaders;
    }

    // A hidden trap at `at`: a 2 x 0.5 x 2 box on the ground with its visible part inactive.
    Trap& trap(const gl::Vec3& at) {
        gl::Scene& scene = engine.scene();
        scene.beginBatch();
        gl::SceneObject& t = scene.createObject("Trap");
        t.transform().setPosition(at);
        t.addComponent<gl::BoxCollider>().setSize({2, 0.5f, 2});
        gl::SceneObject& spikes = scene.createObject("Spikes", &t);
        spikes.setActive(false);
        Trap& script = t.addComponent<Trap>();
        script.activateRange = kRange;
        script.damageAmount = kDamage;
        script.trapObj = &spikes;
        scene.endBatch();
        return script;
    }

    void legsAt(const gl::Vec3& left, const gl::Vec3& right) {
        legs->leftLeg->transform().setPosition(left);
        legs->rightLeg->transform().setPosition(right);
    }

    bool flashing(bool right) const {
        const gl::MaterialPtr& m = right ? rightMaterial : leftMaterial;
        return m->getColor("_Flash", gl::Color::clear()) == gl::Color::red();
    }

    gl::MaterialPtr leftMaterial = gl::makeMaterial();
    gl::MaterialPtr rightMaterial = gl::makeMaterial();
};

struct Approach {
    const char* name;
    gl::Vec3 left;   // from the trap
    gl::Vec3 right;  // from the trap
    bool springs;
};

TEST_F(TrapTest, OnlyTheLeftLegSpringsItAndItStaysSprung) {
    const Approach cases[] = {
        {"left near", {2, 0, 0}, {20, 0, 0}, true},
        {"right near, left far", {20, 0, 0}, {1, 0, 0}, false},
        {"left at the range", {kRange, 0, 0}, {20, 0, 0}, false},
    };
    float x = -25;
    for (const Approach& c : cases) {
        SCOPED_TRACE(c.name);
        const gl::Vec3 at(x += 10, 0.25f, 0);
        Trap& t = trap(at);
        legsAt(at + c.left, at + c.right);
        run(0.1);
        EXPECT_EQ(t.isActive, c.springs);
        EXPECT_EQ(t.trapObj->activeSelf(), c.springs);
        legsAt(at + gl::Vec3(20, 0, 0), at + gl::Vec3(20, 0, 0));  // the legs walk on
        run(0.1);
        EXPECT_EQ(t.trapObj->activeSelf(), c.springs);
    }
}

struct Touch {
    const char* name;
    gl::Vec3 left;  // from the trap; the left leg springs the trap unless it is out of range
    gl::Vec3 right;
    std::vector<std::string> parts;  // tags of the parts touching in one frame
    int hits;                        // damages taken
    bool flashesRight;
};

TEST_F(TrapTest, EachFootPartTouchingASprungTrapCostsAndFlashesTheNearerLeg) {
    const Touch cases[] = {
        {"the sole, left nearer", {1, 0, 0}, {2, 0, 0}, {"FeetKill"}, 1, false},
        {"the top, right nearer", {2, 0, 0}, {0, 0, 1}, {"FeetTop"}, 1, true},
        {"the jump collider, both as near", {0, 0, 2}, {0, 0, -2}, {"FeetJumpTrigger"}, 1, false},
        {"both feet in one frame", {1, 0, 0}, {-2, 0, 0}, {"FeetKill", "FeetKill"}, 2, false},
        {"not a foot", {1, 0, 0}, {2, 0, 0}, {"Untagged"}, 0, false},
        {"a foot on the hidden trap", {10, 0, 0}, {0, 0, 1}, {"FeetKill"}, 0, false},
    };
    float x = -25;
    for (const Touch& c : cases) {
        SCOPED_TRACE(c.name);
        const gl::Vec3 at(x += 8, 0.25f, 0);
        trap(at);
        legsAt(at + c.left, at + c.right);
        run(0.1);  // sprung (or not) before any foot touches
        const float health = player->currentHealth;
        std::vector<gl::SceneObject*> touching;
        float dx = -0.5f;
        for (const std::string& tag : c.parts)
            touching.push_back(&part("Part", tag, at + gl::Vec3(dx += 0.5f, 0.6f, 0)));
        engine.step(kFrame);

        EXPECT_FLOAT_EQ(player->currentHealth, health - float(c.hits) * kDamage);
        EXPECT_EQ(flashing(true), c.hits > 0 && c.flashesRight);
        EXPECT_EQ(flashing(false), c.hits > 0 && !c.flashesRight);
        run(0.5);
        EXPECT_FLOAT_EQ(player->currentHealth, health - float(c.hits) * kDamage)
            << "resting on the trap costs nothing more";
        for (gl::SceneObject* p : touching) engine.scene().destroy(*p);
        run(0.3);  // the flashes end
    }
}

TEST_F(TrapTest, EveryNewTouchCostsAgain) {
    const gl::Vec3 at(0, 0.25f, 0);
    trap(at);
    legsAt(at + gl::Vec3(1, 0, 0), at + gl::Vec3(5, 0, 0));
    run(0.1);
    gl::SceneObject& sole = part("Sole", "FeetKill", at + gl::Vec3(0, 5, 0));
    for (int touch = 1; touch <= 3; ++touch) {
        sole.transform().setPosition(at + gl::Vec3(0, 0.6f, 0));
        run(0.1);
        EXPECT_FLOAT_EQ(player->currentHealth, player->totalHealth - float(touch) * kDamage);
        sole.transform().setPosition(at + gl::Vec3(0, 5, 0));
        run(0.1);
    }
}

}  // namespace
}  // namespace game::test
