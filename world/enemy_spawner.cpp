/*
 * Copies units into the scene in waves after a sole first enters the trigger. That touch starts
 * one endless routine, which picks a random element with units left, spawns its wave one by one
 * and then waits. The counters in spawnUnits are the shared state that decides when an element is
 * used up.
 */
#include "world/enemy_spawner.h"

#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "state/constants.h"
#include "state/game_registry.h"
#include "state/reference_manager.h"
#include "world/human_voices.h"

#include <cmath>

namespace game {

void EnemySpawner::onTriggerEnter(gl::Collider& other) {
    // The flag keeps later touches from starting a second routine that would use up the same
    // counters.
    if (!other.sceneObject().compareTag(Constants::Tag_FeetKill) || hasStarted) return;
    hasStarted = true;
    StartSpawning();
}

void EnemySpawner::StartSpawning() {
    startRoutine(SpawnRoutine());
}

// The limit is a float, so a fraction admits one more unit: 2.5 is still above 2, but not above 3.
bool EnemySpawner::hasUnitsToSpawn() const {
    for (const SpawnElement& element : spawnUnits)
        if (element.maxAmountOfUnitsByThisSpawner > float(element.unitsCurrentlySpawned))
            return true;
    return false;
}

// Suspends on both paths, at least until the next frame. SpawnRoutine relies on this, since its
// endless loop would otherwise never give control back when a delay is 0.
gl::Routine EnemySpawner::pause(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds))
        co_await gl::WaitSeconds{seconds};
    else
        co_await gl::NextFrame{};
}

bool EnemySpawner::spawnOne(SpawnElement& element) {
    const auto where = [&] { return gl::concat("EnemySpawner on '", sceneObject().name(), "': "); };
    if (element.spawnPoints.empty()) {
        gl::logLine(where() + "an element has no spawn points; the unit is skipped");
        return false;
    }
    // The upper bound is excluded, so the index is always valid for the non-empty list.
    const int index = random().range(0, int(element.spawnPoints.size()));
    gl::SceneObject* point = element.spawnPoints[size_t(index)].get();
    if (!point) {
        gl::logLine(gl::concat(where(), "spawn point ", index, " is missing; the unit is skipped"));
        return false;
    }
    auto* library = engine().system<gl::ContentLibrary>();
    if (!library) {
        gl::logLine(where() + "no content library to copy '" + element.prefab.name + "' from");
        return false;
    }
    // A template that cannot be copied is logged by the library.
    return library->instantiate(element.prefab, point) != nullptr;
}

gl::Routine EnemySpawner::SpawnRoutine() {
    bool voicesMissingLogged = false;
    for (;;) {
        if (!hasUnitsToSpawn()) {
            // The routine idles rather than ends, so it resumes if a limit is raised later.
            co_await pause(DelayBetweenUnitsSpawns);
            continue;
        }
        const int count = int(spawnUnits.size());
        int chosen = random().range(0, count);
        // Redraws until an element with units left comes up. This ends only because
        // hasUnitsToSpawn has just found one, which also means the list is not empty.
        while (spawnUnits[size_t(chosen)].maxAmountOfUnitsByThisSpawner <=
               float(spawnUnits[size_t(chosen)].unitsCurrentlySpawned))
            chosen = random().range(0, count);

        // The limit is not checked inside a wave, so a wave runs in full: with a limit of 5 and a
        // waveCount of 3, the count goes 0, 3, 6 and only then stops. A waveCount of 0 spawns
        // nothing and leaves just the delay below.
        for (int unit = 0; unit < spawnUnits[size_t(chosen)].waveCount; ++unit) {
            // Index again after every wait: the content may not resize the list meanwhile, but
            // a reference into it must not outlive a suspension.
            SpawnElement& element = spawnUnits[size_t(chosen)];
            if (spawnOne(element)) {
                ReferenceManager* references = registryOf(*this).references();
                HumanVoices* voices = references ? references->humanVoicesObject.get() : nullptr;
                if (voices) {
                    voices->OnHumanSpawn();
                } else if (!voicesMissingLogged) {
                    gl::logLine(gl::concat("EnemySpawner on '", sceneObject().name(),
                                           "': no crowd voices in the registry; units spawn "
                                           "without them"));
                    voicesMissingLogged = true;
                }
            }
            // Counted even when the copy failed, so broken content still uses its element up
            // instead of retrying it for ever.
            element.unitsCurrentlySpawned += 1;
            // The rate is in units per second, so 4 gives a wait of 0.25 s.
            const float rate = element.entitySpawnRate;
            if (!(rate > 0.0f) || !std::isfinite(rate))
                gl::logLine(gl::concat("EnemySpawner on '", sceneObject().name(),
                                       "': entitySpawnRate ", rate,
                                       " is not a positive number; units follow each other "
                                       "frame by frame"));
            co_await pause(rate > 0.0f ? 1.0 / double(rate) : 0.0);
        }
        co_await pause(DelayBetweenUnitsSpawns);
    }
}

}  // namespace game
