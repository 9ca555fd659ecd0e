#pragma once

namespace game {

// Makes the core's component types known to content by name, with their fields and operations.
void registerCoreTypes();

}  // namespace game
