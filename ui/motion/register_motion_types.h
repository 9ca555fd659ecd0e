#pragma once

namespace game {

// Registers the small reusable motion components (slides, scales, spins, fades, timed
// destroys, toggles) with their fields and content-bound operations.
void registerMotionTypes();

}  // namespace game
