/*
 * Expands a seed into four state words and advances them by one step per call of next(). Integers,
 * floats and identifiers are all built on next(), so adding, removing or reordering a draw changes
 * the later results of the same generator. An empty integer range draws nothing.
 */
#include "platform/core/random.h"

#include <cstdio>

namespace gl {

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    // splitmix64 advances `seed` through its reference, so the four words differ and even seed 0
    // avoids the all-zero state, which next() could never leave.
    for (uint64_t& word : s_) word = splitmix64(seed);
}

uint64_t Random::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because max - min can overflow an int.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 10, limit is UINT64_MAX - 5: the top 6 values are redrawn and each remainder
    // keeps an equal share.
    uint64_t r;
    do r = next();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float Random::value() {
    return unitFromBits(next());
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

Uuid Random::uuid() {
    // Braces evaluate left to right, so high takes the first draw.
    Uuid id{next(), next()};
    id.high = (id.high & ~0xF000ULL) | 0x4000ULL;                       // version 4
    id.low = (id.low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    return id;
}

std::string Uuid::toString() const {
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32),
                  unsigned((high >> 16) & 0xFFFF), unsigned(high & 0xFFFF), unsigned(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace gl
