#pragma once
// One kind of unit an enemy spawner can release, edited as part of the spawner.
#include "platform/core/component_types.h"
#include "platform/core/object.h"

#include <cstdint>
#include <vector>

namespace gl {
class SceneObject;
}

namespace game {

// What a spawn element's template is; a label for the content, not read by the spawner.
enum class SpawnEntityType : int32_t {
    MaleHuman = 0,
    FemaleHuman = 1,
    ChildHuman = 2,
    ChildAlien = 3,
    SandBalls = 4,
};

struct SpawnElement {
    SpawnEntityType myType = SpawnEntityType::MaleHuman;
    // The unit to copy.
    gl::TemplateRef prefab;
    // Units released per wave.
    int waveCount = 0;
    // Units per second within a wave (> 0).
    float entitySpawnRate = 0.0f;
    // The element may start a wave only while it has released fewer units than this.
    float maxAmountOfUnitsByThisSpawner = 0.0f;
    // Where a unit may appear; one is drawn per unit.
    std::vector<gl::Ref<gl::SceneObject>> spawnPoints;
    // Units released so far; counts up, never down.
    int unitsCurrentlySpawned = 0;
};

}  // namespace game
