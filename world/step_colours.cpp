/*
 * Finds a level's colour by its one-based number and hands it to particle systems.
 */
#include "world/step_colours.h"

#include "platform/render/particle_system.h"

namespace game {

bool colourForLevel(const std::vector<gl::Color>& perLevel, int levelNumber,
                    std::initializer_list<gl::ParticleSystem*> systems) {
    const int entry = levelNumber - 1;
    // Level 0 gives -1, caught before the cast; with 3 colours, level 4 gives 3 and fails.
    if (entry < 0 || size_t(entry) >= perLevel.size()) return false;
    for (gl::ParticleSystem* system : systems)
        if (system) system->settings().startColor = perLevel[size_t(entry)];
    return true;
}

}  // namespace game
