/*
 * Steps a world with a navigation mesh frame by frame and watches an alien baby from outside,
 * through its agent's destination, its particle systems, the level's tallies and the log. Each
 * test that makes an alien calls registry() first, then builds it with alien() inside a scene
 * batch or lets a spawner copy a template. For a kill, sole() brings a tagged box down on the
 * alien and the following steps carry the contact to the script. The level is shared by the aliens
 * of one test, so scores and kill counts are set or read just before each step on one.
 */
#include "world_fixture.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "services/local_sound_player.h"
#include "state/constants.h"
#include "world/alien_baby_script.h"
#include "world/enemy_spawner.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace game::test {
namespace {

// Distance over the ground only; height is left out so that a body settling or a mesh point
// slightly off the ground does not count as movement.
float planar(const gl::Vec3& a, const gl::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Lays the ground before each test; the registry is left to the tests, because RandomNavSphere
// needs none.
class AlienBaby : public WorldTest {
protected:
    void SetUp() override { ground(); }

    // An alien baby as the content builds one: capsule, upright body, agent, animator (with the
    // "IsDead" flag), sounds and the script.
    AlienBabyScript& alien(const gl::Vec3& at,
                           const std::function<void(AlienBabyScript&)>& tune = {}) {
        gl::Scene& scene = engine.scene();
        scene.beginBatch();  // the script's enable sees the tuning, as with a template
        gl::SceneObject& a = scene.createObject("AlienBaby");
        a.transform().setPosition(at);
        a.setLayer(gl::app::kHumansLayer);
        auto& capsule = a.addComponent<gl::CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(0.8f);
        // Half the capsule's height, so its lower end is at the object's origin and the alien
        // stands on the point it is placed at.
        capsule.setCenter({0, 0.4f, 0});
        // Tipping over is locked while turning about the vertical stays free, so it can face the
        // way it walks.
        a.addComponent<gl::Rigidbody>().setRotationLocks(true, false, true);
        a.addComponent<gl::NavMeshAgent>().setSpeed(2.0f);
        a.addComponent<gl::Animator>().setController(controller());
        auto& sounds = a.addComponent<LocalSoundPlayer>();
        sounds.clips = {"chatter", "death"};
        // Only the sound player is wired by hand. The agent and the animator, which the tests read
        // as a.agent and a.anim, are found by the script itself.
        auto& script = a.addComponent<AlienBabyScript>();
        script.soundPlayer = &sounds;
        script.wanderRadius = 5.0f;
        script.wanderTimer = 3.0f;
        script.baseScoreOnKill = 4.0f;
        // Runs after the defaults above, so a test can override any of them, and before the batch
        // ends.
        if (tune) tune(script);
        scene.endBatch();
        return script;
    }

    // The tests read nothing but the "IsDead" flag, which starts false, so a single state is
    // enough.
    static gl::AnimatorControllerPtr controller() {
        auto c = std::make_shared<gl::AnimatorController>();
        c->name = "Alien";
        c->parameters = {{"IsDead", gl::ParameterType::Bool, false}};
        c->states = {{"Walk", nullptr, 1.0f}};
        return c;
    }

    // A sole (a kinematic box tagged as the legs' soles are) that comes down on `at` in the
    // next frame; lift() takes it away again.
    gl::SceneObject& sole(const gl::Vec3& at) {
        // Starts 20 above and steps a frame there, so the move down is a fresh contact. At its
        // final place the 0.3 thick box spans 0.15 to 0.45 above `at`, inside the 0.8 high
        // capsule, and it is wide enough to allow for the alien's walk during that frame. The
        // caller must step again before the contact is seen.
        gl::SceneObject& s = engine.scene().createObject("LeftSole");
        s.setTag(Constants::Tag_FeetKill);
        s.transform().setPosition(at + gl::Vec3(0, 20, 0));
        s.addComponent<gl::BoxCollider>().setSize({1.4f, 0.3f, 2.2f});
        s.addComponent<gl::Rigidbody>().setKinematic(true);
        engine.step(kFrame);
        s.transform().setPosition(at + gl::Vec3(0, 0.3f, 0));
        return s;
    }
    // Goes to a fixed place high over the origin, not straight up, which is enough to end the
    // contact.
    void lift(gl::SceneObject& s) { s.transform().setPosition({0, 20, 0}); }
};

TEST_F(AlienBaby, WandersToAFirstDestinationInTheFirstFrameThenANewOneEveryWanderTimer) {
    registry({0, 0, -25}, {0, 0, 25});
    AlienBabyScript& a = alien({0, 0, 0});
    std::vector<double> changes;
    // The destination before the first step, so that the draw in the first frame counts as a
    // change.
    gl::Vec3 last = a.agent->destination();
    const double from = engine.time().time();
    for (double t = 0; t < 10.0; t += kFrame) {
        // Taken before the step, because the draw is made around the place where the alien stands
        // at that moment.
        const gl::Vec3 here = a.transform().position();
        engine.step(kFrame);
        if (a.agent->destination() == last) continue;
        last = a.agent->destination();
        changes.push_back(engine.time().time() - from);
        EXPECT_LE(planar(last, here), a.wanderRadius + 0.5f) << "within reach of where it was";
        EXPECT_TRUE(nav.isOnMesh(last, 0.2f));
    }
    // One draw in the first frame, then one per wanderTimer of 3 s. The next would come after 12
    // s, past the 10 s loop, so exactly four are expected.
    const double expected[] = {kFrame, 3 + kFrame, 6 + kFrame, 9 + kFrame};
    ASSERT_EQ(changes.size(), std::size(expected));
    // The tolerance grows by a frame per destination, since each wait can overrun by part of a
    // frame and the overruns add up.
    for (size_t i = 0; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i], expected[i], kFrame * double(i) + 1e-6) << "destination " << i;
    EXPECT_GT(planar(a.transform().position(), {0, 0, 0}), 0.5f) << "it walks";
}

TEST_F(AlienBaby, RandomNavSphereDrawsUniformlyFromTheBallAndHonoursTheMaskAndTheMesh) {
    // Over flat ground each draw lands straight below or above its point of the ball, so the
    // mesh points show how the ball was drawn. Uniformly from the ball, 35% of them lie within
    // half the radius horizontally (1 - 0.75^1.5); from a disc or the enclosing cube it would
    // be 25% or 20%, from the sphere's surface 13%.
    gl::Random random(11);
    // An origin away from zero shows a draw that forgets to add it.
    const gl::Vec3 origin(2, 0, -3);
    const float dist = 5.0f;
    int inner = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const std::optional<gl::Vec3> p =
            AlienBabyScript::RandomNavSphere(origin, dist, gl::kAllNavAreas, nav, random);
        // Stops here on an empty result, since the checks below dereference it.
        ASSERT_TRUE(p);
        ASSERT_LE(planar(*p, origin), dist + 1e-4f);
        ASSERT_NEAR(p->y, 0.0f, 0.2f);
        inner += planar(*p, origin) < dist / 2 ? 1 : 0;
    }
    // The band is 0.315 to 0.385, which shuts out the 25% of a disc, the nearest of the wrong
    // distributions. The fixed seed makes the count repeatable.
    EXPECT_NEAR(double(inner) / draws, 0.35, 0.035);

    // Inputs that must give no point. From 12 up with a radius of 5 the lowest draw is still 7
    // above the mesh, and around x = 45 the nearest draw is at x = 40.
    const struct {
        const char* what;
        gl::Vec3 origin;
        float dist;
        int32_t mask;
    } none[] = {
        {"areas without the ground's", origin, dist, 0x2},
        {"too far above the mesh", {0, 12, 0}, dist, gl::kAllNavAreas},
        {"off the ground's edge", {45, 0, 0}, dist, gl::kAllNavAreas},
        {"a negative radius", origin, -1.0f, gl::kAllNavAreas},
        {"a radius that is not a number", origin, std::nanf(""), gl::kAllNavAreas},
    };
    for (const auto& c : none)
        EXPECT_FALSE(AlienBabyScript::RandomNavSphere(c.origin, c.dist, c.mask, nav, random))
            << c.what;
}

TEST_F(AlienBaby, WithNoMeshPointInReachItKeepsItsDestinationAndSaysSoOnce) {
    registry({0, 0, -25}, {0, 0, 25});
    // Opened before the alien exists, so that a message from its first frame is caught too.
    gl::LogCapture log;
    AlienBabyScript& a = alien({80, 0, 80}, [](AlienBabyScript& s) {
        s.wanderTimer = 1.0f;
        // There is no ground at this place, and a kinematic body does not fall.
        s.sceneObject().getComponent<gl::Rigidbody>()->setKinematic(true);
    });
    engine.run(int(3.5 / kFrame), kFrame);  // four draws
    // Counts the lines, because a mere search could not tell one message from four.
    int said = 0;
    for (const std::string& line : log.lines())
        said += line.find("no point of the navigation mesh") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(a.agent->hasPath());
    EXPECT_EQ(planar(a.transform().position(), {80, 0, 80}), 0.0f);
}

TEST_F(AlienBaby, StepParticlesTakeTheLevelsColoursOnceExceptOnABonusLevel) {
    // Level numbers start at 1 and the lists at 0, so level 2 takes the second entry of each:
    // green steps and yellow dust. Level 5 would need a fifth entry where three are listed, and
    // keeps the content's white.
    const gl::Color steps[] = {gl::Color::red(), gl::Color::green(), gl::Color::blue()};
    const gl::Color dust[] = {gl::Color::black(), gl::Color::yellow(), gl::Color::clear()};
    const gl::Color content = gl::Color::white();
    const struct {
        int level;
        bool bonus;
        gl::Color step, dust;
        const char* logged;
    } cases[] = {
        {2, false, steps[1], dust[1], nullptr},
        {2, true, content, content, nullptr},
        {5, false, content, content, "no step colour for level 5 (3 listed)"},
    };
    registry({0, 0, -25}, {0, 0, 25});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.bonus ? " bonus" : ""));
        level->myLevelNumber = c.level;
        level->isBonusLevel = c.bonus;
        gl::SceneObject& fx = engine.scene().createObject("Fx");
        std::vector<gl::ParticleSystem*> ps;
        // The first two are the step systems, the last two the dust, in the order they are wired
        // below.
        for (int i = 0; i < 4; ++i) ps.push_back(&fx.addComponent<gl::ParticleSystem>());
        gl::LogCapture log;
        AlienBabyScript& a = alien({0, 0, 0}, [&](AlienBabyScript& s) {
            s.psleft = ps[0], s.psRight = ps[1], s.psleftDust = ps[2], s.psRightDust = ps[3];
            s.footStepsColorForLevels.assign(std::begin(steps), std::end(steps));
            s.footStepsDustColorForLevels.assign(std::begin(dust), std::end(dust));
        });
        engine.step(kFrame);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ps[size_t(i)]->settings().startColor, i < 2 ? c.step : c.dust) << i;
        // Also set on level 5, where no colour was found: it marks that the choice was made, not
        // that a colour was applied.
        EXPECT_EQ(a.changedColor, !c.bonus);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }

        // Cyan is in neither list, so a second colouring on level 2 would show.
        const gl::Color repainted{0, 1, 1, 1};
        ps[0]->settings().startColor = repainted;
        engine.run(3, kFrame);
        EXPECT_EQ(ps[0]->settings().startColor, repainted) << "coloured once only";
        // The next case puts its alien on the same spot.
        engine.scene().destroy(a.sceneObject());
    }
}

// Adds the registry after the base class has laid the ground.
class SteppedOnAlienBaby : public AlienBaby {
protected:
    void SetUp() override {
        AlienBaby::SetUp();
        registry({0, 0, -25}, {0, 0, 25});
    }
};

TEST_F(SteppedOnAlienBaby, ResetsTheComboAndTakesItsScoreOffNeverBelowZero) {
    // The 4 points of baseScoreOnKill come off as they are: 10 - 4 = 6, where multiplying by the
    // combo of 2.5 would leave 0. 3 - 4 would be -1 and stops at 0.
    const struct {
        float multi, score, expected;
    } cases[] = {{2.5f, 10.0f, 6.0f}, {1.5f, 3.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    // Dead aliens and their soles are left lying, so the cases stand 12 apart.
    float x = -12.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "combo " << c.multi << ", score " << c.score);
        AlienBabyScript& a = alien({x, 0, 0}, [](AlienBabyScript& s) { s.wanderTimer = 100; });
        engine.run(5, kFrame);
        level->currentMulti = c.multi;
        level->currentScore = c.score;
        const int killed = level->aliensKilled;
        sole(a.transform().position());
        // The contact needs a step after sole() has moved the box down; the second frame is slack.
        engine.run(2, kFrame);
        EXPECT_FLOAT_EQ(level->currentMulti, 1.0f);
        EXPECT_FLOAT_EQ(level->currentScore, c.expected);
        EXPECT_EQ(level->aliensKilled, killed + 1);
        EXPECT_TRUE(a.anim->getBool("IsDead"));
        EXPECT_TRUE(a.agent->isStopped());
        x += 12.0f;
    }
}

TEST_F(SteppedOnAlienBaby, IsPenalisedOnceThenLiesFiveSecondsSinksAndIsGone) {
    AlienBabyScript& a = alien({0, 0, 0});
    // Becomes empty once the object is destroyed, which is how its end is noticed below.
    gl::Ref<gl::SceneObject> body(a.sceneObject());
    engine.run(5, kFrame);
    level->currentScore = 20.0f;
    level->currentMulti = 2.0f;
    gl::SceneObject& foot = sole(a.transform().position());
    ASSERT_GE(runUntil([&] { return level->aliensKilled == 1; }, 0.2), 0) << "never stepped on";
    const double died = engine.time().time();
    const gl::Vec3 lying = a.transform().position();

    // A second step on it while it lies there.
    lift(foot);
    // Ten frames apart end the first contact, so that the foot coming down again begins a new one.
    engine.run(10, kFrame);
    // Raised again, so that a second reset to 1 could be seen. A second penalty would take the
    // score from 16 to 12.
    level->currentMulti = 2.0f;
    foot.transform().setPosition(lying + gl::Vec3(0, 0.3f, 0));
    engine.run(10, kFrame);
    EXPECT_EQ(level->aliensKilled, 1);
    EXPECT_FLOAT_EQ(level->currentScore, 16.0f);
    EXPECT_FLOAT_EQ(level->currentMulti, 2.0f) << "the combo is not reset again";
    lift(foot);

    engine.run(int(4.4 / kFrame), kFrame);  // past two more wander draws
    EXPECT_LT(planar(a.transform().position(), lying), 0.05f) << "a stopped agent stays put";
    // Still short of the five seconds, so the body must be whole.
    EXPECT_TRUE(a.sceneObject().getComponent<gl::NavMeshAgent>());
    ASSERT_GE(runUntil([&] { return !body; }, 1.5), 0);
    // Five seconds lying and about one sinking, counted from the step that killed it.
    EXPECT_NEAR(engine.time().time() - died, 6.0, 0.1);
}

TEST_F(AlienBaby, AChildAlienElementOfASpawnerReleasesWanderingAlienBabies) {
    registry({0, 0, -25}, {0, 0, 25});
    // This template has no Animator, so the script has to wander without one. Its soundPlayer
    // names the template's own object.
    writeTemplate("AlienBaby", R"({"object": {
      "name": "AlienBaby", "layer": "Humans",
      "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 2.0}},
        {"type": "Rigidbody", "fields": {"useGravity": true}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 0.8, "center": [0, 0.4, 0]}},
        {"type": "LocalSoundPlayer", "fields": {"clips": ["chatter", "death"]}},
        {"type": "AlienBabyScript", "fields": {
          "wanderRadius": 4.0, "wanderTimer": 1.5, "baseScoreOnKill": 2.0,
          "soundPlayer": "AlienBaby"}}
      ]}})");
    gl::SceneObject& point = engine.scene().createObject("SpawnPoint");
    point.transform().setPosition({6, 0, 6});
    auto& spawner = engine.scene().createObject("Spawner").addComponent<EnemySpawner>();
    SpawnElement element;
    element.myType = SpawnEntityType::ChildAlien;
    element.prefab.name = "AlienBaby";
    element.waveCount = 2;
    element.entitySpawnRate = 4.0f;
    element.maxAmountOfUnitsByThisSpawner = 2.0f;
    element.spawnPoints = {&point};
    spawner.spawnUnits = {element};
    // Far longer than the 2 s run below.
    spawner.DelayBetweenUnitsSpawns = 10.0f;
    spawner.StartSpawning();
    engine.run(int(2.0 / kFrame), kFrame);

    // The spawner parents its units to the spawn point, which is how they are found here.
    ASSERT_EQ(point.children().size(), 2u);
    for (gl::SceneObject* unit : point.children()) {
        const AlienBabyScript* a = unit->getComponent<AlienBabyScript>();
        ASSERT_NE(a, nullptr);
        // The template's 4.0 reached the copy.
        EXPECT_FLOAT_EQ(a->wanderRadius, 4.0f);
        ASSERT_TRUE(a->agent) << "found on its own object";
        // Either sign will do, because a unit that has just reached its destination has no path
        // but has moved.
        EXPECT_TRUE(a->agent->hasPath() || planar(unit->transform().position(), {6, 0, 6}) > 0.3f)
            << "it wanders";
    }
}

}  // namespace
}  // namespace game::test
