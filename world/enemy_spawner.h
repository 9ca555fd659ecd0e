#pragma once
// Releases waves of units once a sole of the legs enters its trigger zone, for the rest of the
// scene: each wave copies one randomly chosen element's template at its spawn points.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "world/spawn_element.h"

#include <vector>

namespace game {

class EnemySpawner : public gl::Component {
public:
    // What this spawner can release.
    std::vector<SpawnElement> spawnUnits;
    // Seconds of pause after each wave, and the polling interval once every element is used up.
    float DelayBetweenUnitsSpawns = 0.0f;
    // Set when a sole first enters the zone; a spawner starts once.
    bool hasStarted = false;

    void StartSpawning();
    gl::Routine SpawnRoutine();
    bool hasUnitsToSpawn() const;

    void onTriggerEnter(gl::Collider& other) override;

private:
    // Waits at least one frame, so a content error (zero delays, nothing to spawn) can never
    // spin the routine without end within a frame.
    static gl::Routine pause(double seconds);
    // Copies one unit of `element`; false (logged) when it has nowhere to go.
    bool spawnOne(SpawnElement& element);
};

}  // namespace game
