/*
 * Checks how objects are placed in the scene: Euler angles and rotations, local and world values
 * under a parent, re-parenting, lookup by path, and the change count and watcher calls that report
 * moves. The tests build small hierarchies in an engine of their own and read the results straight
 * after each write, without stepping a frame. World values are therefore expected to be current at
 * once. Positions and directions are compared with a small tolerance, since they pass through
 * rotation arithmetic.
 */
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace gl::test {
namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    const Vec3 cases[] = {{0, 0, 0},      {30, 0, 0},   {0, 90, 0},   {0, 0, 45},
                          {10, 200, 300}, {80, 45, 10}, {350, 10, 20}};
    for (const Vec3& e : cases) {
        // The angles that come back may differ from those put in, since several triples can
        // describe one rotation. The rotations are compared instead, and by the absolute dot
        // product, because q and -q turn a vector the same way.
        const Vec3 back = eulerFromQuat(quatFromEuler(e));
        const Quat q1 = quatFromEuler(e), q2 = quatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
        // Each angle must come back in the half-open range from 0 to 360, so a full turn reads as
        // 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Transform, PositiveHeadingTurnsForwardTowardRight) {
    Engine engine;
    Transform& t = engine.scene().createObject("o").transform();
    // Forward is +z at zero rotation, so a quarter turn of positive heading brings it to +x.
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});
    t.setEulerAngles({90, 0, 0});
    expectNear(t.forward(), {0, -1, 0});  // pitching down by 90 degrees looks at the ground
}

TEST(Transform, ChildFollowsRotatedScaledParent) {
    Engine engine;
    SceneObject& parent = engine.scene().createObject("parent");
    SceneObject& child = engine.scene().createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the heading to (2, 0, 0) and
    // moved by the parent's position to (12, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Setting a world position runs the same chain backwards: less the parent's position it is (0,
    // 4, 0), the turn about y leaves that as it is, and the scale of 2 halves it to (0, 2, 0).
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalValuesAsAsked) {
    Engine engine;
    SceneObject& a = engine.scene().createObject("a");
    SceneObject& b = engine.scene().createObject("b");
    SceneObject& o = engine.scene().createObject("o");
    a.transform().setPosition({5, 0, 0});
    b.transform().setPosition({0, 0, 5});
    b.transform().setEulerAngles({0, 90, 0});
    o.transform().setPosition({1, 2, 3});

    // With true the world position stays and the local one is worked out anew: 1 - 5 gives -4 on
    // x.
    o.setParent(&a, true);
    expectNear(o.transform().position(), {1, 2, 3});
    expectNear(o.transform().localPosition(), {-4, 2, 3});

    // With false the local values stay and the object jumps in the world. The heading of b turns
    // (-4, 2, 3) into (3, 2, 4), and its position makes that (3, 2, 9).
    o.setParent(&b, false);
    expectNear(o.transform().localPosition(), {-4, 2, 3});
    expectNear(o.transform().position(), b.transform().transformPoint({-4, 2, 3}));

    // Leaving a parent with true keeps the world position reached under b, and b must drop the
    // object from its children.
    o.setParent(nullptr, true);
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_EQ(b.children().size(), 0u);
    expectNear(o.transform().position(), b.transform().transformPoint({-4, 2, 3}));
}

TEST(Transform, ChangeCountMovesOnEveryWriteAndParentChangeOnly) {
    Engine engine;
    SceneObject& parent = engine.scene().createObject("parent");
    SceneObject& o = engine.scene().createObject("o");
    Transform& t = o.transform();
    // The order matters for the last two entries: the object has to be put under the parent before
    // it can be taken out again. Both pass false, so the parent change alone must move the count,
    // with no world pose being kept.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"setLocalPosition",
         [&] {
             t.setLocalPosition({1, 0, 0});
         }},
        {"setLocalRotation",
         [&] {
             t.setLocalRotation(quatFromEuler({0, 10, 0}));
         }},
        {"setLocalEulerAngles",
         [&] {
             t.setLocalEulerAngles({0, 20, 0});
         }},
        {"setLocalScale",
         [&] {
             t.setLocalScale({2, 2, 2});
         }},
        {"setLocalRotationAsIs",
         [&] {
             t.setLocalRotationAsIs(quatFromEuler({0, 30, 0}));
         }},
        {"setPosition",
         [&] {
             t.setPosition({0, 1, 0});
         }},
        {"setRotation",
         [&] {
             t.setRotation(quatFromEuler({0, 40, 0}));
         }},
        {"translate",
         [&] {
             t.translate({0, 0, 1});
         }},
        {"lookAt",
         [&] {
             t.lookAt({5, 0, 5});
         }},
        {"setParent without the world pose", [&] { o.setParent(&parent, false); }},
        {"unparent without the world pose", [&] { o.setParent(nullptr, false); }},
    };
    for (const auto& [name, write] : writes) {
        const uint64_t before = t.changeCount();
        write();
        // Asks for an increase, not for exactly one, so a write that is built from several others
        // may count more than once.
        EXPECT_GT(t.changeCount(), before) << name;
    }
    const uint64_t before = t.changeCount();
    (void)t.position();
    (void)t.rotation();
    (void)t.lossyScale();
    parent.transform().setPosition({9, 9, 9});  // a parent's own moves count on the parent
    EXPECT_EQ(t.changeCount(), before);
}

// Counts what it is told, by kind.
struct CountingWatcher : SceneObjectWatcher {
    // Counts every call without looking at the object it is given, so a test can tell only how
    // often it was told.
    void worldPoseMayHaveChanged(SceneObject&) override { ++poses; }
    void layerChanged(SceneObject&) override { ++layers; }
    void componentsChanged(SceneObject&) override { ++components; }
    int poses = 0, layers = 0, components = 0;
};

TEST(Transform, AWatcherHearsMovesOfItsObjectAndOfEveryAncestorOnly) {
    Engine engine;
    SceneObject& grand = engine.scene().createObject("grand");
    SceneObject& parent = engine.scene().createObject("parent", &grand);
    SceneObject& o = engine.scene().createObject("o", &parent);
    SceneObject& sibling = engine.scene().createObject("sibling", &parent);
    SceneObject& other = engine.scene().createObject("other");
    CountingWatcher w;
    o.setWatcher(&w);

    // Three writes at three levels, one of each kind: position on the object, scale on the parent,
    // rotation on the grandparent. Each must reach the watcher once.
    o.transform().setLocalPosition({1, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    grand.transform().setLocalRotation(quatFromEuler({0, 10, 0}));
    EXPECT_EQ(w.poses, 3) << "its own write and each ancestor's";
    sibling.transform().setLocalPosition({1, 0, 0});
    other.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(w.poses, 3) << "a sibling's or a stranger's write is not its move";

    // Re-parented under `other`: the old ancestors no longer move it, the new one does.
    o.setParent(&other, false);
    // The number of calls a parent change makes is left open; the later checks count from this
    // value.
    const int afterMove = w.poses;
    EXPECT_GT(afterMove, 3);
    grand.transform().setLocalPosition({0, 5, 0});
    parent.transform().setLocalPosition({0, 5, 0});
    EXPECT_EQ(w.poses, afterMove);
    other.transform().setLocalPosition({0, 0, 5});
    EXPECT_EQ(w.poses, afterMove + 1);

    o.setLayer(3);
    o.setLayer(3);  // the same layer again is no change
    EXPECT_EQ(w.layers, 1);
    o.addComponent<Component>();
    EXPECT_EQ(w.components, 1);

    // The watcher is declared after the engine and so is destroyed before it. Letting go here also
    // means the object holds no pointer to it by then.
    o.setWatcher(nullptr);
    other.transform().setLocalPosition({0, 0, 6});
    o.transform().setLocalPosition({0, 0, 6});
    EXPECT_EQ(w.poses, afterMove + 1) << "let go, it hears nothing";
}

TEST(Transform, ReparentingUnderOwnDescendantIsRefused) {
    Engine engine;
    SceneObject& a = engine.scene().createObject("a");
    SceneObject& b = engine.scene().createObject("b", &a);
    // Accepting this would close a loop, a under b under a. The call is refused and both parent
    // links stay as they were.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, FindByPathAndLookAt) {
    Engine engine;
    SceneObject& legs = engine.scene().createObject("Legs");
    SceneObject& left = engine.scene().createObject("Left", &legs);
    SceneObject& foot = engine.scene().createObject("Foot", &left);
    // The path starts below the object it is asked of, with a slash between the names; a step that
    // does not exist gives null.
    EXPECT_EQ(legs.find("Left/Foot"), &foot);
    EXPECT_EQ(legs.find("Left/Knee"), nullptr);

    foot.transform().setPosition({0, 0, 0});
    // Takes a point to face, not a direction: from the origin, (-3, 0, 0) gives a forward of
    // length 1 along -x, with up unchanged.
    foot.transform().lookAt({-3, 0, 0});
    expectNear(foot.transform().forward(), {-1, 0, 0});
    expectNear(foot.transform().up(), {0, 1, 0});
}

}  // namespace
}  // namespace gl::test
