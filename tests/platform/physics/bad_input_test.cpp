/*
 * Passes NaN, infinite, negative, oversized and zero-length values to the physics calls and checks
 * that each is refused with a log line and leaves the objects as they were. The simulation is then
 * stepped to show it still gives finite positions. Separate tests cover a refused mesh
 * replacement, which must keep the earlier mesh colliding, and physics components in an engine
 * that has no physics world.
 */
#include "physics_fixture.h"
#include "platform/core/log.h"

#include <functional>
#include <limits>

namespace gl::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using BadInput = PhysicsTest;

TEST_F(BadInput, RefusedWithALogLineNamingTheCallAndNothingChanges) {
    ground();
    Rigidbody& body = ball("ball", {0, 0.5f, 0});
    BoxCollider& box = ground();
    steps(5);
    const Vec3 velocityBefore = body.velocity();

    struct Case {
        // Text the log must contain, so the message names the call that was refused.
        const char* call;
        std::function<void()> run;
    };
    // The lambdas hold references to the body, box and world above, and all act on the same
    // objects, so one bad value that got through would show in the checks after the loop.
    const std::vector<Case> cases{
        {"Rigidbody::setVelocity",
         [&] {
             body.setVelocity({kNaN, 0, 0});
         }},
        {"Rigidbody::setAngularVelocity",
         [&] {
             body.setAngularVelocity({0, kInf, 0});
         }},
        {"Rigidbody::addForce",
         [&] {
             body.addForce({0, 0, kInf}, ForceMode::Impulse);
         }},
        {"Rigidbody::setMass", [&] { body.setMass(-1.0f); }},
        // Finite but past what Bullet's bounds and inertia survive.
        {"Rigidbody::setMass", [&] { body.setMass(3e38f); }},
        {"BoxCollider::setSize",
         [&] {
             // 3e38 is just under the largest float, about 3.4e38, so it passes a finite check,
             // yet squaring it overflows to infinity. A size limit is needed as well.
             box.setSize({1, 3e38f, 1});
         }},
        {"Rigidbody::setDrag", [&] { body.setDrag(kNaN); }},
        {"BoxCollider::setSize",
         [&] {
             box.setSize({1, kNaN, 1});
         }},
        {"Collider::setCenter",
         [&] {
             box.setCenter({kInf, 0, 0});
         }},
        {"PhysicsWorld::setGravity",
         [&] {
             world.setGravity({0, kNaN, 0});
         }},
        {"PhysicsWorld::raycast",
         [&] {
             EXPECT_FALSE(world.raycast({kNaN, 0, 0}, {0, -1, 0}, 5));
         }},
        {"PhysicsWorld::raycast",
         [&] {
             // A zero direction is finite but has no length to normalise, so it must be refused
             // too.
             EXPECT_FALSE(world.raycast({0, 5, 0}, {0, 0, 0}, 5));
         }},
        {"PhysicsWorld::raycast",
         [&] {
             EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, kNaN));
         }},
        {"PhysicsWorld::sphereSweepAll",
         [&] {
             EXPECT_TRUE(world.sphereSweepAll({0, 0, 0}, 1, {0, kInf, 0}, 5).empty());
         }},
        {"PhysicsWorld::sphereSweepAll",
         [&] {
             EXPECT_TRUE(world.sphereSweepAll({0, 0, 0}, 1, {0, 1, 0}, -2).empty());
         }},
        {"PhysicsWorld::overlapSphere",
         [&] {
             EXPECT_TRUE(world.overlapSphere({0, 0, 0}, kNaN).empty());
         }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, because several cases share a call name and an earlier line
        // would otherwise satisfy a later check.
        LogCapture log;
        c.run();
        EXPECT_TRUE(log.contains(c.call)) << c.call;
        EXPECT_TRUE(log.contains("refused")) << c.call;
    }
    // Exact equality is fair here: no step has run since the velocity was read, so gravity and
    // contacts cannot have changed it.
    EXPECT_EQ(body.velocity(), velocityBefore);
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(box.size(), Vec3(20, 1, 20));
    EXPECT_EQ(box.center(), Vec3(0.0f));
    EXPECT_EQ(world.gravity(), Vec3(0, -9.81f, 0));
    {
        LogCapture log;
        SphereCollider& sphere = *body.sceneObject().getComponent<SphereCollider>();
        const float radius = sphere.radius();
        sphere.setRadius(3e38f);
        EXPECT_EQ(sphere.radius(), radius);
        EXPECT_TRUE(log.contains("SphereCollider::setRadius refused"));
        CapsuleCollider& capsule = object("capsule", {5, 3, 0}).addComponent<CapsuleCollider>();
        capsule.setRadius(3e38f);
        capsule.setHeight(3e38f);
        EXPECT_TRUE(log.contains("CapsuleCollider::setRadius refused"));
        EXPECT_TRUE(log.contains("CapsuleCollider::setHeight refused"));
        // The capsule's starting radius is not recorded, so this only checks that the huge value
        // was not stored.
        EXPECT_TRUE(isFinite(capsule.radius()) && capsule.radius() < 1e4f);
    }
    // Stepping again would expose a bad value that had reached the simulation; the ball must still
    // rest at its starting height of 0.5.
    steps(5);
    EXPECT_TRUE(isFinite(body.transform().position()));
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
}

TEST_F(BadInput, AMeshWithBadIndicesOrVerticesIsRefusedAndTheOldOneKept) {
    MeshCollider& mesh = object("mesh", {0, 0, 0}).addComponent<MeshCollider>();
    // A valid mesh has to be in place first, or there would be no old one to keep.
    ASSERT_TRUE(mesh.setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}));
    LogCapture log;
    // Three vertices allow indices 0 to 2, so 3 is out of range. The next two calls give an
    // incomplete triangle and a NaN vertex.
    EXPECT_FALSE(mesh.setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 3}));
    EXPECT_FALSE(mesh.setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1}));
    EXPECT_FALSE(mesh.setMesh({{0, 0, 0}, {0, kNaN, 1}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("MeshCollider::setMesh refused"));
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2}));
    // At x = z = 0.2 the sum is 0.4, under 1, so the ray falls inside the triangle and meets it
    // one unit down.
    EXPECT_TRUE(world.raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 5)) << "the old mesh still collides";
}

TEST_F(BadInput, ACollidersWithoutAPhysicsWorldSaysSoAndDoesNotCrash) {
    // A separate engine, with no physics system added, instead of the fixture's own.
    Engine bare;
    LogCapture log;
    SceneObject& o = bare.scene().createObject("lonely");
    o.addComponent<BoxCollider>();
    o.addComponent<Rigidbody>().setVelocity({1, 0, 0});
    // A few frames are run so that the components also get updated without a world, not just
    // created.
    bare.run(3, kStep);
    EXPECT_TRUE(log.contains("no PhysicsWorld"));
}

}  // namespace
}  // namespace gl::test
