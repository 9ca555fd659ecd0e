/*
 * Plays a HumanScript through its life in a stepped world: it runs to a leg, leaps on, stabs, is
 * thrown off, stunned or killed, and stops at the level's end. The tests that wire a world call
 * registry() before human(), then step the engine and read the human's flags, its agent and body,
 * and the player's list of attackers for the right leg. Leg positions are chosen so that the
 * human's straight path meets a foot or stays clear of both. runUntil gives a negative value when
 * its condition never held, which is why its result is compared with 0.
 */
#include "world_fixture.h"

#include "platform/core/log.h"
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

namespace game::test {
namespace {

// Derived fixtures call Human::SetUp() first, so the ground exists before legs, feet and humans
// are placed on it.
class Human : public WorldTest {
protected:
    // Only the ground is laid here. Leg positions and the level number differ from test to test,
    // and one test needs a world with no registry.
    void SetUp() override { ground(); }
    // Distance on the ground plane. Height is left out so that a jump or a sinking body does not
    // count as walking: (3, 1, 4) is 5 from the origin.
    static float planar(const gl::Vec3& a, const gl::Vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // Dereferences the lookup unchecked, so the human must carry a Rigidbody.
    gl::Rigidbody& bodyOf(HumanScript& h) { return *h.sceneObject().getComponent<gl::Rigidbody>(); }
};

// The human starts at x = 10, five units in x from each run-to point and equally far in z, so the
// tie-break alone decides the side.
TEST_F(Human, RunsToThePointBesideTheNearerLegTiesGoingRight) {
    registry({0, 0, 0}, {10, 0, 0});  // run-to points at x = 5 and x = 15
    HumanScript& h = human({10, 0, 8});
    engine.run(15, kFrame);  // past the first re-target at 0.2 s
    EXPECT_TRUE(h.isAttackingRight) << "equally far from both points";
    ASSERT_GE(runUntil([&] { return planar(h.transform().position(), {15, 0, 0}) < 0.5f; }, 10), 0);
    EXPECT_TRUE(h.isWalking);
}

// A human starting at (-8, 0, 0) is 13 from the right run-to point and about 19.8 from the left
// one at (5, 0, -15). It therefore picks the right leg and runs along the x axis into the foot at
// the origin.
class HumanAtTheRightFoot : public Human {
protected:
    void SetUp() override {
        Human::SetUp();
        registry({0, 0, -15}, {0, 0, 0});  // the right run-to point (5, 0, 0) lies past the foot
        // The name is also the prefix of the foot's landing point and top, which the tests
        // recognise by "Landing" and "Top".
        foot("RightFootJump", {0, 0, 0});
    }
};

// One continuous sequence: each stage starts from the state the stage before it left, so the
// blocks cannot be reordered.
TEST_F(HumanAtTheRightFoot, LeapsOnLandsOnTheTopStabsAndIsThrownOffToTheGround) {
    HumanScript& h = human({-8, 0, 0});
    ASSERT_GE(runUntil([&] { return h.isLeaping; }, 10), 0) << "never reached the foot";
    EXPECT_FALSE(h.isWalking);
    EXPECT_FALSE(h.agent->enabled());
    // The leap on uses 70 and the throw off below uses 30, so the angle tells which of the two
    // leaps was set up.
    EXPECT_FLOAT_EQ(h.leapTool->initialAngle, 70.0f);
    // It is on the leg's list from take-off, not from landing, so a step made while it is still in
    // the air can find it.
    ASSERT_EQ(player->attackingMeRight.size(), 1u);
    EXPECT_EQ(player->attackingMeRight[0].get(), &h);
    EXPECT_TRUE(player->attackingMeLeft.empty());
    ASSERT_TRUE(h.footTrans);
    EXPECT_EQ(h.footTrans->name(), "RightFootJumpLanding");
    EXPECT_EQ(h.leapToTrans, h.footTrans);
    // The jump collider is remembered for the whole stay on the foot; the last check of this test
    // needs it.
    EXPECT_EQ(h.footBoundry->sceneObject().name(), "RightFootJump");

    ASSERT_GE(runUntil([&] { return h.isAttacking; }, 3), 0) << "never landed on the top";
    EXPECT_FALSE(h.isLeaping);
    EXPECT_EQ(h.footTop->sceneObject().name(), "RightFootJumpTop");
    // Gravity is off while it stabs and must come back for the throw, or it would never fall to
    // the ground.
    EXPECT_FALSE(bodyOf(h).useGravity());
    engine.run(25, kFrame);
    const gl::Vec3 standing = h.transform().position();
    EXPECT_LT(planar(standing, {0, 0, 0}), 1.0f);
    EXPECT_NEAR(standing.y, 1.45f, 0.15f) << "stands on the top face";

    const float health = player->currentHealth;
    h.OnAttack();
    EXPECT_FLOAT_EQ(player->currentHealth, health - h.damageAmount);

    h.StartLeapOff();  // as the leg's lift does through the player
    EXPECT_TRUE(h.isLeaping);
    EXPECT_FALSE(h.isAttacking);
    EXPECT_TRUE(bodyOf(h).useGravity());
    EXPECT_FLOAT_EQ(h.leapTool->initialAngle, 30.0f);
    ASSERT_GE(runUntil([&] { return h.isWalking; }, 5), 0) << "never came down on the ground";
    EXPECT_FALSE(h.isLeaping);
    EXPECT_TRUE(h.agent->enabled());
    EXPECT_NEAR(h.transform().position().y, 0.0f, 0.15f);
    EXPECT_GT(planar(h.transform().position(), {0, 0, 0}), 2.0f) << "off the foot";
    gl::Collider* capsule = h.sceneObject().getComponent<gl::CapsuleCollider>();
    // Read after the landing, because a pair still ignored would let the human pass through this
    // foot unnoticed from then on.
    EXPECT_FALSE(physics.contactsIgnored(*h.footBoundry, *capsule)) << "the foot counts again";
}

// The order matters: the throw comes first, so the level ends while the agent is already off, and
// the landing, which normally turns the agent on again, must leave it off.
TEST_F(HumanAtTheRightFoot, ThrownOffAfterTheLevelsEndItLandsFrozenAndHarmless) {
    HumanScript& h = human({-8, 0, 0});
    ASSERT_GE(runUntil([&] { return h.isAttacking; }, 10), 0) << "never got onto the foot";
    player->RemoveThoseAttackingMe(false);  // a step of the right leg
    h.OnLevelOver();                        // in the air: its agent is off
    ASSERT_GE(runUntil([&] { return !h.isLeaping; }, 5), 0) << "never came down";
    // A few frames let the body settle, so that the position taken next measures walking and not
    // the end of the fall.
    engine.run(5, kFrame);
    const gl::Vec3 landed = h.transform().position();
    engine.run(100, kFrame);
    EXPECT_LT(planar(h.transform().position(), landed), 0.05f) << "walked on after the end";
    EXPECT_FALSE(h.agent->enabled());
    // Being thrown off took away its stabbing state, so it loses its damage like a walker, unlike
    // a human still stabbing when the level ends.
    EXPECT_EQ(h.damageAmount, 0.0f);
}

TEST_F(HumanAtTheRightFoot, DiesOnTouchingAFootMidStepScoringOnceThenSinksAndGoes) {
    // With the legs in mid-step, touching the foot kills; with this flag unset the same approach
    // ends in a leap.
    legs->isAttacking = true;
    // With the multiplier at 1.5, the expected score of 15 corresponds to 10 points for the human.
    level->currentMulti = 1.5f;
    HumanScript& h = human({-8, 0, 0});
    // Turns false once the object is destroyed. After that h dangles, so the last check reads only
    // the clock.
    gl::Ref<gl::SceneObject> body(h.sceneObject());
    ASSERT_GE(runUntil([&] { return h.isDead; }, 10), 0) << "never reached the foot";
    const double died = engine.time().time();
    EXPECT_TRUE(manager->hasKilledHuman);
    EXPECT_FALSE(h.isWalking);
    EXPECT_FALSE(h.isLeaping);
    EXPECT_TRUE(player->attackingMeRight.empty());
    EXPECT_EQ(level->HumansKilled, 1);
    EXPECT_FLOAT_EQ(level->currentScore, 15.0f);
    h.OnDeath();
    EXPECT_EQ(level->HumansKilled, 1) << "a second death changes nothing";
    EXPECT_FLOAT_EQ(level->currentScore, 15.0f);

    const gl::Vec3 lying = h.transform().position();
    engine.run(int(4.8 / kFrame), kFrame);
    EXPECT_NEAR(glm::distance(h.transform().position(), lying), 0.0f, 0.05f) << "lies 5 s";
    EXPECT_TRUE(h.sceneObject().getComponent<gl::NavMeshAgent>());
    // The capsule goes when the sinking starts, about 5 s after death, so this moment is the zero
    // point for the depth measured next.
    ASSERT_GE(runUntil([&] { return !h.sceneObject().getComponent<gl::CapsuleCollider>(); }, 0.5),
              0);
    engine.run(int(0.5 / kFrame), kFrame);
    // Half a unit in half a second is one unit per second, so the body is a full unit down when it
    // is removed 6 s after death.
    EXPECT_NEAR(h.transform().position().y, lying.y - 0.5f, 0.1f) << "halfway down";
    ASSERT_GE(runUntil([&] { return !body; }, 1.0), 0);
    EXPECT_NEAR(engine.time().time() - died, 6.0, 0.1);
}

// The right foot as the level content builds it: sole, jump collider, top and landing point are
// kinematic children of the leg, so a step lifts them with it.
class HumanOnASteppingFoot : public Human {
protected:
    void SetUp() override {
        Human::SetUp();
        registry({0, 0, -15}, {0, 0, 0});
        legs->upPosition = 2.0f;  // as on the shipped levels
        // The three times add up to 0.65 s, so a step is well over within the 3 s the test
        // watches.
        legs->timeToGoUp = 0.15f;
        legs->timeToReachTarget = 0.2f;
        legs->cooldownTime = 0.3f;
        gl::Scene& scene = engine.scene();
        // Positions are relative to the right leg, since each part is created as its child before
        // it is placed.
        const auto part = [&](const std::string& name, const std::string& tag, gl::Vec3 at,
                              gl::Vec3 size) {
            gl::SceneObject& o = scene.createObject(name, legs->rightLeg.get());
            o.setTag(tag);
            o.transform().setLocalPosition(at);
            o.addComponent<gl::Rigidbody>().setKinematic(true);
            o.addComponent<gl::BoxCollider>().setSize(size);
        };
        part("RightSole", "FeetKill", {0, 0.15f, 0}, {1.4f, 0.3f, 2.2f});
        // Half a unit wider than the sole on every side (1.2 against 0.7 in x, 1.6 against 1.1 in
        // z), so an approaching human meets the jump collider before the killing sole.
        part("RightJump", "FeetJumpTrigger", {0, 0.6f, 0}, {2.4f, 1.2f, 3.2f});
        part("RightTop", "FeetTop", {0, 0.75f, 0}, {1.3f, 0.3f, 2.0f});
        gl::SceneObject& landing = scene.createObject("Landing", legs->rightLeg.get());
        // The top's upper face: its centre at 0.75 plus half its height, 0.15, gives 0.9.
        landing.transform().setLocalPosition({0, 0.9f, 0});
        player->locationsRight.push_back(&landing);
    }
};

TEST_F(HumanOnASteppingFoot, AShortStepThrowsItOffToTheGroundNotUpOntoTheSameFoot) {
    HumanScript& h = human({-8, 0, 0});
    ASSERT_GE(runUntil([&] { return h.isAttacking; }, 10), 0) << "never got onto the foot";
    ASSERT_EQ(player->attackingMeRight.size(), 1u);

    legs->isAttacking = true;  // as an accepted tap does
    legs->OnRightInput(legs->rightLeg->transform().position() + gl::Vec3(0, 0, 1));
    float highest = h.transform().position().y;
    bool landedOnGround = false;
    // Checked frame by frame because 3 s is long enough to land, run back and leap on again; the
    // state at the end alone would not show that it reached the ground in between.
    for (double t = 0; t < 3.0; t += kFrame) {
        engine.step(kFrame);
        highest = std::max(highest, h.transform().position().y);
        landedOnGround = landedOnGround || h.isWalking;
        // Whoever stabs a leg must be on its list, or no later step could throw it off.
        if (h.isAttacking) {
            ASSERT_EQ(player->attackingMeRight.size(), 1u) << "at " << t << " s";
        }
    }
    // The top face at 0.9 raised by upPosition 2 is at 2.9, so the limit leaves about one unit for
    // the throw itself.
    EXPECT_LT(highest, 4.0f) << "the rising foot must not fling it";
    EXPECT_TRUE(landedOnGround) << "came down on the ground, not back on the foot";
}

TEST_F(Human, KnockBackThrowsItAwayWithoutAStunAndAStunLastsFiveSeconds) {
    registry({0, 0, -15}, {0, 0, 15});
    HumanScript& thrown = human({-5, 0, 0});
    HumanScript& stunned = human({5, 0, 0});
    engine.run(5, kFrame);

    // stompData is the input of RecieveStompEffect, so it is filled in before the call;
    // shouldKnockback picks between a throw and a stun.
    thrown.stompData.shouldKnockback = true;
    thrown.stompData.worldPosOfStomp = thrown.transform().position() + gl::Vec3(2, 0, 0);
    thrown.RecieveStompEffect();
    EXPECT_TRUE(thrown.isLeaping);
    EXPECT_FALSE(thrown.isStunned);
    EXPECT_FALSE(thrown.agent->enabled());
    EXPECT_GT(bodyOf(thrown).velocity().y, 0.0f);
    EXPECT_LT(bodyOf(thrown).velocity().x, 0.0f) << "away from the stomping leg";

    stunned.stompData.shouldKnockback = false;
    stunned.RecieveStompEffect();
    EXPECT_TRUE(stunned.isStunned);
    EXPECT_FALSE(stunned.agent->enabled());
    const gl::Vec3 stunnedAt = stunned.transform().position();

    EXPECT_TRUE(thrown.isWalking) << "a knock-back leaves the walking flag alone";
    ASSERT_GE(runUntil([&] { return !thrown.isLeaping; }, 3), 0) << "never landed";
    // The stomp is 2 units to the right of the human at about x = -5, so it should land 2 units to
    // the left, near -7.
    EXPECT_NEAR(thrown.transform().position().x, -7.0f, 0.5f) << "as far beyond as it was";
    EXPECT_TRUE(thrown.agent->enabled());

    // The stun has been running since before the other human's flight, so that flight plus 4.5 s
    // must stay under 5 s: it has to land within half a second. The further 0.6 s then passes the
    // 5 s mark however short the flight was.
    engine.run(int(4.5 / kFrame), kFrame);
    EXPECT_TRUE(stunned.isStunned);
    EXPECT_LT(planar(stunned.transform().position(), stunnedAt), 0.05f) << "stands still";
    engine.run(int(0.6 / kFrame), kFrame);
    EXPECT_FALSE(stunned.isStunned);
    EXPECT_TRUE(stunned.agent->enabled());
    EXPECT_FALSE(stunned.agent->isStopped());
}

TEST_F(Human, AtTheLevelsEndAWalkerStopsHarmlessWhileAStabberKeepsStabbing) {
    registry({0, 0, -15}, {0, 0, 15});
    player->currentHealth = 50;
    HumanScript& walker = human({-10, 0, 0});
    HumanScript& stabber = human({10, 0, 0});
    engine.run(20, kFrame);
    walker.OnAttack();
    EXPECT_FLOAT_EQ(player->currentHealth, 50.0f) << "not on a foot: no health lost";

    // The stabbing state is set by hand, as no foot is built here: agent off, not walking,
    // attacking. OnLevelOver has to tell the two humans apart by such state.
    stabber.agent->setEnabled(false);  // standing on a foot
    stabber.isWalking = false;
    stabber.isAttacking = true;
    walker.OnLevelOver();
    stabber.OnLevelOver();
    EXPECT_EQ(walker.damageAmount, 0.0f);
    EXPECT_FALSE(walker.agent->enabled());
    const gl::Vec3 frozen = walker.transform().position();
    engine.run(50, kFrame);
    EXPECT_LT(planar(walker.transform().position(), frozen), 0.05f);
    stabber.OnAttack();
    // The stabber keeps its damage of 5 past the end: 50 - 5 = 45.
    EXPECT_FLOAT_EQ(player->currentHealth, 45.0f);
}

// A human that came down from a leg by itself stays on that leg's list until the leg steps.
TEST_F(Human, AWalkerStillListedOnALegIsNotFrozenByItsStepAndStopsAtTheLevelsEnd) {
    registry({0, 0, -15}, {0, 0, 15});
    HumanScript& h = human({-10, 0, 0});
    engine.run(20, kFrame);
    ASSERT_TRUE(h.agent->enabled());
    gl::SceneObject& landing = engine.scene().createObject("Landing");
    landing.transform().setPosition({0, 1.5f, 15});
    h.footTrans = h.leapToTrans = &landing;  // as chosen at its leap onto the leg
    // Puts a walking human on the right leg's list, the state a human is in after coming down
    // without a step.
    player->attackingMeRight.push_back(gl::Ref<HumanScript>(&h));

    // The argument false means the right leg, the one whose list holds the human.
    player->RemoveThoseAttackingMe(false);
    engine.run(25, kFrame);
    EXPECT_FALSE(h.isLeaping && h.isWalking) << "leaping and walking at once: it stands still";
    const gl::Vec3 before = h.transform().position();
    engine.run(25, kFrame);
    EXPECT_GT(planar(h.transform().position(), before), 0.5f) << "it goes on";

    h.OnLevelOver();
    const gl::Vec3 frozen = h.transform().position();
    // A long wait, so that a leap put off by the step would have time to fire.
    engine.run(150, kFrame);
    EXPECT_LT(planar(h.transform().position(), frozen), 0.05f) << "no held leap fires";
    EXPECT_FALSE(h.agent->enabled());
}

// Level 3 takes the third entry of each list, blue and clear, so the index is the level number
// minus one. A bonus level gives white for both, whatever its number.
TEST_F(Human, StepColoursFollowTheLevelNumberExceptOnABonusLevel) {
    const gl::Color steps[] = {gl::Color::red(), gl::Color::green(), gl::Color::blue()};
    const gl::Color dust[] = {gl::Color::black(), gl::Color::yellow(), gl::Color::clear()};
    registry({0, 0, -15}, {0, 0, 15}, 3);
    for (const bool bonus : {false, true}) {
        SCOPED_TRACE(bonus);
        level->isBonusLevel = bonus;
        gl::SceneObject& fx = engine.scene().createObject("Fx");
        auto& left = fx.addComponent<gl::ParticleSystem>();
        auto& leftDust = fx.addComponent<gl::ParticleSystem>();
        // The callback fills the fields before the human takes its colours, which it has done by
        // the time human() returns, as the checks follow without a frame being stepped.
        human({0, 0, 0}, [&](HumanScript& s) {
            s.psleft = &left;
            s.psleftDust = &leftDust;
            s.footStepsColorForLevels.assign(std::begin(steps), std::end(steps));
            s.footStepsDustColorForLevels.assign(std::begin(dust), std::end(dust));
        });
        EXPECT_EQ(left.settings().startColor, bonus ? gl::Color::white() : gl::Color::blue());
        EXPECT_EQ(leftDust.settings().startColor, bonus ? gl::Color::white() : gl::Color::clear());
    }
}

// Level 0 would need the entry before the first. The lists are filled with five colours, so the
// number and not an empty list is what leaves it without one.
TEST_F(Human, ALevelWithoutItsStepColourSaysSoOnceForAllItsHumans) {
    registry({0, 0, -15}, {0, 0, 15}, 0);  // as the practice scene, whose level has no number
    gl::LogCapture log;
    for (int i = 0; i < 3; ++i)
        human({float(i), 0, 0}, [&](HumanScript& s) {
            s.footStepsColorForLevels.assign(5, gl::Color::red());
            s.footStepsDustColorForLevels.assign(5, gl::Color::red());
        });
    const auto said = [&](const char* what) {
        // Counts matching lines instead of asking whether one exists, since three humans must
        // produce exactly one message for each kind of colour.
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
            return l.find(gl::concat("no ", what, " colour for level 0")) != std::string::npos;
        });
    };
    EXPECT_EQ(said("step"), 1);
    EXPECT_EQ(said("dust"), 1);
}

// No registry() call, so each entry point runs without a manager, player or level. OnDeath comes
// last and must still mark the human dead.
TEST_F(Human, MissingWiringIsLoggedNotFatal) {
    gl::LogCapture log;
    HumanScript& h = human({0, 0, 0});
    engine.run(20, kFrame);  // re-targets with no registry
    h.stompData.shouldKnockback = true;
    h.RecieveStompEffect();
    h.OnAttack();
    h.OnDeath();
    EXPECT_TRUE(h.isDead);
    EXPECT_TRUE(log.contains("no ReferenceManager"));
}

}  // namespace
}  // namespace game::test
