#pragma once

namespace game {

// Defines every component type of the world folder (humans, leaps, spawners) for content.
void registerWorldTypes();

}  // namespace game
