/*
 * Tests an enemy spawner and the crowd sound that counts its units, by stepping the engine in
 * fixed frames and then reading the scene. Units appear as children of a single spawn point, so
 * its child count is the number spawned. Spawning begins either when a foot collider enters the
 * trigger zone or by a direct call to StartSpawning, and the tests that spawn fill spawnUnits
 * first. Units that are really placed also raise the total in HumanVoices, which is wired in
 * through the registry.
 */
#include "world_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "world/enemy_spawner.h"
#include "world/human_voices.h"

#include <cmath>
#include <vector>

namespace game::test {
namespace {

class Spawner : public WorldTest {
protected:
    Spawner() {
        // Each object is named after its template, so a child's name tells which element it came
        // from.
        writeTemplate("Unit", R"({"object": {"name": "Unit"}})");
        writeTemplate("Other", R"({"object": {"name": "Other"}})");
        gl::Scene& scene = engine.scene();
        refs = &scene.createObject("Registry").addComponent<ReferenceManager>();
        voices = &scene.createObject("Voices").addComponent<HumanVoices>();
        voices->voicesSource = &voices->sceneObject().addComponent<gl::AudioSource>();
        // Each full group of three humans adds 0.1 to the volume; the crowd volume test depends on
        // this pair of values.
        voices->humanThreshold = 3;
        voices->volIncrements = 0.1f;
        refs->humanVoicesObject = voices;

        gl::SceneObject& zone = scene.createObject("Spawner");
        zone.addComponent<gl::BoxCollider>().setTrigger(true);
        spawner = &zone.addComponent<EnemySpawner>();
        point = &scene.createObject("SpawnPoint");
        point->transform().setPosition({3, 0, 0});
    }

    SpawnElement element(const char* prefab, int wave, float rate, float cap) {
        SpawnElement e;
        e.prefab.name = prefab;
        e.waveCount = wave;
        e.entitySpawnRate = rate;
        e.maxAmountOfUnitsByThisSpawner = cap;
        e.spawnPoints = {point};
        return e;
    }

    // A leg's collider with the given tag, moved into the spawner's zone.
    void enterZone(const std::string& tag) {
        gl::SceneObject& sole = engine.scene().createObject("Sole");
        sole.setTag(tag);
        sole.transform().setPosition({10, 0, 0});
        sole.addComponent<gl::BoxCollider>();
        sole.addComponent<gl::Rigidbody>().setKinematic(true);
        // One step with the sole still at x = 10 lets physics see it outside, so the move to the
        // origin counts as an entry. The caller has to step again before the spawner can react.
        engine.step(kFrame);
        sole.transform().setPosition({0, 0, 0});
    }

    // Steps `seconds` and returns, for each unit under the spawn point, the game time at
    // which it appeared, counted from `from`.
    std::vector<double> spawnTimes(double seconds, double from) {
        // Units already present are given the time of the call, so the first one reads 0.0 when
        // `from` is the moment it appeared.
        std::vector<double> times(point->children().size(), engine.time().time() - from);
        for (double t = 0; t < seconds; t += kFrame) {
            engine.step(kFrame);
            // A loop rather than a single check, so that several units appearing in one frame each
            // get an entry.
            while (times.size() < point->children().size())
                times.push_back(engine.time().time() - from);
        }
        return times;
    }

    // Set once in the constructor and owned by the scene, so they are plain pointers that hold
    // only while the engine's scene does.
    ReferenceManager* refs = nullptr;
    HumanVoices* voices = nullptr;
    EnemySpawner* spawner = nullptr;
    gl::SceneObject* point = nullptr;
};

TEST_F(Spawner, WavesFollowTheRateAndThePauseThenOnlyPollOnceUsedUp) {
    spawner->spawnUnits = {element("Unit", 3, 2.0f, 6.0f)};
    spawner->DelayBetweenUnitsSpawns = 4.0f;
    enterZone("FeetKill");
    engine.step(kFrame);  // the contact is found in this frame's physics step
    ASSERT_TRUE(spawner->hasStarted);
    const double started = engine.time().time();
    ASSERT_EQ(point->children().size(), 1u) << "the first unit comes at once";

    const std::vector<double> times = spawnTimes(20.0, started);
    // A rate of 2 puts 0.5 s after each unit, the last of a wave included, and the 4 s pause
    // follows: the second wave starts at 1.0 + 0.5 + 4.0 = 5.5.
    const double expected[] = {0.0, 0.5, 1.0, 5.5, 6.0, 6.5};
    ASSERT_EQ(times.size(), 6u) << "6 units in all, then nothing";
    // Each wait resumes on the first frame at or past its end, so unit i may trail by up to
    // one frame per wait before it.
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], expected[i], kFrame * double(i) + 1e-6) << "unit " << i;
    EXPECT_EQ(spawner->spawnUnits[0].unitsCurrentlySpawned, 6);
    EXPECT_FALSE(spawner->hasUnitsToSpawn());
    EXPECT_EQ(point->children()[0]->name(), "Unit");
    EXPECT_EQ(voices->totalHumans, 6);
}

TEST_F(Spawner, AWaveRunsPastTheCapAndAUsedUpElementIsNeverChosen) {
    SpawnElement usedUp = element("Other", 1, 10.0f, 2.0f);
    // Already at its cap of 2, so choosing this element even once would leave an "Other" under the
    // point.
    usedUp.unitsCurrentlySpawned = 2;
    // The cap decides whether a wave may begin, not where it ends: 3 is below 5, so a second wave
    // runs in full and ends at 6.
    spawner->spawnUnits = {usedUp, element("Unit", 3, 10.0f, 5.0f)};
    spawner->DelayBetweenUnitsSpawns = 1.0f;
    spawner->StartSpawning();
    spawnTimes(10.0, 0.0);
    ASSERT_EQ(point->children().size(), 6u) << "cap 5 in waves of 3: two full waves";
    for (gl::SceneObject* unit : point->children()) EXPECT_EQ(unit->name(), "Unit");
    EXPECT_EQ(spawner->spawnUnits[0].unitsCurrentlySpawned, 2);
}

TEST_F(Spawner, StartsOnceAndOnlyForASole) {
    spawner->spawnUnits = {element("Unit", 1, 10.0f, 100.0f)};
    // The pause far outlasts the frames stepped here, so a second unit could come only from a
    // second routine.
    spawner->DelayBetweenUnitsSpawns = 100.0f;
    enterZone("FeetTop");
    engine.run(5, kFrame);
    EXPECT_FALSE(spawner->hasStarted);
    EXPECT_TRUE(point->children().empty());

    enterZone("FeetKill");
    engine.run(5, kFrame);
    enterZone("FeetKill");  // a second sole entering
    engine.run(5, kFrame);
    EXPECT_TRUE(spawner->hasStarted);
    EXPECT_EQ(point->children().size(), 1u) << "one routine, still in its pause";
}

TEST_F(Spawner, BrokenContentIsLoggedAndStillUsesTheElementUp) {
    // Both faults sit in one element: nowhere to place a unit, and a rate that gives no usable
    // wait. The count must still reach the cap of 2, or the spawner would go on choosing an
    // element that can never produce anything.
    SpawnElement noPoints = element("Unit", 2, 0.0f, 2.0f);
    noPoints.spawnPoints.clear();
    spawner->spawnUnits = {noPoints};
    gl::LogCapture log;
    spawner->StartSpawning();
    engine.run(10, kFrame);
    EXPECT_TRUE(log.contains("no spawn points"));
    EXPECT_TRUE(log.contains("entitySpawnRate 0 is not a positive number"));
    EXPECT_EQ(spawner->spawnUnits[0].unitsCurrentlySpawned, 2);
    EXPECT_FALSE(spawner->hasUnitsToSpawn());
    EXPECT_EQ(voices->totalHumans, 0);
}

TEST_F(Spawner, CrowdVolumeRisesByWholeStepsOfUnits) {
    // Volumes after humans 1 to 6. The total is divided by 3 in whole numbers, so human 5 still
    // gives one step (0.1) and human 6 gives two (0.2).
    const float expected[] = {0, 0, 0.1f, 0.1f, 0.1f, 0.2f};
    for (float volume : expected) {
        voices->OnHumanSpawn();
        EXPECT_NEAR(voices->voicesSource->volume(), volume, 1e-6f) << voices->totalHumans;
    }
    // A threshold of zero would otherwise be a divisor, and the seventh human must not keep the
    // 0.2 reached before.
    voices->humanThreshold = 0;
    voices->OnHumanSpawn();
    EXPECT_EQ(voices->voicesSource->volume(), 0.0f) << "no step size: silent, no crash";
}

}  // namespace
}  // namespace game::test
