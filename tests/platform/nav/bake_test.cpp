/*
 * Bakes small made-up levels into navigation meshes, then probes known points to see what counts
 * as walkable. The first tests cover baking: edges, holes, steep faces, and refused input or
 * settings. The sampling tests share a fixture that bakes a 20 x 20 ground with a 4 x 4 hole
 * before each test, then query it for nearest and random points. Queries before a successful bake
 * find nothing, and a refused bake leaves the previous mesh in use.
 */
#include "nav_test_geometry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/navigation_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gl::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NavBake, FlatGroundIsWalkableInsideTheAgentRadiusOfItsEdges) {
    NavigationSystem nav;
    const Geometry ground = flatGround(20);
    ASSERT_TRUE(nav.bake(ground.vertices, ground.indices));
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_GT(nav.polygonCount(), 0);

    EXPECT_TRUE(nav.isOnMesh({10, 0, 10}, 0.2f));
    EXPECT_TRUE(nav.isOnMesh({1, 0, 19}, 0.2f));
    // With an agent radius of 0.5 the mesh starts about 0.5 in from the edge. A search of 0.2 from
    // x = 0.2 reaches only 0.4 and misses it.
    EXPECT_FALSE(nav.isOnMesh({0.2f, 0, 10}, 0.2f)) << "an agent's radius keeps it off the edge";
    EXPECT_FALSE(nav.isOnMesh({25, 0, 10}, 0.2f));
    EXPECT_FALSE(nav.isOnMesh({10, 1, 10}, 0.2f)) << "too far above the surface";
}

TEST(NavBake, HoleIsCutOutOfTheMesh) {
    NavigationSystem nav;
    const Geometry ground = groundWithHole(20, 8, 12);
    ASSERT_TRUE(nav.bake(ground.vertices, ground.indices));

    EXPECT_FALSE(nav.isOnMesh({10, 0, 10}, 0.2f));
    // The hole spans 8 to 12 and the mesh stops about 0.5 short of it, near x = 7.5. From 8.2 that
    // is 0.7 away, beyond the 0.2 search, while x = 7 below is on the mesh.
    EXPECT_FALSE(nav.isOnMesh({8.2f, 0, 10}, 0.2f)) << "the radius keeps agents off its rim";
    EXPECT_TRUE(nav.isOnMesh({7, 0, 10}, 0.2f));
    EXPECT_TRUE(nav.isOnMesh({13, 0, 13}, 0.2f));
}

TEST(NavBake, SteepAndHighSurfacesAreNotWalkable) {
    NavigationSystem nav;
    Geometry level = flatGround(20);
    level.addRectangle(30, 0, 40, 10, 5.0f);  // a separate raised platform stays walkable
    // A wall: vertical quad, must not become floor.
    const int base = int(level.vertices.size());
    level.vertices.insert(level.vertices.end(),
                          {Vec3(50, 0, 0), Vec3(50, 0, 10), Vec3(50, 10, 10), Vec3(50, 10, 0)});
    // Indices are offset by base because the wall's four vertices come after those already in the
    // level.
    level.indices.insert(level.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ASSERT_TRUE(nav.bake(level.vertices, level.indices));

    EXPECT_TRUE(nav.isOnMesh({35, 5, 5}, 0.2f));
    // The nearest walkable surface is the platform edge at x = 40, ten units off, so a hit within
    // 0.4 could only come from the wall itself.
    EXPECT_FALSE(nav.samplePosition({50, 5, 5}, 0.4f).found);
}

TEST(NavBake, BadInputIsRefusedAndTheOldMeshStays) {
    const Geometry good = flatGround(10);
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        // Text the refusal must log. For a bad index it gives the position in the index list, not
        // the value: {0, 2, 3} over three vertices logs "index 2" because the 3 sits there.
        const char* logged;
    };
    // The complete triangles are listed as 0, 2, 1 so they face up, which leaves the named defect
    // as the reason for refusal. The last one has sides of 0.3, less than the 0.5 agent radius, so
    // nothing is left once its edges are trimmed.
    const std::vector<Case> cases = {
        {"NaN vertex", {{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}}, {0, 2, 1}, "vertex 1"},
        {"infinite vertex", {{0, 0, 0}, {1, 0, 0}, {0, kInf, 1}}, {0, 2, 1}, "vertex 2"},
        {"index past the end", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 3}, "index 2"},
        {"negative index", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 1}, "index 1"},
        {"broken triangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2}, "whole triangles"},
        {"nothing", {}, {}, "no walkable geometry"},
        {"a grid of billions of cells",
         {{0, 0, 0}, {1e6f, 0, 0}, {0, 0, 1e6f}},
         {0, 2, 1},
         "cells"},
        {"too small to stand on",
         {{0, 0, 0}, {0.3f, 0, 0}, {0, 0, 0.3f}},
         {0, 2, 1},
         "no walkable area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationSystem nav;
        ASSERT_TRUE(nav.bake(good.vertices, good.indices));
        const int polygons = nav.polygonCount();
        // Capture starts after the good bake, so the log holds only what the refused bake wrote.
        LogCapture log;
        EXPECT_FALSE(nav.bake(c.vertices, c.indices));
        EXPECT_TRUE(log.contains("no mesh baked")) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_TRUE(log.contains(c.logged));
        // The same polygon count and a hit at the centre of the 10 x 10 ground show the earlier
        // mesh still answers queries.
        EXPECT_EQ(nav.polygonCount(), polygons);
        EXPECT_TRUE(nav.isOnMesh({5, 0, 5}, 0.2f));
    }
}

TEST(NavBake, BadSettingsAreRefused) {
    NavigationSystem nav;
    // NaN needs its own case because every ordered comparison with it is false, so a plain "is it
    // below zero" test would let it through.
    for (float bad : {kNaN, -1.0f, 0.0f, 50.0f}) {
        NavBakeSettings settings;
        settings.cellSize = bad;
        LogCapture log;
        EXPECT_FALSE(nav.setBakeSettings(settings)) << bad;
        EXPECT_TRUE(log.contains("cellSize")) << bad;
    }
    EXPECT_FLOAT_EQ(nav.bakeSettings().cellSize, NavBakeSettings{}.cellSize);

    NavBakeSettings climbAboveHeight;
    climbAboveHeight.agentMaxClimb = 3.0f;
    LogCapture log;
    EXPECT_FALSE(nav.setBakeSettings(climbAboveHeight));
    EXPECT_TRUE(log.contains("agentMaxClimb"));
}

class NavSampling : public ::testing::Test {
protected:
    // A failed assertion here stops the test body from running, so the sampling tests can rely on
    // a baked mesh.
    void SetUp() override {
        const Geometry ground = groundWithHole(20, 8, 12);
        ASSERT_TRUE(nav.bake(ground.vertices, ground.indices));
    }
    NavigationSystem nav;
};

TEST_F(NavSampling, NearestPointWithinTheDistance) {
    const NavSample above = nav.samplePosition({5, 1.5f, 5}, 2.0f);
    ASSERT_TRUE(above.found);
    EXPECT_NEAR(above.point.x, 5, 1e-3);
    EXPECT_NEAR(above.point.y, 0, 0.1) << "on or just under the floor";
    EXPECT_LE(above.point.y, 0.0f);
    EXPECT_NEAR(above.point.z, 5, 1e-3);

    // From the middle of the hole the rim is 2 (the hole) + 0.5 (the agent radius) + up to a
    // cell away.
    EXPECT_FALSE(nav.samplePosition({10, 0, 10}, 2.4f).found);
    const NavSample rim = nav.samplePosition({10, 0, 10}, 3.5f);
    ASSERT_TRUE(rim.found);
    // 2 for the hole plus 0.5 for the radius gives 2.5, and rounding to cells can add a little.
    // The tolerance accepts 2.4 to 2.8.
    EXPECT_NEAR(glm::distance(rim.point, Vec3(10, 0, 10)), 2.6f, 0.2f);
    EXPECT_TRUE(nav.isOnMesh(rim.point, 0.2f));

    EXPECT_FALSE(nav.samplePosition({5, 3, 5}, 2.0f).found) << "the surface is 3 below";
    // The rim (x = 0.75) is inside the search box but 2.12 away.
    EXPECT_FALSE(nav.samplePosition({-0.75f, 1.5f, 5}, 2.0f).found);
    // The rim is 1.5 across and 1.5 down, so the distance is the square root of 4.5, about 2.12.
    // That falls between the two limits and shows the limit is a true distance, not a box.
    EXPECT_TRUE(nav.samplePosition({-0.75f, 1.5f, 5}, 2.2f).found);
}

TEST_F(NavSampling, AnAreaMaskFindsOnlyTheAreasItNames) {
    // The baked ground is area 0 throughout.
    const struct {
        // One bit per area, with bit 0 for area 0. 1 and 0x7 include that bit; 0x6 has only bits 1
        // and 2, so it finds nothing.
        int32_t mask;
        bool found;
    } cases[] = {{kAllNavAreas, true}, {1, true}, {0x7, true}, {0, false}, {0x6, false}};
    for (const auto& c : cases)
        EXPECT_EQ(nav.samplePosition({5, 1.5f, 5}, 2.0f, c.mask).found, c.found) << c.mask;
}

TEST_F(NavSampling, BadQueriesAreRefusedWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(nav.samplePosition({kNaN, 0, 5}, 1.0f).found);
    EXPECT_FALSE(nav.samplePosition({5, 0, 5}, kInf).found);
    EXPECT_FALSE(nav.samplePosition({5, 0, 5}, -1.0f).found);
    EXPECT_FALSE(nav.isOnMesh({5, kInf, 5}, 1.0f));
    Random random(3);
    EXPECT_FALSE(nav.randomPointAround({5, 0, 5}, kNaN, random).found);
    // Five bad queries, one line each: a query must not log twice or stay silent.
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST_F(NavSampling, RandomPointsAreOnTheMeshWithinTheRadiusAndRepeatForASeed) {
    const Vec3 center(10, 0, 6);  // next to the hole, so some of the circle is not walkable
    const float radius = 5.0f;
    // Each call starts a new generator from the seed, so two calls with the same seed see the same
    // number sequence.
    auto draw = [&](uint64_t seed) {
        Random random(seed);
        std::vector<Vec3> points;
        for (int i = 0; i < 60; ++i) {
            const NavSample s = nav.randomPointAround(center, radius, random);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
            // returns the points.
            EXPECT_TRUE(s.found);
            points.push_back(s.point);
        }
        return points;
    };
    const std::vector<Vec3> first = draw(42);
    Vec3 spreadMin(1e9f), spreadMax(-1e9f);
    for (const Vec3& p : first) {
        EXPECT_TRUE(nav.isOnMesh(p, 0.2f)) << p.x << ", " << p.z;
        // Measured on the ground plane only, since the mesh height may differ slightly from the
        // centre's; the small margin absorbs float rounding.
        EXPECT_LE(std::hypot(p.x - center.x, p.z - center.z), radius + 1e-4f);
        spreadMin = glm::min(spreadMin, p);
        spreadMax = glm::max(spreadMax, p);
    }
    // Points all on one side of the centre could span at most one radius in x, so a wider spread
    // proves both sides are reached.
    EXPECT_GT(spreadMax.x - spreadMin.x, radius) << "the points cover the circle";
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
}

TEST_F(NavSampling, NoRandomPointFarFromTheMesh) {
    Random random(1);
    // The ground ends at 20, so the nearest corner is over 110 units away.
    EXPECT_FALSE(nav.randomPointAround({100, 0, 100}, 3.0f, random).found);
}

TEST(NavSamplingWithoutMesh, FindsNothing) {
    NavigationSystem nav;
    Random random(1);
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 10).found);
    EXPECT_FALSE(nav.randomPointAround({0, 0, 0}, 10, random).found);
    EXPECT_FALSE(nav.isOnMesh({0, 0, 0}, 10));
}

}  // namespace
}  // namespace gl::test
