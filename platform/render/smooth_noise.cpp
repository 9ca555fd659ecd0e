#include "platform/render/smooth_noise.h"

#include <cmath>

namespace gl {

namespace {
// A slope in -1..1 from a lattice point and a seed (integer hash, no tables).
float slope(int32_t i, uint32_t seed) {
    uint32_t h = uint32_t(i) * 0x9E3779B1u ^ (seed * 0x85EBCA77u + 0x27D4EB2Fu);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return float(h & 0xFFFFu) / 32767.5f - 1.0f;
}
}  // namespace

float smoothNoise(float x, uint32_t seed) {
    // From 2^23 up every float is a whole number, where the noise is 0 anyway; stopping there
    // keeps a far phase (a huge frequency gain), infinity or NaN out of the int32_t lattice index.
    constexpr float kWholeNumbersFrom = 8388608.0f;
    if (!(std::fabs(x) < kWholeNumbersFrom)) return 0.0f;
    const float cell = std::floor(x);
    const auto i = int32_t(cell);
    const float t = x - cell;
    const float a = slope(i, seed) * t;
    const float b = slope(i + 1, seed) * (t - 1.0f);
    const float fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    // Two slopes meeting mid-cell peak at 0.5; doubling brings the range near -1..1.
    return 2.0f * (a + (b - a) * fade);
}

}  // namespace gl
