/*
 * Drives rigid bodies through a real engine and physics world and compares their motion with
 * closed-form mechanics. A test builds its objects through the fixture, advances time with
 * steps(), where one step is 0.02 s, and reads the result back from the body or with a ray into
 * the world. The ground exists only in tests that call ground(); elsewhere a falling body meets
 * nothing. The launchVelocity tests check the calculation alone, and a later test gives its result
 * to a body and follows it to the landing.
 */
#include "physics_fixture.h"
#include "platform/physics/launch_velocity.h"

namespace gl::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, FallUnderGravityAndComeToRestOnTheGround) {
    ground();
    Rigidbody& body = ball("ball", {0, 5, 0});
    steps(25);  // 0.5 s of free fall
    // The closed form gives 5 - 1.226 = 3.774. Summing velocity in 0.02 s steps can differ from it
    // by about 9.81 * 0.02 * 0.5 / 2 = 0.05, hence the wide tolerance.
    EXPECT_NEAR(body.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.1f);

    steps(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f) << "rests on top of the slab";
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
}

TEST_F(Bodies, EachStepIsExactlyTheFixedStepTheGameSets) {
    Rigidbody& body = ball("ball", {0, 50, 0});
    engine.time().setFixedDeltaTime(0.01f);
    // The frame is as long as the fixed step, so exactly one physics step runs and adds 9.81 *
    // 0.01 = 0.0981 m/s. The second frame adds 9.81 * 0.05 = 0.4905, which shows that a changed
    // step length takes effect at once.
    engine.step(0.01);
    EXPECT_NEAR(body.velocity().y, -0.0981f, 1e-4f);
    engine.time().setFixedDeltaTime(0.05f);
    engine.step(0.05);
    EXPECT_NEAR(body.velocity().y, -0.0981f - 0.4905f, 1e-4f);
}

TEST_F(Bodies, GravityOffOrKinematicBodiesStayPut) {
    Rigidbody& floating = ball("floating", {0, 5, 0});
    floating.setUseGravity(false);
    Rigidbody& kinematic = ball("kinematic", {3, 5, 0});
    kinematic.setKinematic(true);
    steps(50);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 5.0f);

    kinematic.setKinematic(false);
    // Ten steps are 0.2 s, a drop of about 0.2 m from rest, so 4.9 is passed with room to spare.
    steps(10);
    EXPECT_LT(kinematic.transform().position().y, 4.9f) << "dynamic again, it falls";
}

// The sand ball's way of falling: its own continuous force instead of the world's gravity.
class OwnGravity : public Component {
public:
    void fixedUpdate() override {
        Rigidbody* rb = sceneObject().getComponent<Rigidbody>();
        // Scaling by the mass makes the acceleration 9.81 whatever the body weighs. The force has
        // to be added again in each fixed step to act continuously.
        rb->addForce(Vec3(0, -9.81f, 0) * rb->mass());
    }
};

TEST_F(Bodies, ContinuousForceEachStepMatchesGravity) {
    Rigidbody& reference = ball("reference", {0, 20, 0});
    Rigidbody& forced = ball("forced", {5, 20, 0});
    // A mass other than the reference's would expose a force that is not divided by mass: 29.43 N
    // on 3 kg is again 9.81 m/s². The 5 m gap keeps the two balls from touching.
    forced.setMass(3.0f);
    forced.setUseGravity(false);
    forced.sceneObject().addComponent<OwnGravity>();
    steps(40);
    EXPECT_NEAR(forced.transform().position().y, reference.transform().position().y, 1e-3f);
    EXPECT_NEAR(forced.velocity().y, reference.velocity().y, 1e-3f);
}

TEST_F(Bodies, ImpulseChangesVelocityByImpulseOverMass) {
    Rigidbody& body = ball("ball", {0, 5, 0});
    body.setUseGravity(false);
    body.setMass(2.0f);
    body.addForce({4, 0, 0}, ForceMode::Impulse);
    // Read before any step runs: an impulse changes the velocity immediately, here by 4 / 2 = 2
    // m/s. The 50 steps that follow are one second of coasting, so x ends near 2.
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    steps(50);
    EXPECT_NEAR(body.transform().position().x, 2.0f, 0.01f);
}

// A human-sized capsule shoved sideways: friction at its feet tips it over unless its rotation
// is locked.
float uprightnessAfterShove(Engine& engine, bool locked) {
    SceneObject& human = engine.scene().createObject(locked ? "locked" : "free");
    // Half the capsule's height of 1.8, so its feet start on the slab's top at y = 0. The caller
    // must have made the ground already.
    human.transform().setPosition({0, 0.9f, 0});
    CapsuleCollider& capsule = human.addComponent<CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    Rigidbody& body = human.addComponent<Rigidbody>();
    body.setMass(70.0f);
    body.setFreezeRotation(locked);
    // Lets the capsule settle on the slab first, so that the shove acts on a body already in
    // contact.
    engine.run(10, kStep);
    body.setVelocity({6, 0, 0});
    engine.run(100, kStep);
    // The cosine of the tilt: 1 is upright and 0 is lying flat. The limits used below are about
    // 0.8 degrees for 0.9999 and 26 degrees for 0.9.
    return glm::dot(human.transform().up(), Vec3(0, 1, 0));
}

TEST_F(Bodies, RotationLocksKeepAHumanUprightWhenPushed) {
    ground();
    EXPECT_GT(uprightnessAfterShove(engine, true), 0.9999f);
}

TEST_F(Bodies, WithoutRotationLocksTheSameShoveTopplesIt) {
    ground();
    EXPECT_LT(uprightnessAfterShove(engine, false), 0.9f);
}

TEST_F(Bodies, DrivenByAgentFollowsTheTransformThenFallsFromRest) {
    ground();
    Rigidbody& body = ball("human", {0, 3, 0});
    // Set before the agent takes over, so this velocity must be forgotten: it neither moves the
    // body while driven nor comes back on release.
    body.setVelocity({0, 5, 0});
    body.setDrivenByAgent(true);
    steps(20);
    EXPECT_FLOAT_EQ(body.transform().position().y, 3.0f) << "no gravity while driven";
    body.transform().setPosition({2, 3, 1});  // the agent moves it
    steps(1);
    EXPECT_EQ(body.transform().position(), Vec3(2, 3, 1));

    body.setDrivenByAgent(false);
    EXPECT_EQ(body.velocity(), Vec3(0.0f)) << "released from rest";
    steps(1);
    EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-4f);
    EXPECT_LT(body.velocity().y, 0.0f) << "falls under gravity again";
    steps(100);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, AVelocitySetWhileDrivenIsTheLaunchVelocityOnRelease) {
    Rigidbody& body = ball("human", {0, 3, 0});
    body.setDrivenByAgent(true);
    steps(2);
    // The order matters: set after setDrivenByAgent(true), the velocity survives the release,
    // unlike one set before it.
    body.setVelocity({1, 4, 0});
    body.setDrivenByAgent(false);
    EXPECT_EQ(body.velocity(), Vec3(1, 4, 0));
}

TEST(LaunchVelocity, FortyFiveDegreesOnTheFlatHeadsForTheTarget) {
    const Vec3 g(0, -9.81f, 0);
    struct Case {
        Vec3 target;
        Vec3 heading;
    };
    for (const Case& c : {Case{{10, 0, 0}, {1, 0, 0}}, Case{{-10, 0, 0}, {-1, 0, 0}},
                          Case{{0, 0, 10}, {0, 0, 1}}}) {
        const auto v = launchVelocity({0, 0, 0}, c.target, 45.0f, g);
        ASSERT_TRUE(v.has_value());
        // On the flat at 45 degrees the speed squared is g * d = 98.1, so the speed is 9.905 and
        // each component is 9.905 * 0.7071 = 7.004. The last check of the loop rules out any
        // sideways part.
        EXPECT_NEAR(glm::dot(*v, c.heading), 7.004f, 1e-3f);
        EXPECT_NEAR(v->y, 7.004f, 1e-3f);
        EXPECT_NEAR(glm::length(Vec3(v->x, 0, v->z) - c.heading * 7.004f), 0.0f, 1e-3f);
    }
}

TEST(LaunchVelocity, UnreachableOrDegenerateTargetsGiveNoVelocity) {
    const Vec3 g(0, -9.81f, 0);
    // A 30 degree line has climbed only 10 * tan(30) = 5.77 at x = 10, and gravity bends the path
    // lower still, so no speed reaches a height of 10.
    EXPECT_FALSE(launchVelocity({0, 0, 0}, {10, 10, 0}, 30.0f, g)) << "too high for 30 degrees";
    EXPECT_FALSE(launchVelocity({0, 0, 0}, {0, 0, 0}, 45.0f, g)) << "no distance at all";
    EXPECT_FALSE(launchVelocity({0, 0, 0}, {5, 0, 0}, 45.0f, Vec3(0.0f))) << "no gravity";
    EXPECT_FALSE(launchVelocity({0, 0, 0}, {NAN, 0, 0}, 45.0f, g));
    // Not a failure: an empty optional would compare unequal to Vec3(0). Simply dropping hits a
    // target straight below, so the answer is zero velocity.
    EXPECT_EQ(launchVelocity({0, 0, 0}, {0, -3, 0}, 45.0f, g), Vec3(0.0f)) << "straight below";
}

TEST_F(Bodies, ABodyLaunchedAtFortyFiveDegreesLandsOnItsTarget) {
    const Vec3 from(0, 0, 0), target(10, 0, 4);
    Rigidbody& body = ball("leaper", from, 0.05f);
    body.setVelocity(*launchVelocity(from, target, 45.0f, world.gravity()));
    Vec3 last = from;
    // The flight takes about 1.5 s, or 74 steps; 500 is only a bound that ends the loop if the
    // body never comes down.
    for (int i = 0; i < 500; ++i) {
        steps(1);
        const Vec3 now = body.transform().position();
        if (now.y <= 0.0f && body.velocity().y < 0.0f) {
            // Finds where the path crosses y = 0 between two steps. With last.y = 0.06 and now.y =
            // -0.08 the fraction is 0.06 / 0.14 = 0.43. Without it the landing could be off by a
            // whole step, about 0.15 m sideways, which is the entire tolerance.
            const Vec3 landing = glm::mix(last, now, last.y / (last.y - now.y));
            EXPECT_NEAR(glm::length(landing - target), 0.0f, 0.15f);
            return;
        }
        last = now;
    }
    FAIL() << "never came down";
}

TEST_F(Bodies, ADestroyedOrHiddenObjectIsGoneFromTheWorld) {
    SceneObject& wall = object("wall", {0, 0, 5});
    wall.addComponent<BoxCollider>();
    // A lambda, so each call casts a fresh ray. Hiding and showing must be seen by the very next
    // query with no step between, while destruction is checked after a frame has run.
    const auto ray = [&] { return world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f); };
    ASSERT_TRUE(ray());

    wall.setActive(false);
    EXPECT_FALSE(ray()) << "hidden takes part in nothing";
    wall.setActive(true);
    EXPECT_TRUE(ray());

    engine.scene().destroy(wall);
    steps(1);
    EXPECT_FALSE(ray());
}

TEST_F(Bodies, ABodyAtRestFollowsWhatGameCodeDoesToItsTransform) {
    ground();
    SceneObject& holder = object("holder", {3, 0, 0});
    Rigidbody& body = ball("ball", {0, 0.5f, 0});
    body.sceneObject().setParent(&holder, false);  // at x = 3 while held
    steps(200);
    // The rest of the test depends on the body being asleep, since the point is that a sleeping
    // body still notices a changed transform.
    ASSERT_TRUE(body.isSleeping());
    // Tells the cases apart by height: 1 is the top of the resting ball, 0 is bare slab and -1 is
    // no hit.
    const auto topAt = [&](float x) {
        const auto hit = world.raycast({x, 5, 0}, {0, -1, 0}, 10.0f);
        return hit ? hit->point.y : -1.0f;
    };
    EXPECT_NEAR(topAt(3), 1.0f, 0.05f);

    // Let go without keeping the world pose: no value of its own changes, yet it is elsewhere.
    body.sceneObject().setParent(nullptr, false);
    steps(1);
    EXPECT_NEAR(topAt(0), 1.0f, 0.05f) << "the body moved with its transform";
    EXPECT_NEAR(topAt(3), 0.0f, 0.05f);

    steps(200);
    ASSERT_TRUE(body.isSleeping());
    body.sceneObject().transform().setPosition({-3, 0.5f, 0});
    steps(1);
    EXPECT_NEAR(topAt(-3), 1.0f, 0.05f) << "a sleeping body moved by game code jumps there";
    EXPECT_NEAR(topAt(0), 0.0f, 0.05f);
}

}  // namespace
}  // namespace gl::test
