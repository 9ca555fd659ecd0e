#pragma once

namespace game {

// Makes the game state's component types known to content by name, with their fields and
// operations.
void registerStateTypes();

}  // namespace game
