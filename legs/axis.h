#pragma once
// The world axis a path segment runs along. Stored as a 32-bit value in content.
#include <cstdint>

namespace game {

enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

}  // namespace game
