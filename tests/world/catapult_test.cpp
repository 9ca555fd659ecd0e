// The catapult in a real engine: the look for a leg, the wind-up and the throw of a sand ball
// from the content template, the cool-down, and its wreck by a sole with the level's score.
#include "world/catapult.h"
#include "app/game_engine.h"
#include "hazards_fixture.h"
#include "platform/content/check_content.h"
#include "platform/core/log.h"
#include "platform/physics/primitive_colliders.h"
#include "world/leap_arc.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

// Goes into the expected launch velocity, so it has to match the gravity the ball flies under.
constexpr float kG = 9.81f;
constexpr float kWindUp = 0.5f;  // s, durationBetweenloadAndFire unless a test says otherwise

// Lays the ground in the constructor, since the base fixture is already complete when the body
// runs. registry() stays with the tests, because the place of the legs decides whether there is a
// target.
class CatapultTest : public HazardsTest {
protected:
    CatapultTest() { ground(); }

    // A catapult as content builds one at `at`: a 1 m box on a body standing on the ground, the
    // intact and wrecked models, the launch point 2 m above with the arc launcher, range 6.
    Catapult& catapult(const gl::Vec3& at, const std::function<void(Catapult&)>& tune = {}) {
        gl::Scene& scene = engine.scene();
        // The batch holds back the script's start until its fields are wired and `tune` has run.
        scene.beginBatch();
        gl::SceneObject& c = scene.createObject("Catapult");
        c.transform().setPosition(at);
        auto& box = c.addComponent<gl::BoxCollider>();
        box.setSize({1, 1, 1});
        // Raised by half its height, so the box stands on the object's origin and its top is at 1
        // m.
        box.setCenter({0, 0.5f, 0});
        auto& body = c.addComponent<gl::Rigidbody>();
        // Contacts then cannot tip or turn it; its facing comes from the script alone.
        body.setFreezeRotation(true);
        auto& anim = c.addComponent<gl::Animator>();
        anim.setControllerName("Catapult");
        gl::SceneObject& alive = scene.createObject("Alive", &c);
        gl::SceneObject& dead = scene.createObject("Dead", &c);
        // The wreck starts hidden, so finding it active later proves the change of models.
        dead.setActive(false);
        gl::SceneObject& spawn = scene.createObject("BallSpawn", &c);
        spawn.transform().setLocalPosition({0, 2, 0});
        auto& script = c.addComponent<Catapult>();
        script.detectRange = 6;
        script.durationBetweenloadAndFire = kWindUp;
        script.baseScoreOnKill = 20;
        script.anim = &anim;
        script.deadPrefab = &dead;
        script.alivePrefab = &alive;
        script.ballSpawnPos = &spawn;
        // Only the name is given; the throw copies the content template of that name.
        script.ballToFire.name = "SandBall";
        script.arcTool = &spawn.addComponent<LeapArc>();
        script.myRb = &body;
        if (tune) tune(script);
        scene.endBatch();
        return script;
    }

    double now() const { return engine.time().time(); }
};

// Compares axis by axis, so a failure shows which component is off.
void expectNear(const gl::Vec3& actual, const gl::Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CatapultTest, FiresWithinASecondFacesTheLegAndThrowsAtWhereItStandsAtTheThrow) {
    registry({3, 0, 4}, {40, 0, 0});  // the left leg 5 from the catapult, the right out of range
    Catapult& c = catapult({0, 0, 0});
    // runUntil gives the seconds it took, or a negative number when the limit passes first.
    const double fired = runUntil([&] { return c.anim->currentStateName() == "Firing"; }, 1.2);
    ASSERT_GE(fired, 0.0) << "no \"Fire\" within a second";
    EXPECT_GT(fired, 0.9) << "the first look waits a second";
    const double firedAt = now();
    EXPECT_EQ(c.target.get(), legs->leftLeg.get());
    engine.step(kFrame);
    // The leg at (3, 0, 4) is 5 away, so the unit direction is (3/5, 0, 4/5).
    expectNear(c.transform().forward(), {0.6f, 0, 0.8f}, 1e-3f);

    // The leg moves during the wind-up; the catapult keeps facing it and throws where it is then.
    legs->leftLeg->transform().setPosition({-4, 0, 3});
    engine.step(kFrame);
    expectNear(c.transform().forward(), {-0.8f, 0, 0.6f}, 1e-3f);
    EXPECT_TRUE(balls().empty());
    ASSERT_GE(runUntil([&] { return !balls().empty(); }, 1.0), 0.0);
    // Measured from before the two single steps above. The slack covers the frames in which the
    // animator state, the delay's end and the ball are noticed.
    EXPECT_NEAR(now() - firedAt, kWindUp, 2.5 * kFrame);

    SandBall& ball = *balls().front();
    expectNear(ball.transform().position(), c.ballSpawnPos->transform().position(), 0.1f);
    // Computed to the leg's new place; a throw at the place seen when the wind-up began would have
    // the opposite sign in x.
    const gl::Vec3 launch =
        arcVelocity(c.ballSpawnPos->transform().position(), {-4, 0, 3}, 50.0f, kG);
    expectNear(ball.rb->velocity(), launch, 0.25f);  // one step of its own gravity since
    EXPECT_FALSE(c.target) << "cleared at the throw";
    EXPECT_TRUE(c.isCoolingDown);
}

TEST_F(CatapultTest, ABallLandsWhereTheLegStoodAtTheThrowAndCostsHealthOnce) {
    registry({0, 0, 5}, {40, 0, 0});
    Catapult& c = catapult({0, 0, 0});
    ASSERT_GE(runUntil([&] { return !balls().empty(); }, 2.0), 0.0);
    SandBall& ball = *balls().front();
    // A copy, because the leg moves on the next line.
    const gl::Vec3 stood = legs->leftLeg->transform().position();
    // 13 from the catapult against a range of 6, so no further throw can follow and add to the
    // damage.
    legs->leftLeg->transform().setPosition({12, 0, 5});  // steps away, out of range
    const gl::Vec3 landed = landingOf(ball);
    // Time for a second charge of health to show, if the ball made one.
    run(1.0);

    // The ball's centre touches down a radius above the aimed-at ground point.
    EXPECT_NEAR(landed.x, stood.x, 0.3f);
    EXPECT_NEAR(landed.z, stood.z, 0.3f);
    EXPECT_FLOAT_EQ(player->currentHealth, player->totalHealth - kBallDamage);
    EXPECT_FALSE(c.target);
}

// One setting of the cool-down and the rhythm of throws it must give.
struct CooldownCase {
    // Zero or less counts as not set.
    float fireCooldown;
    double period;  // s from one throw to the next while the leg stays in range
};

// With the wind-up of 0.5 s, a cool-down of 0 or -1 gives 0.5 + 0.5 + 1 = 2 s between throws, and
// 1.5 gives 0.5 + 1.5 + 1 = 3 s.
TEST_F(CatapultTest, ThrowsAgainAfterTheCooldownAndTheNextLook) {
    // Wind-up + cool-down + the one-second look. The cool-down is fireCooldown when set,
    // else the wind-up's length.
    const CooldownCase cases[] = {
        {0.0f, kWindUp + kWindUp + 1.0},
        {-1.0f, kWindUp + kWindUp + 1.0},
        {1.5f, kWindUp + 1.5 + 1.0},
    };
    registry({0, 0, 5}, {40, 0, 0});
    float x = -20;
    for (const CooldownCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "fireCooldown " << k.fireCooldown);
        x += 10;
        // The leg goes along, 5 in front of each new catapult.
        legs->leftLeg->transform().setPosition({x, 0, 5});
        Catapult& c = catapult({x, 0, 0}, [&](Catapult& s) { s.fireCooldown = k.fireCooldown; });
        std::vector<double> throws;
        bool cooling = false;
        // The first throw comes after a 1 s look and a 0.5 s wind-up, the second one period later.
        // The loop leaves one more period to spare.
        for (double t = 0; t < 1.5 + 2 * k.period; t += kFrame) {
            engine.step(kFrame);
            // isCoolingDown turns true at the throw, so its rising edge gives the time of each;
            // while it stays true nothing is added.
            if (c.isCoolingDown && !cooling) throws.push_back(now());
            cooling = c.isCoolingDown;
        }
        ASSERT_GE(throws.size(), 2u);
        EXPECT_NEAR(throws[1] - throws[0], k.period, 3 * kFrame);
        engine.scene().destroy(c.sceneObject());
    }
}

TEST_F(CatapultTest, ASoleWrecksItMidWindUpForTheComboScoreAndTheWreckCountsOnce) {
    registry({0, 0, 5}, {40, 0, 0});
    level->maxScore = 1000;
    level->currentMulti = 2;
    // A longer wind-up than usual, so that it is surely unfinished 0.3 s in.
    Catapult& c = catapult({0, 0, 0}, [](Catapult& s) { s.durationBetweenloadAndFire = 1.0f; });
    // A target is set when the wind-up begins and cleared at the throw, so it marks the start.
    ASSERT_GE(runUntil([&] { return bool(c.target); }, 1.2), 0.0);
    run(0.3);  // winding up

    gl::LogCapture log;
    gl::SceneObject& sole = part("Sole", "FeetKill", {0, 1.3f, 0});  // on the catapult's top
    engine.step(kFrame);
    EXPECT_TRUE(log.contains("Object hit: Sole"));
    EXPECT_TRUE(c.isDead);
    EXPECT_FALSE(c.alivePrefab->activeSelf());
    EXPECT_TRUE(c.deadPrefab->activeSelf());
    EXPECT_TRUE(c.myRb->isKinematic());
    // 20 x 2, far below the maxScore of 1000.
    EXPECT_FLOAT_EQ(level->currentScore, 40.0f) << "baseScoreOnKill x the combo multiplier";
    EXPECT_EQ(level->catapultsKilled, 1);
    // A negative result means that the 3 s passed without a ball, well beyond the 0.7 s of wind-up
    // that were left.
    EXPECT_LT(runUntil([&] { return !balls().empty(); }, 3.0), 0.0)
        << "the throw winding up never comes, nor a later one";
    EXPECT_FLOAT_EQ(player->currentHealth, player->totalHealth);

    // Stepped on again: the contact is seen, the wreck is not counted again.
    sole.transform().setPosition({0, 6, 0});
    run(0.1);
    // Without this the message of the first hit would satisfy the check below.
    log.clear();
    sole.transform().setPosition({0, 1.3f, 0});
    run(0.1);
    EXPECT_TRUE(log.contains("Object hit: Sole"));
    // A second count would make it 80.
    EXPECT_FLOAT_EQ(level->currentScore, 40.0f);
    EXPECT_EQ(level->catapultsKilled, 1);
}

TEST_F(CatapultTest, OtherPartsOfAFootAreLoggedButLeaveItStanding) {
    // Both legs are out of range, so no throw disturbs the contacts.
    registry({0, 0, 30}, {40, 0, 0});
    Catapult& c = catapult({0, 0, 0});
    float y = 1.3f;
    for (const char* tag : {"FeetTop", "FeetJumpTrigger", "Untagged"}) {
        SCOPED_TRACE(tag);
        gl::LogCapture log;
        gl::SceneObject& touching = part(std::string("Part") + tag, tag, {0, y, 0});
        run(0.1);
        // Proves that the part did touch; without a contact, a catapult left standing would show
        // nothing.
        EXPECT_TRUE(log.contains(std::string("Object hit: Part") + tag));
        EXPECT_FALSE(c.isDead);
        EXPECT_TRUE(c.alivePrefab->activeSelf());
        // Cleared away before the next part takes the same place.
        engine.scene().destroy(touching);
        run(0.1);
    }
    EXPECT_EQ(level->catapultsKilled, 0);
}

TEST_F(CatapultTest, MissingLegsABadDelayOrAnUnknownBallAreLoggedAndItCarriesOn) {
    gl::LogCapture log;
    // Built without a registry, so its first look, after a second, finds no legs.
    Catapult& c = catapult({0, 0, 0}, [](Catapult& s) {
        s.durationBetweenloadAndFire = NAN;
        s.ballToFire.name = "NoSuchBall";
    });
    run(1.2);
    EXPECT_TRUE(log.contains("leftLeg and rightLeg"));
    EXPECT_FALSE(c.target);

    // The legs appear only now. The same catapult must find them at its next look, which shows
    // that the failed one did not end its loop.
    registry({0, 0, 5}, {40, 0, 0});
    // The delay that is not a number counts as none, so the look and the throw both fit into 1.2
    // s.
    ASSERT_GE(runUntil([&] { return c.isCoolingDown; }, 1.2), 0.0);
    EXPECT_TRUE(log.contains("durationBetweenloadAndFire nan s is not a delay"));
    EXPECT_TRUE(log.contains("'NoSuchBall' could not be copied"));
    EXPECT_TRUE(balls().empty());
    // The target is cleared even though no ball could be made.
    EXPECT_FALSE(c.target);
    // fireCooldown is not set, so the cool-down takes the wind-up's length, which is no delay here
    // either.
    EXPECT_GE(runUntil([&] { return !c.isCoolingDown; }, 0.2), 0.0) << "a cool-down of none";
}

struct Wiring {
    const char* component;
    const char* field;
};

// A template whose components have no fields at all must be reported once for each reference
// listed, while SandBall, which finds its own parts, must not appear.
TEST_F(CatapultTest, ContentMustWireWhatTheHazardsCountOn) {
    const Wiring required[] = {
        {"Catapult", "anim"},         {"Catapult", "deadPrefab"}, {"Catapult", "alivePrefab"},
        {"Catapult", "ballSpawnPos"}, {"Catapult", "ballToFire"}, {"Catapult", "arcTool"},
        {"Catapult", "myRb"},         {"Trap", "trapObj"},
    };
    writeTemplate("Bare", R"({"object": {"name": "Bare", "components": [
        {"type": "Catapult"}, {"type": "Trap"}, {"type": "SandBall"}]}})");
    // Checks the whole content folder as one text, so the templates the other tests use are in it
    // as well.
    const std::string report =
        gl::formatErrors(gl::checkContent(gameEngine.contentDir(), gl::app::gameLayers()));
    for (const Wiring& w : required) {
        SCOPED_TRACE(w.field);
        EXPECT_NE(report.find(gl::concat("templates/Bare.json: Bare: ", w.component, ".", w.field,
                                         ": required: not set")),
                  std::string::npos)
            << report;
    }
    EXPECT_EQ(report.find("SandBall."), std::string::npos) << "found at creation, not wired";
    EXPECT_EQ(report.find("templates/SandBall.json"), std::string::npos) << report;
}

}  // namespace
}  // namespace game::test
