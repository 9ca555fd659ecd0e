/*
 * Draws from generators with fixed seeds, so every run sees the same numbers and the statistical
 * bounds give the same verdict each time.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace gl::test {
namespace {

TEST(Random, IntegerRangeDrawsMinToMaxMinusOne) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range returns its first argument: range(4, 4) gives 4 and range(9, 2)
    // gives 9.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(9, 2), 9);
}

TEST(Random, ChanceOfFourInAHundred) {
    Random r(11);
    int hits = 0;
    const int draws = 100000;
    // The draws 0, 1, 2 and 3 out of 0 to 99 count as hits. Over 100000 draws the standard
    // deviation is about 0.0006, well inside the tolerance of 0.004.
    for (int i = 0; i < draws; ++i) hits += r.range(0, 100) <= 3;
    EXPECT_NEAR(double(hits) / draws, 0.04, 0.004);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(~0ull), 1.0f);
    Random r(3);
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.range(-1.5f, 2.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -1.5f);
    EXPECT_LE(hi, 2.5f);
    // Sampled ends can only be approached, so the exact ends are checked through unitFromBits
    // above.
    EXPECT_LT(lo, -1.49f);
    EXPECT_GT(hi, 2.49f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, UuidsAreVersionFourAndDistinct) {
    Random r(5);
    const Uuid a = r.uuid(), b = r.uuid();
    EXPECT_NE(a, b);
    const std::string text = a.toString();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4');
    // The digit at index 19 holds the variant, whose leading bits 10 leave 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
}

}  // namespace
}  // namespace gl::test
