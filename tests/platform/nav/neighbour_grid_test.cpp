/*
 * Checks the neighbour grid against a plain scan of every point, over crowds of differing density,
 * then checks that far-apart points make it enlarge its cells. A grid is built from x and z arrays
 * first; each query then names a point by index, fills a caller's array of kMaxNeighbours entries
 * and returns how many it wrote.
 */
#include "platform/nav/internal/neighbour_grid.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gl::test {
namespace {

using nav_detail::NeighbourGrid;

// Every point within `range` of `self`, nearest first (lower index first on ties), at most the
// grid's cap: what the grid must find, by looking at every point.
std::vector<int> nearestByBruteForce(const std::vector<float>& x, const std::vector<float>& z,
                                     int self, float range) {
    std::vector<std::pair<float, int>> all;
    for (int i = 0; i < int(x.size()); ++i) {
        if (i == self) continue;
        const float dx = x[size_t(i)] - x[size_t(self)], dz = z[size_t(i)] - z[size_t(self)];
        const float d = dx * dx + dz * dz;
        // Squared distances avoid a square root, and a point exactly at the range counts as
        // inside.
        if (d <= range * range) all.emplace_back(d, i);
    }
    // Pairs sort by distance and then by index, which gives the tie order the grid must match.
    std::sort(all.begin(), all.end());
    std::vector<int> out;
    for (size_t i = 0; i < all.size() && i < size_t(NeighbourGrid::kMaxNeighbours); ++i)
        out.push_back(all[i].second);
    return out;
}

TEST(NeighbourGrid, FindsTheSameNearestNeighboursAsLookingAtEveryPoint) {
    struct Case {
        const char* name;
        int count;
        float spread;  // points fall in a square this many units across
        float cellSize;
        float range;
    };
    const Case cases[] = {
        {"dense crowd, range over several cells", 600, 20.0f, 1.0f, 3.0f},
        {"sparse, most cells empty", 80, 200.0f, 1.0f, 30.0f},
        {"range inside one cell", 300, 30.0f, 5.0f, 2.0f},
        {"everyone on a line", 50, 0.0f, 1.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random random(11);
        std::vector<float> x, z;
        for (int i = 0; i < c.count; ++i) {
            // Halving makes the spread the full width: 20 gives x from 990 to 1010. The offset
            // puts the points far from the origin.
            x.push_back(random.range(-c.spread, c.spread) * 0.5f + 1000.0f);
            // With zero spread x is 1000 for all, and z steps by 0.7, so a range of 4 reaches five
            // points each way (3.5) but not the sixth (4.2).
            z.push_back(c.spread > 0.0f ? random.range(-c.spread, c.spread) * 0.5f
                                        : float(i) * 0.7f);
        }
        NeighbourGrid grid;
        grid.build(x.data(), z.data(), c.count, c.cellSize);
        for (int self = 0; self < c.count; ++self) {
            NeighbourGrid::Neighbour found[NeighbourGrid::kMaxNeighbours];
            const int n = grid.nearest(self, c.range, found);
            std::vector<int> got;
            for (int k = 0; k < n; ++k) got.push_back(found[k].index);
            // Comparing whole lists checks the order and the cap as well as which points were
            // found.
            ASSERT_EQ(got, nearestByBruteForce(x, z, self, c.range)) << "point " << self;
        }
    }
}

TEST(NeighbourGrid, AHugeSpreadGrowsTheCellsInsteadOfTheMemory) {
    // Two clusters a million units apart: a 1-unit grid over both would be 10^12 cells.
    std::vector<float> x = {0.0f, 0.5f, 1e6f, 1e6f + 0.5f};
    std::vector<float> z = {0.0f, 0.0f, 1e6f, 1e6f};
    NeighbourGrid grid;
    grid.build(x.data(), z.data(), 4, 1.0f);
    // Cells over 1000 wide mean about a thousand per side, so roughly a million in all.
    EXPECT_GT(grid.cellSize(), 1000.0f);
    NeighbourGrid::Neighbour found[NeighbourGrid::kMaxNeighbours];
    ASSERT_EQ(grid.nearest(0, 2.0f, found), 1);
    EXPECT_EQ(found[0].index, 1);
    EXPECT_FLOAT_EQ(found[0].distSq, 0.25f);
    // Near a million, floats are 0.0625 apart, so the 0.5 offset is still exact and the far pair
    // stays distinct.
    ASSERT_EQ(grid.nearest(3, 2.0f, found), 1);
    EXPECT_EQ(found[0].index, 2);
}

}  // namespace
}  // namespace gl::test
