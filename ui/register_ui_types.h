#pragma once

namespace game {

// Registers the HUD and end-screen components with their fields and content-bound operations.
void registerUiTypes();

}  // namespace game
