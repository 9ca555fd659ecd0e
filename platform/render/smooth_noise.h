#pragma once
// Smooth one-dimensional gradient noise: continuous, about -1..1, 0 at every integer, with a
// fresh random slope at each integer. Several channels decorrelate by seed.
#include <cstdint>

namespace gl {

float smoothNoise(float x, uint32_t seed);

}  // namespace gl
