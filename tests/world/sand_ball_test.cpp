// The catapult's sand ball on its own: its flight under its own gravity and what its landing
// costs, with real Bullet.
#include "hazards_fixture.h"
#include "platform/physics/primitive_colliders.h"
#include "world/leap_arc.h"

#include <cmath>
#include <string>

namespace game::test {
namespace {

class SandBallTest : public HazardsTest {
protected:
    SandBallTest() {
        ground();
        registry({-20, 0, -20}, {20, 0, -20});
    }

    // A copy of the ball template at `at`, at rest.
    SandBall& ball(const std::string& name, const gl::Vec3& at) {
        gl::SceneObject* copy = library.instantiate(name, at, gl::Quat(1, 0, 0, 0));
        EXPECT_NE(copy, nullptr);
        return *copy->getComponent<SandBall>();
    }

    // Throws `thrown` at `target` at the catapult's angle, from a launcher where the ball is.
    void throwAt(SandBall& thrown, const gl::Vec3& target) {
        gl::SceneObject& launcher = engine.scene().createObject("Launcher");
        launcher.transform().setPosition(thrown.transform().position());
        launcher.addComponent<LeapArc>().Leap(target, 50.0f, thrown.rb);
    }
};

TEST_F(SandBallTest, ABallOfAnyMassComesDownWhereTheArcAims) {
    // Aimed where the ball's centre is when it rests on the ground, so the flight alone decides.
    const gl::Vec3 aim(6, kBallRadius, 4);
    gl::Vec3 landedAtMassOne(NAN);
    for (const float mass : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "mass " << mass);
        const std::string name = gl::concat("Ball", mass);
        writeBall(name, mass);
        SandBall& b = ball(name, {0, 2, 0});
        ASSERT_FLOAT_EQ(b.rb->mass(), mass);
        throwAt(b, aim);
        const gl::Vec3 landed = landingOf(b);
        EXPECT_NEAR(landed.x, aim.x, 0.2f);
        EXPECT_NEAR(landed.z, aim.z, 0.2f);
        if (mass == 1.0f) landedAtMassOne = landed;
        EXPECT_NEAR(glm::distance(landed, landedAtMassOne), 0.0f, 0.05f);
    }
}

TEST_F(SandBallTest, WithoutItsOwnGravityItFliesStraightOn) {
    SandBall& b = ball("SandBall", {0, 3, 0});
    b.useGravity = false;
    b.rb->setVelocity({0, 0, 2});
    run(1.0);
    EXPECT_NEAR(b.transform().position().y, 3.0f, 1e-3f) << "the engine's gravity is off too";
    EXPECT_NEAR(b.transform().position().z, 2.0f, 0.05f);
}

struct Surface {
    std::string tag;
    bool costs;
};

TEST_F(SandBallTest, WhatItLandsOnDecidesTheCostAndAnyFirstContactEndsIt) {
    const Surface cases[] = {
        {"Ground", true},  // beside the legs: a miss still hurts
        {"FeetKill", true}, {"FeetJumpTrigger", true}, {"FeetTop", true}, {"Untagged", false},
    };
    float x = -20;
    for (const Surface& c : cases) {
        SCOPED_TRACE(c.tag);
        x += 8;
        part("Surface", c.tag, {x, 2, 0}, {2, 0.5f, 2});
        const float health = player->currentHealth;
        SandBall& b = ball("SandBall", {x, 3, 0});
        const gl::Ref<gl::SceneObject> object(b.sceneObject());
        const int dust = rootsNamed("Dust");
        const gl::Vec3 landed = landingOf(b);
        ASSERT_TRUE(b.hasHit);
        run(0.5);  // lying on the surface

        EXPECT_FLOAT_EQ(player->currentHealth, health - (c.costs ? kBallDamage : 0.0f));
        EXPECT_EQ(b.anim->getBool("IsDestroyed"), c.costs);
        EXPECT_TRUE(b.rb->isKinematic());
        EXPECT_FALSE(b.myCollider->enabled());
        EXPECT_EQ(b.transform().position(), landed) << "it stops where it landed";
        EXPECT_EQ(rootsNamed("Dust") - dust, 1);
        const gl::SceneObject* effect = nullptr;
        for (const gl::SceneObject* root : engine.scene().roots())
            if (root->name() == "Dust") effect = root;
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(glm::distance(effect->transform().position(), landed), 0.0f, 1e-4f);

        run(kBallLife - 0.5 - 0.1);
        EXPECT_TRUE(object) << "still lying just before timeToDestroy";
        run(0.2);
        EXPECT_FALSE(object) << "removed timeToDestroy seconds after landing";
    }
}

TEST_F(SandBallTest, ABallMissingItsPartsOrWithABadDelayIsLoggedAndStillGoes) {
    gl::LogCapture log;
    gl::Scene& scene = engine.scene();
    scene.beginBatch();
    gl::SceneObject& bare = scene.createObject("BareBall");
    bare.transform().setPosition({0, 0.5f, 0});
    bare.addComponent<gl::BoxCollider>();  // a box, not the sphere a ball needs, and no body
    SandBall& b = bare.addComponent<SandBall>();
    b.damage = 5;
    b.timeToDestroy = NAN;
    scene.endBatch();
    const gl::Ref<gl::SceneObject> object(bare);
    EXPECT_TRUE(log.contains("no Rigidbody"));
    EXPECT_TRUE(log.contains("no SphereCollider"));

    part("Sole", "FeetKill", {0, 0.8f, 0});  // overlapping the box
    run(0.1);
    EXPECT_TRUE(b.hasHit);
    EXPECT_FLOAT_EQ(player->currentHealth, player->totalHealth - 5);
    EXPECT_TRUE(log.contains("timeToDestroy nan"));
    EXPECT_TRUE(log.contains("destructionParticles is not set"));
    EXPECT_FALSE(object) << "a delay that is not a number removes it at once";
}

}  // namespace
}  // namespace game::test
