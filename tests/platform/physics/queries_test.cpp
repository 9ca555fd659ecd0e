/*
 * Checks the questions the physics world answers about its colliders: rays, sphere sweeps,
 * overlaps, closest points and the export of static triangles. The tests place objects and query
 * them straight away without running a step, so a new or changed collider has to be visible to
 * queries at once. Expected values follow from the shapes' sizes, and filtering is tested by
 * putting objects in reach that a layer mask or a trigger setting must leave out.
 */
#include "physics_fixture.h"

#include <algorithm>

namespace gl::test {
namespace {

using Queries = PhysicsTest;

// Compares addresses, so it asks for this very collider and not for one of equal shape.
bool holds(const std::vector<Collider*>& list, const Collider& c) {
    return std::find(list.begin(), list.end(), &c) != list.end();
}

TEST_F(Queries, RayHitsTheNearestColliderWithPointNormalAndDistance) {
    BoxCollider& floor = ground();
    SceneObject& crate = object("crate", {0, 1, 0});  // spans y 0.5..1.5
    BoxCollider& box = crate.addComponent<BoxCollider>();

    // The slab lies under the crate on the same ray, so the hit must be the nearer of two: from y
    // = 10 to the crate's top at 1.5 is 8.5.
    const auto hit = world.raycast({0, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    // The direction has length 2, yet the distance must come back in world units: 10 down to the
    // slab, not 5 multiples of the direction.
    const auto beside = world.raycast({3, 10, 2}, {0, -2, 0}, 100.0f);  // direction unnormalised
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->collider, &floor);
    EXPECT_NEAR(beside->distance, 10.0f, 1e-4f);
}

TEST_F(Queries, RayMissesWhatLiesBeyondItsMaximumDistanceOrOutsideItsMask) {
    ground();
    // The slab's top is exactly 10 below the origin. The limits sit just to either side of it
    // because rounding could decide a limit of exactly 10.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 9.99f));
    EXPECT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, 10.01f));
    EXPECT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, INFINITY)) << "unlimited";
    // The slab is on the Ground layer, so a mask with only the Default bit passes it by although
    // it is well in range.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << Layers::kDefault));
}

TEST_F(Queries, TriggersAreHitUnlessTheWorldIsToldOtherwise) {
    SceneObject& zone = object("zone", {0, 0, 5});
    BoxCollider& box = zone.addComponent<BoxCollider>();
    box.setTrigger(true);
    EXPECT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    // One switch on the world governs rays and overlaps alike, so both are checked after it is
    // turned off.
    world.setQueriesHitTriggers(false);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_TRUE(world.overlapSphere({0, 0, 5}, 1.0f).empty());
}

TEST_F(Queries, SweepReportsEverythingAlongTheWayIncludingWhatOverlapsItsStart) {
    SceneObject& under = object("under", {0, 0, 0});
    BoxCollider& atStart = under.addComponent<BoxCollider>();
    SceneObject& high = object("high", {0, 30, 0});
    BoxCollider& above = high.addComponent<BoxCollider>();
    SceneObject& side = object("side", {10, 15, 0});
    side.addComponent<BoxCollider>();
    // Directly in the sweep's path at y = 15, so only its layer can keep it out of the result. No
    // mask is passed, which makes this a check of the default one.
    SceneObject& hidden = object("hidden", {0, 15, 0});
    hidden.setLayer(Layers::kIgnoreRaycast);
    hidden.addComponent<BoxCollider>();

    const auto hits = world.sphereSweepAll({0, 0, 0}, 1.0f, {0, 1, 0}, INFINITY);
    ASSERT_EQ(hits.size(), 2u) << "the side box is off the path, 'hidden' is on Ignore Raycast";
    // Reading by index relies on the hits being ordered by distance. A collider already
    // overlapping the start sphere counts as a hit at distance zero.
    EXPECT_EQ(hits[0].collider, &atStart);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, &above);
    // The distance is how far the sphere's centre travels: the box's underside is at 29.5 and the
    // sphere's front is 1 ahead of its centre, leaving 28.5. The sweep of 20 below therefore stops
    // short and finds only the box at the start.
    EXPECT_NEAR(hits[1].distance, 30.0f - 0.5f - 1.0f, 0.05f);

    EXPECT_EQ(world.sphereSweepAll({0, 0, 0}, 1.0f, {0, 1, 0}, 20.0f).size(), 1u);
}

TEST_F(Queries, OverlapFindsTouchingCollidersOnTheMaskedLayersOnly) {
    constexpr int kHumans = 9;
    // The name must be registered before mask({"Humans"}) can look it up below.
    engine.layers().setName(kHumans, "Humans");
    // Spans x 0.5 to 1.5, so it reaches into the query sphere of radius 1, as the crate does on
    // the other side. 'far' shares the human's layer but starts at x = 4.5, so a single result
    // proves that layer and distance are both applied.
    Rigidbody& human = ball("human", {1, 0, 0});
    human.sceneObject().setLayer(kHumans);
    human.setUseGravity(false);
    Rigidbody& crate = ball("crate", {-1, 0, 0});
    crate.setUseGravity(false);
    Rigidbody& far = ball("far", {5, 0, 0});
    far.sceneObject().setLayer(kHumans);

    const auto all = world.overlapSphere({0, 0, 0}, 1.0f);
    EXPECT_EQ(all.size(), 2u);
    const auto humans = world.overlapSphere({0, 0, 0}, 1.0f, engine.layers().mask({"Humans"}));
    ASSERT_EQ(humans.size(), 1u);
    EXPECT_EQ(humans[0], human.sceneObject().getComponent<Collider>());
    EXPECT_FALSE(holds(humans, *crate.sceneObject().getComponent<Collider>()));
}

TEST_F(Queries, ClosestPointOfEachShapeOutsideAndInside) {
    SceneObject& o = object("box", {0, 1, 0});
    o.transform().setLocalScale({2, 1, 1});  // the box spans x -1..1
    BoxCollider& box = o.addComponent<BoxCollider>();
    SceneObject& s = object("sphere", {10, 0, 0});
    SphereCollider& sphere = s.addComponent<SphereCollider>();
    SceneObject& c = object("capsule", {-10, 0, 0});
    CapsuleCollider& capsule = c.addComponent<CapsuleCollider>();  // r 0.5, segment y -0.5..0.5

    struct Case {
        const Collider* collider;
        Vec3 from, expected;
    };
    // A point outside a box is clamped on each axis: (3, 5, 3) goes to the corner (1, 1.5, 0.5).
    // For the capsule the nearest point of its segment comes first, then the radius: from (-10, 3,
    // 0) that is y = 0.5 + 0.5 = 1, and from the side x = -10 + 0.5 = -9.5. A point inside a shape
    // comes back unchanged.
    for (const Case& k :
         {Case{&box, {5, 1, 0}, {1, 1, 0}}, Case{&box, {3, 5, 3}, {1, 1.5f, 0.5f}},
          Case{&box, {0.2f, 1.1f, 0}, {0.2f, 1.1f, 0}},  // inside: itself
          Case{&sphere, {10, 4, 0}, {10, 0.5f, 0}}, Case{&sphere, {10.1f, 0, 0}, {10.1f, 0, 0}},
          Case{&capsule, {-10, 3, 0}, {-10, 1.0f, 0}},
          Case{&capsule, {-7, 0.2f, 0}, {-9.5f, 0.2f, 0}}}) {
        const Vec3 p = world.closestPoint(*k.collider, k.from);
        EXPECT_NEAR(glm::length(p - k.expected), 0.0f, 1e-4f)
            << k.collider->sceneObject().name() << " from " << k.from.x << "," << k.from.y;
    }
}

TEST_F(Queries, ClosestPointOfAMeshIsOnItsSurface) {
    SceneObject& o = object("slope", {0, 0, 0});
    MeshCollider& mesh = o.addComponent<MeshCollider>();
    // A flat triangle at y = 0 with its right angle at the origin. The first query point lies
    // above its interior and drops straight down; the second is in its plane but outside, past the
    // corner, and must end on that corner.
    ASSERT_TRUE(mesh.setMesh({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}, {0, 1, 2}));
    EXPECT_NEAR(glm::length(world.closestPoint(mesh, {1, 3, 1}) - Vec3(1, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(world.closestPoint(mesh, {-2, 0, -2}) - Vec3(0.0f)), 0.0f, 1e-5f);
}

TEST_F(Queries, StaticTrianglesCoverGroundBoxesAndMeshesFacingOutwards) {
    ground();
    SceneObject& ramp = object("ramp", {0, 0, 30});
    ramp.setLayer(Layers::kGround);
    ramp.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    SceneObject& wall = object("wall", {0, 0, -30});
    wall.addComponent<BoxCollider>();  // Default layer: left out
    // On the right layer but with a Rigidbody, so it tests the exclusion of moving objects apart
    // from that of other layers.
    Rigidbody& crate = ball("crate", {0, 5, 0});
    crate.sceneObject().setLayer(Layers::kGround);  // moving: left out

    std::vector<Vec3> vertices;
    std::vector<int> indices;
    world.collectStaticTriangles(1u << Layers::kGround, vertices, indices);
    // A box gives 6 faces of 2 triangles, 12 in all, and the ramp gives 1. The vertex count shows
    // that the box's triangles share its 8 corners instead of repeating them.
    ASSERT_EQ(indices.size(), 3u * (12 + 1));
    ASSERT_EQ(vertices.size(), 8u + 3u);
    int upward = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vec3 a = vertices[size_t(indices[i])], b = vertices[size_t(indices[i + 1])],
                   c = vertices[size_t(indices[i + 2])];
        // The winding order decides which way this normal points. If the slab were wound inwards,
        // its underside at y = -1 would count as upward and fail the height check.
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        if (n.y > 0.99f) {
            ++upward;
            EXPECT_NEAR(a.y, 0.0f, 1e-5f) << "the top of the slab and the ramp lie at y = 0";
        }
    }
    EXPECT_EQ(upward, 3) << "two triangles of the slab's top and the ramp";
}

}  // namespace
}  // namespace gl::test
