#pragma once
// The step and dust particles of the level's walkers take a colour per level number from a list
// the content gives (entry 0 for level 1).
#include "platform/core/math.h"

#include <initializer_list>
#include <vector>

namespace gl {
class ParticleSystem;
}

namespace game {

// Sets the start colour of every system given (null ones are skipped) to the level's entry.
// False, changing nothing, when the list holds no entry for that level.
bool colourForLevel(const std::vector<gl::Color>& perLevel, int levelNumber,
                    std::initializer_list<gl::ParticleSystem*> systems);

}  // namespace game
