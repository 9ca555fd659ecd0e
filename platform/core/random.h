#pragma once
// The engine's one seeded source of randomness (xoshiro256**, seeded through splitmix64), so a
// run with the same seed draws the same numbers on every machine.
#include <array>
#include <cstdint>
#include <string>

namespace gl {

// A 128-bit identifier.
struct Uuid {
    uint64_t high = 0, low = 0;
    std::string toString() const;  // 8-4-4-4-12 lower-case hex
    friend bool operator==(const Uuid&, const Uuid&) = default;
};

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);

    // An integer from min to max - 1; min itself when max <= min.
    int range(int min, int max);
    // A float from min to max, both ends included.
    float range(float min, float max);
    // A float from 0 to 1, both included.
    float value();
    // A version 4 (random) identifier.
    Uuid uuid();
    uint64_t next();
    // How value() maps 64 random bits onto 0..1: the top 24 bits over 2^24 - 1 steps, so both
    // ends are reachable.
    static float unitFromBits(uint64_t bits) { return float(bits >> 40) / float((1u << 24) - 1); }

private:
    std::array<uint64_t, 4> s_{};
};

}  // namespace gl
