// The world looks only at what changed since its last step: every way an object's place, layer
// or listeners can change must still reach its bodies.
#include "physics_fixture.h"

namespace gl::test {
namespace {

using Changes = PhysicsTest;

// Height of the first thing a ray straight down at (x, 0) hits, or -1 for nothing.
float topAt(PhysicsWorld& world, float x) {
    const auto hit = world.raycast({x, 10, 0}, {0, -1, 0}, 20.0f);
    return hit ? hit->point.y : -1.0f;
}

TEST_F(Changes, AColliderFollowsItsParentsAndOnlyThemAfterBeingReParented) {
    SceneObject& grand = object("grand", {0, 0, 0});
    SceneObject& first = engine.scene().createObject("first", &grand);
    SceneObject& second = object("second", {0, 0, 0});
    SceneObject& post = engine.scene().createObject("post", &first);
    post.transform().setLocalPosition({0, 1, 0});
    post.addComponent<BoxCollider>();  // 1 m cube, top at 1.5
    steps(1);
    ASSERT_NEAR(topAt(world, 0), 1.5f, 1e-3f);

    grand.transform().setPosition({4, 0, 0});  // a grandparent's move
    EXPECT_NEAR(topAt(world, 4), 1.5f, 1e-3f) << "a query sees it at once";
    steps(1);
    EXPECT_NEAR(topAt(world, 4), 1.5f, 1e-3f);
    EXPECT_NEAR(topAt(world, 0), -1.0f, 1e-3f);

    post.setParent(&second, false);  // local values kept: now at x = 0 again
    steps(1);
    EXPECT_NEAR(topAt(world, 0), 1.5f, 1e-3f);
    grand.transform().setPosition({-4, 0, 0});
    first.transform().setLocalPosition({0, 3, 0});
    steps(1);
    EXPECT_NEAR(topAt(world, 0), 1.5f, 1e-3f) << "its old parents no longer carry it";
    second.transform().setLocalPosition({2, 0, 0});
    steps(1);
    EXPECT_NEAR(topAt(world, 2), 1.5f, 1e-3f) << "its new parent does";
}

TEST_F(Changes, AKinematicBodyUnderAnAnimatedParentLiftsAndKeepsItsContactsAtRest) {
    // A sole under a leg, the leg moved by its local position each step as an animation does,
    // with a ball resting on the sole.
    SceneObject& leg = object("leg", {0, 0, 0});
    SceneObject& sole = engine.scene().createObject("sole", &leg);
    sole.transform().setLocalPosition({0, 0.5f, 0});
    sole.addComponent<BoxCollider>();  // top at 1
    sole.addComponent<Rigidbody>().setKinematic(true);
    Rigidbody& ball = this->ball("ball", {0, 1.5f, 0});
    ContactLog& log = ball.sceneObject().addComponent<ContactLog>();
    steps(100);
    ASSERT_NEAR(ball.transform().position().y, 1.5f, 0.05f);

    for (int i = 1; i <= 50; ++i) {
        leg.transform().setLocalPosition({0, 0.02f * float(i), 0});
        steps(1);
    }
    EXPECT_GT(ball.transform().position().y, 2.45f) << "lifted with the sole";

    // The leg stands still: the sole is left alone, and the ball, settled on it again after
    // the lift threw it up a little, still hears of it every step.
    steps(100);
    log.entries.clear();
    steps(10);
    EXPECT_EQ(log.count("stay:sole"), 10) << ::testing::PrintToString(log.entries);
    EXPECT_EQ(log.count("begin:sole"), 0);
    EXPECT_NEAR(ball.transform().position().y, 2.5f, 0.05f);
}

TEST_F(Changes, AKinematicBodyLeftAloneThenSetFromOutsideIsWhereItWasPut) {
    SceneObject& o = object("block", {0, 0, 0});
    o.addComponent<BoxCollider>();
    o.addComponent<Rigidbody>().setKinematic(true);
    steps(50);
    o.transform().setPosition({3, 0, 0});
    EXPECT_NEAR(topAt(world, 3), 0.5f, 1e-3f);
    steps(1);
    EXPECT_NEAR(topAt(world, 3), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(world, 0), -1.0f, 1e-3f);
}

TEST_F(Changes, AnObjectTakenOutAndPutBackInOneFrameIsStillFollowed) {
    SceneObject& wall = object("wall", {0, 0, 0});
    BoxCollider& box = wall.addComponent<BoxCollider>();
    SceneObject& crate = object("crate", {5, 0, 0});
    crate.addComponent<BoxCollider>();
    Rigidbody& body = crate.addComponent<Rigidbody>();
    body.setKinematic(true);
    steps(1);

    box.setEnabled(false);
    box.setEnabled(true);
    body.setEnabled(false);
    body.setEnabled(true);
    steps(1);
    wall.transform().setPosition({-3, 0, 0});
    crate.transform().setPosition({3, 0, 0});
    steps(1);
    EXPECT_NEAR(topAt(world, -3), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(world, 3), 0.5f, 1e-3f);
    EXPECT_NEAR(topAt(world, 0), -1.0f, 1e-3f);
    EXPECT_NEAR(topAt(world, 5), -1.0f, 1e-3f);
}

TEST_F(Changes, ABodyRestingOnTheGroundFallsThroughOnceItsLayerNoLongerMeetsIt) {
    constexpr int kGhost = 12;
    ground();
    world.setLayersCollide(kGhost, Layers::kGround, false);
    Rigidbody& body = ball("ball", {0, 0.5f, 0});  // no listener of its own
    steps(100);
    ASSERT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    body.sceneObject().setLayer(kGhost);
    steps(50);
    EXPECT_LT(body.transform().position().y, -1.0f) << "no points found before hold it up";
}

TEST_F(Changes, AListenerAddedToABodyAtRestHearsItsContacts) {
    ground();
    Rigidbody& body = ball("ball", {0, 0.5f, 0});
    steps(200);
    ContactLog& log = body.sceneObject().addComponent<ContactLog>();
    steps(3);
    EXPECT_EQ(log.count("begin:Ground"), 1);
    EXPECT_EQ(log.count("stay:Ground"), 2);
}

}  // namespace
}  // namespace gl::test
