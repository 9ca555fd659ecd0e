#include "physics_fixture.h"

namespace gl::test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, BeginOnceThenStayOnEveryStepOnBothObjects) {
    ContactLog& groundLog = ground().sceneObject().addComponent<ContactLog>();
    Rigidbody& body = ball("ball", {0, 0.7f, 0});
    ContactLog& ballLog = body.sceneObject().addComponent<ContactLog>();
    for (int i = 0; i < 30 && ballLog.entries.empty(); ++i) steps(1);
    ASSERT_EQ(ballLog.entries, std::vector<std::string>{"begin:Ground"});
    EXPECT_EQ(groundLog.entries, std::vector<std::string>{"begin:ball"});
    EXPECT_NEAR(ballLog.lastNormal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(groundLog.lastNormal.y, -1.0f, 1e-3f);

    steps(10);
    EXPECT_EQ(ballLog.count("begin:Ground"), 1);
    EXPECT_EQ(ballLog.count("stay:Ground"), 10);
    EXPECT_EQ(groundLog.count("stay:ball"), 10);

    steps(150);  // long enough for the ball to fall asleep: the contact still lasts
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(ballLog.count("stay:Ground"), 160);
}

TEST_F(Contacts, AKinematicBodyTouchingAStaticColliderReportsContact) {
    // A human run by its agent is kinematic, and it must still feel the foot it runs into.
    SceneObject& foot = object("foot", {0, 0, 0});
    foot.addComponent<BoxCollider>();
    Rigidbody& human = ball("human", {-3, 0, 0});
    human.setDrivenByAgent(true);
    ContactLog& log = human.sceneObject().addComponent<ContactLog>();
    for (int i = 0; i < 30; ++i) {
        human.transform().translate({0.1f, 0, 0});
        steps(1);
    }
    EXPECT_EQ(log.count("begin:foot"), 1);
}

TEST_F(Contacts, TriggerEntryIsReportedToBothAndDoesNotStopTheBody) {
    SceneObject& zone = object("zone", {0, 2, 0});
    BoxCollider& box = zone.addComponent<BoxCollider>();
    box.setSize({4, 1, 4});
    box.setTrigger(true);
    ContactLog& zoneLog = zone.addComponent<ContactLog>();
    Rigidbody& body = ball("ball", {0, 4, 0}, 0.2f);
    ContactLog& ballLog = body.sceneObject().addComponent<ContactLog>();
    steps(60);
    EXPECT_EQ(ballLog.entries, std::vector<std::string>{"enter:zone"});
    EXPECT_EQ(zoneLog.entries, std::vector<std::string>{"enter:ball"});
    EXPECT_LT(body.transform().position().y, 0.0f) << "fell straight through";
}

TEST_F(Contacts, ATriggerCarriedByItsTransformFindsWhatItIsMovedOnto) {
    // A trigger without a body rests in the broad phase; moving its transform must move its
    // bounds too, or it would never meet what stands at its new place.
    SceneObject& zone = object("zone", {0, 0, 0});
    BoxCollider& box = zone.addComponent<BoxCollider>();
    box.setTrigger(true);
    ContactLog& zoneLog = zone.addComponent<ContactLog>();
    Rigidbody& human = ball("human", {6, 0, 0});
    human.setDrivenByAgent(true);  // stands still, awake
    steps(30);
    ASSERT_TRUE(zoneLog.entries.empty());
    zone.transform().setPosition({6, 0, 0});
    steps(2);
    EXPECT_EQ(zoneLog.count("enter:human"), 1);
}

TEST_F(Contacts, SwitchedOffBetweenTwoCollidersThenBackOn) {
    ground();
    SceneObject& platform = object("platform", {0, 2, 0});
    BoxCollider& shelf = platform.addComponent<BoxCollider>();
    Rigidbody& body = ball("ball", {0, 3, 0});
    ContactLog& log = body.sceneObject().addComponent<ContactLog>();
    Collider& ballCollider = *body.sceneObject().getComponent<SphereCollider>();
    steps(60);
    ASSERT_EQ(log.count("begin:platform"), 1);
    ASSERT_NEAR(body.transform().position().y, 3.0f, 0.05f) << "resting on the platform";

    world.ignoreContacts(ballCollider, shelf);
    EXPECT_TRUE(world.contactsIgnored(shelf, ballCollider));
    log.entries.clear();
    steps(80);
    EXPECT_EQ(log.count("stay:platform") + log.count("begin:platform"), 0);
    EXPECT_EQ(log.count("begin:Ground"), 1) << "fell through the platform";
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);

    world.ignoreContacts(ballCollider, shelf, false);
    body.transform().setPosition({0, 3.5f, 0});
    log.entries.clear();
    steps(60);
    EXPECT_EQ(log.count("begin:platform"), 1);
    EXPECT_NEAR(body.transform().position().y, 3.0f, 0.05f) << "stands on it again";
}

TEST_F(Contacts, LayersThatDoNotCollideMeetAgainWhenSwitchedBackOnOrMoved) {
    // Two balls come to rest inside each other while their layers do not collide; switching
    // the pair back on, or moving one to a layer that collides, must find them touching even
    // though neither moves any more.
    constexpr int kLow = 10, kHigh = 11;
    ground();
    world.setLayersCollide(kLow, kHigh, false);
    world.setLayersCollide(kHigh, kHigh, false);
    Rigidbody& low = ball("low", {0, 0.5f, 0});
    low.sceneObject().setLayer(kLow);
    Rigidbody& high = ball("high", {0, 3, 0});
    high.sceneObject().setLayer(kHigh);
    ContactLog& log = low.sceneObject().addComponent<ContactLog>();
    steps(200);
    ASSERT_EQ(log.count("begin:high"), 0);
    ASSERT_NEAR(high.transform().position().y, 0.5f, 0.05f) << "fell through onto the ground";

    world.setLayersCollide(kLow, kHigh, true);
    steps(1);
    EXPECT_EQ(log.count("begin:high"), 1);

    world.setLayersCollide(kLow, kHigh, false);
    high.transform().setPosition(low.transform().position());
    steps(200);
    log.entries.clear();
    high.sceneObject().setLayer(kLow);
    steps(1);
    EXPECT_EQ(log.count("begin:high"), 1) << "its new layer collides with the other's";
}

TEST_F(Contacts, BodiesFarOutsideTheUsualWorldStillCollide) {
    // The broad phase is tuned for a bounded world; beyond it things must still meet.
    ground().transform().setPosition({25000, -0.5f, -25000});
    Rigidbody& body = ball("ball", {25000, 2, -25000});
    ContactLog& log = body.sceneObject().addComponent<ContactLog>();
    steps(100);
    EXPECT_EQ(log.count("begin:Ground"), 1);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f) << "resting on the far ground";
}

// Hides whatever touches it, at once, from inside the callback.
class Hider : public Component {
public:
    void onContactBegin(const Contact& c) override { c.otherObject().setActive(false); }
};

TEST_F(Contacts, ACallbackThatHidesTheOtherObjectStopsItsSideOfTheContact) {
    // Whichever side hears the contact first hides the other; from then on neither the hidden
    // side nor the rest of the first side's components hear of that contact.
    SceneObject& floor = ground().sceneObject();
    floor.addComponent<Hider>();
    ContactLog& floorLog = floor.addComponent<ContactLog>();
    Rigidbody& body = ball("ball", {0, 0.6f, 0});
    body.sceneObject().addComponent<Hider>();
    ContactLog& ballLog = body.sceneObject().addComponent<ContactLog>();
    steps(20);
    EXPECT_TRUE(floorLog.entries.empty());
    EXPECT_TRUE(ballLog.entries.empty());
    EXPECT_NE(floor.activeInHierarchy(), body.sceneObject().activeInHierarchy());
}

TEST_F(Contacts, ObjectsDestroyedInACallbackLeaveTheWorldAtTheEndOfTheFrame) {
    struct Destroyer : Component {
        void onContactBegin(const Contact& c) override { scene().destroy(c.otherObject()); }
        Scene& scene() { return sceneObject().scene(); }
    };
    ground().sceneObject().addComponent<Destroyer>();
    Ref<SceneObject> a(ball("a", {0, 0.6f, 0}).sceneObject());
    Ref<SceneObject> b(ball("b", {3, 0.6f, 0}).sceneObject());
    steps(20);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(world.overlapSphere({0, 0.5f, 0}, 0.4f).empty());
    EXPECT_TRUE(world.overlapSphere({3, 0.5f, 0}, 0.4f).empty());
}

TEST_F(Contacts, AnAgentOnItsGroundHoldsTheContactFoundOnceUntilPhysicsTakesItBack) {
    world.setAgentGroundLayers(1u << Layers::kGround);
    ground();
    Rigidbody& human = ball("human", {0, 0, 0});
    // Standing on its feet: the shape above the object's origin, as a human's is.
    human.sceneObject().getComponent<SphereCollider>()->setCenter({0, 0.5f, 0});
    human.setDrivenByAgent(true);
    ContactLog& log = human.sceneObject().addComponent<ContactLog>();
    steps(1);
    ASSERT_EQ(log.entries, std::vector<std::string>{"begin:Ground"});
    for (int i = 0; i < 20; ++i) {  // walking over the ground: no narrow phase, no stays
        human.transform().translate({0.1f, 0, 0});
        steps(1);
    }
    EXPECT_EQ(log.entries.size(), 1u);

    // Let go on the ground (a leap starts there): the contact goes on, it does not begin again.
    human.setDrivenByAgent(false);
    steps(1);
    EXPECT_EQ(log.entries.back(), "stay:Ground");
    EXPECT_EQ(log.count("begin:Ground"), 1);
    // Off the ground and back down: a new contact.
    human.transform().setPosition({2, 1.5f, 0});
    for (int i = 0; i < 60 && log.count("begin:Ground") < 2; ++i) steps(1);
    EXPECT_EQ(log.count("begin:Ground"), 2);
}

TEST_F(Contacts, AnAgentKeepsEveryStepContactsWithAnythingButItsUnmovingGround) {
    world.setAgentGroundLayers(1u << Layers::kGround);
    struct Case {
        const char* what;
        int groundLayer;
        bool groundMoves;
    };
    float x = 0.0f;  // each case on its own stretch of the world
    for (const Case& c : {Case{"ground on another layer", Layers::kDefault, false},
                          Case{"ground that moves", Layers::kGround, true}}) {
        SCOPED_TRACE(c.what);
        x += 100.0f;
        BoxCollider& floor = ground(c.groundLayer);
        floor.transform().setPosition({x, -0.5f, 0});
        Rigidbody& human = ball("human", {x, 0.5f, 0});
        human.setDrivenByAgent(true);
        ContactLog& log = human.sceneObject().addComponent<ContactLog>();
        for (int i = 0; i < 10; ++i) {
            if (c.groundMoves) floor.transform().translate({0.01f, 0, 0});
            human.transform().translate({0.01f, 0, 0});
            steps(1);
        }
        EXPECT_EQ(log.count("begin:Ground"), 1);
        EXPECT_EQ(log.count("stay:Ground"), 9);
    }
}

}  // namespace
}  // namespace gl::test
