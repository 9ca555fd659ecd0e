/*
 * Runs navigation agents over small baked levels and checks where their objects end up. A test
 * usually adds an agent at a point, gives it a destination and steps the engine by hand until the
 * agent has no path left, or until a limit of frames is passed. Joining and leaving the crowd
 * hands the object's body over to the agent and back, which is recorded in a list or seen on real
 * bodies. The rest covers refusals: bad values, a full crowd, places off the mesh, a missing
 * navigation system and scenes without ground.
 */
#include "nav_test_geometry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace gl::test {
namespace {

constexpr double kStep = 0.02;  // one frame
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An engine with a navigation system over a baked level, stepped by hand.
struct World {
    // The baking comes before any agent is added, so agents can be seated on the mesh at once. The
    // recorder is installed through setBodyDriver; passing false leaves the system's own driver in
    // place, for the test that looks at real bodies.
    explicit World(const Geometry& level = flatGround(40), NavCrowdSettings crowd = {},
                   bool recordHandovers = true)
        : nav(engine.addSystem(std::make_unique<NavigationSystem>(NavBakeSettings{}, crowd))) {
        EXPECT_TRUE(nav.bake(level.vertices, level.indices));
        if (recordHandovers)
            nav.setBodyDriver([this](SceneObject& o, bool byAgent) {
                // True means that the agent takes the object over, false that it gives it back.
                handovers.emplace_back(o.name(), byAgent);
            });
    }

    // The position is set before the component is added, because the agent looks for its place on
    // the mesh as soon as it is enabled.
    NavMeshAgent& addAgent(const std::string& name, const Vec3& at) {
        SceneObject& object = engine.scene().createObject(name);
        object.transform().setPosition(at);
        return object.addComponent<NavMeshAgent>();
    }

    // Steps until `done` holds; the frames it took, or -1 past `maxFrames`.
    int runUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each step, so one that already holds returns 0 without
        // moving the world. It runs once a frame, which lets callers put checks into it that must
        // hold all along the way.
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (done()) return frame;
            engine.step(kStep);
        }
        return -1;
    }

    // Declared first: the engine's teardown still reports handovers into it.
    std::vector<std::pair<std::string, bool>> handovers;
    Engine engine;
    // Refers to the system owned by the engine, so the engine must be declared above it.
    NavigationSystem& nav;
};

Vec3 positionOf(const NavMeshAgent& agent) {
    return agent.transform().position();
}

// Leaves out the height, since the baked mesh may lie a little above or below the ground it was
// made from.
float planarDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(NavAgent, ReachesItsDestinationFacingWhereItGoesAndStopsThere) {
    // With a stopping distance of 0 the agent should end on the goal, with 2 about that far short
    // of it; the same checks serve both.
    for (float stoppingDistance : {0.0f, 2.0f}) {
        SCOPED_TRACE(stoppingDistance);
        World world;
        NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
        agent.setStoppingDistance(stoppingDistance);
        const Vec3 goal(30, 0, 25);
        ASSERT_TRUE(agent.setDestination(goal));
        EXPECT_TRUE(agent.hasPath());
        // The direct way is 25 along x and 20 along z, about 32 in all, and is known before the
        // first step.
        EXPECT_NEAR(agent.remainingDistance(), glm::distance(Vec3(5, 0, 5), goal), 0.1f);

        world.engine.run(100, kStep);  // two seconds in: at full speed, heading for the goal
        const Vec3 velocity = agent.velocity();
        EXPECT_NEAR(glm::length(velocity), agent.speed(), 0.2f);
        // A dot product of 0.98 lets the facing differ from the direction of travel by about 11
        // degrees.
        EXPECT_GT(glm::dot(agent.transform().forward(), glm::normalize(velocity)), 0.98f);
        EXPECT_NEAR(agent.transform().forward().y, 0.0f, 1e-5f) << "turned about y only";
        EXPECT_LT(agent.remainingDistance(), glm::distance(Vec3(5, 0, 5), goal) - 6.0f);

        // Losing the path is the sign of arrival. The limit of 600 frames is 12 seconds of
        // walking.
        ASSERT_GE(world.runUntil([&] { return !agent.hasPath(); }, 600), 0);
        const Vec3 arrived = positionOf(agent);
        EXPECT_NEAR(planarDistance(arrived, goal), stoppingDistance, 0.3f);
        EXPECT_NEAR(arrived.y, 0.0f, 0.15f);

        // Two stages: in the first second the agent may still drift a little after losing its
        // path, in the half second after that it must hardly move at all.
        world.engine.run(50, kStep);  // it comes to rest there
        const Vec3 rest = positionOf(agent);
        EXPECT_LT(glm::distance(rest, arrived), 0.3f);
        world.engine.run(25, kStep);
        EXPECT_LT(glm::distance(positionOf(agent), rest), 1e-3f);
        EXPECT_LT(glm::length(agent.velocity()), 1e-2f);
    }
}

TEST(NavAgent, WalksAroundAHole) {
    // The straight line from start to goal runs through the middle of the hole, so an agent that
    // ignored the mesh would be caught by the check below.
    World world(groundWithHole(20, 8, 12));
    NavMeshAgent& agent = world.addAgent("walker", {2, 0, 10});
    ASSERT_TRUE(agent.setDestination({18, 0, 10}));
    const int frames = world.runUntil(
        [&] {
            // Checked in every frame, because a shortcut across a corner would not show in the
            // final position.
            const Vec3 p = positionOf(agent);
            EXPECT_FALSE(p.x > 8 && p.x < 12 && p.z > 8 && p.z < 12) << p.x << ", " << p.z;
            return !agent.hasPath();
        },
        600);
    ASSERT_GE(frames, 0);
    EXPECT_LT(planarDistance(positionOf(agent), {18, 0, 10}), 0.3f);
}

TEST(NavAgent, AimedAtTheSameGoalEveryFrameItStillGoesAroundAndFollowsANewOne) {
    // As humans re-aim at legs that stand still: the same destination, again and again.
    World world(groundWithHole(20, 8, 12));
    NavMeshAgent& agent = world.addAgent("walker", {2, 0, 10});
    const Vec3 goal(18, 0, 10);
    // Waits for closeness and not for the path to end, since setting the goal in every frame could
    // keep giving the agent a path.
    ASSERT_GE(world.runUntil(
                  [&] {
                      const Vec3 p = positionOf(agent);
                      EXPECT_FALSE(p.x > 8 && p.x < 12 && p.z > 8 && p.z < 12)
                          << p.x << ", " << p.z;
                      // Repeating the goal must not start the walk afresh each frame, or the agent
                      // would not get past the hole.
                      agent.setDestination(goal);
                      return planarDistance(p, goal) < 0.3f;
                  },
                  600),
              0);
    // Arrived: the same goal again asks for no walk; a new one is walked to.
    world.engine.run(5, kStep);
    EXPECT_LT(planarDistance(positionOf(agent), goal), 0.3f);
    const Vec3 next(18, 0, 2);
    ASSERT_GE(world.runUntil(
                  [&] {
                      agent.setDestination(next);
                      return planarDistance(positionOf(agent), next) < 0.3f;
                  },
                  600),
              0);
}

TEST(NavAgent, StopsAtTheNearEdgeOfAGapItCannotCross) {
    Geometry level;
    // Two squares of ground with a gap between x = 10 and x = 12. The goal lies on the second, so
    // it is a valid place that no route reaches.
    level.addRectangle(0, 0, 10, 10).addRectangle(12, 0, 22, 10);
    World world(level);
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({17, 0, 5})) << "the far side is on the mesh";
    ASSERT_GE(world.runUntil(
                  [&] {
                      EXPECT_LT(positionOf(agent).x, 10.0f);
                      // The path ends at the nearest reachable point, so losing it here does not
                      // mean that the goal was reached.
                      return !agent.hasPath();
                  },
                  600),
              0);
    // The mesh ends 0.75 short of the edge and the crowd keeps a radius off the mesh's rim.
    EXPECT_GT(positionOf(agent).x, 8.5f);
    // The goal is at x = 17 and the agent stays below x = 10, so more than 7 must remain: the
    // distance is measured to the goal, not to the end of the route.
    EXPECT_GT(agent.remainingDistance(), 7.0f) << "still that far from where it was sent";
}

TEST(NavAgent, StoppedAgentStaysPutEvenWithANewDestinationUntilResumed) {
    World world;
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({35, 0, 5}));
    world.engine.run(50, kStep);

    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    // The velocity is zero right after the call, with no step in between and no slowing down.
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    const Vec3 stoppedAt = positionOf(agent);
    world.engine.run(30, kStep);
    EXPECT_LT(glm::distance(positionOf(agent), stoppedAt), 1e-4f);
    EXPECT_TRUE(agent.hasPath()) << "it keeps where it was going";

    // A stopped agent accepts a new destination but does not set off until it is resumed, and then
    // walks to this one, not to the first.
    ASSERT_TRUE(agent.setDestination({5, 0, 35}));
    world.engine.run(30, kStep);
    EXPECT_LT(glm::distance(positionOf(agent), stoppedAt), 1e-4f);

    agent.resume();
    EXPECT_FALSE(agent.isStopped());
    ASSERT_GE(world.runUntil([&] { return !agent.hasPath(); }, 600), 0);
    EXPECT_LT(planarDistance(positionOf(agent), {5, 0, 35}), 0.3f);
}

TEST(NavAgent, DisabledAgentStaysPutAndRejoinsWhereItsObjectIsNow) {
    World world;
    NavMeshAgent& agent = world.addAgent("human", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({35, 0, 5}));
    world.engine.run(30, kStep);

    // Disabling acts at once: before any step the agent has left the crowd, lost its path and
    // given up its body. It also refuses destinations from here on.
    agent.setEnabled(false);
    EXPECT_EQ(world.nav.agentCount(), 0);
    EXPECT_EQ(world.handovers.back(), std::make_pair(std::string("human"), false))
        << "handed back to physics";
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.setDestination({35, 0, 5}));
    const Vec3 leftAt = positionOf(agent);
    world.engine.run(30, kStep);
    // Compared exactly, since nothing should write the position while the agent is off; even a
    // small correction towards the mesh would show.
    EXPECT_EQ(positionOf(agent), leftAt);

    // Physics carries the object elsewhere while the agent is off.
    agent.transform().setPosition({20, 0.5f, 30});
    world.engine.run(5, kStep);
    EXPECT_EQ(positionOf(agent), Vec3(20, 0.5f, 30)) << "a disabled agent leaves it alone";

    // Joins again at the object's present place, (20, 0.5, 30), not where it left the crowd. The
    // height is corrected by the step that follows.
    agent.setEnabled(true);
    EXPECT_EQ(world.nav.agentCount(), 1);
    EXPECT_TRUE(agent.isOnNavMesh());
    world.engine.step(kStep);
    EXPECT_LT(planarDistance(positionOf(agent), {20, 0, 30}), 1e-3f);
    EXPECT_NEAR(positionOf(agent).y, 0.0f, 0.15f) << "put down on the mesh";
    ASSERT_TRUE(agent.setDestination({25, 0, 30}));
    // The old destination was lost when the agent was disabled, so it needs a new one before it
    // walks again.
    ASSERT_GE(world.runUntil([&] { return !agent.hasPath(); }, 300), 0);
    EXPECT_LT(planarDistance(positionOf(agent), {25, 0, 30}), 0.3f);

    using Handover = std::pair<std::string, bool>;
    EXPECT_EQ(world.handovers.front(), Handover("human", true));
    EXPECT_EQ(world.handovers.back(), Handover("human", true)) << "taken from physics again";
}

TEST(NavAgent, DrivesItsObjectsBodyOnlyWhileInTheCrowd) {
    // Two slots for three agents, so the last one is refused. The system's own driver stays in
    // place, since the test reads drivenByAgent() from real bodies.
    World world(flatGround(40), NavCrowdSettings{.maxAgents = 2}, false);
    LogCapture quiet;  // the bodies have no physics world here, and say so
    // Adds the body before or after the agent. If the agent comes first, there is no body to take
    // over at the moment it joins.
    auto make = [&](const char* name, bool bodyFirst) -> std::pair<Rigidbody*, NavMeshAgent*> {
        SceneObject& object = world.engine.scene().createObject(name);
        object.transform().setPosition({5, 0, 5});
        Rigidbody* body = bodyFirst ? &object.addComponent<Rigidbody>() : nullptr;
        NavMeshAgent* agent = &object.addComponent<NavMeshAgent>();
        if (!body) body = &object.addComponent<Rigidbody>();
        return {body, agent};
    };
    // The order of these three calls decides the outcome: the first two agents fill the crowd and
    // the third finds no slot.
    auto [body, agent] = make("human", true);
    auto [lateBody, lateAgent] = make("body added after the agent", false);
    auto [refusedBody, refusedAgent] = make("refused", true);
    EXPECT_TRUE(body->drivenByAgent());
    // A body added later is taken over only by this step, while the first one was already driven
    // before it.
    world.engine.step(kStep);
    EXPECT_TRUE(lateBody->drivenByAgent()) << "taken over at the agent's start";
    EXPECT_FALSE(refusedBody->drivenByAgent()) << "no agent: physics keeps it";

    agent->setEnabled(false);
    // Both handovers are visible straight after the call, without a step.
    EXPECT_FALSE(body->drivenByAgent());
    agent->setEnabled(true);
    EXPECT_TRUE(body->drivenByAgent());
}

TEST(NavAgent, FollowsItsObjectWhenSomethingElseMovesIt) {
    World world;
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({35, 0, 35}));
    world.engine.run(10, kStep);

    // Moves the object behind the agent's back. The next step must take this as the new place, and
    // the walk to the old destination goes on from there.
    agent.transform().setPosition({30, 0, 5});
    world.engine.step(kStep);
    // The tolerance leaves room for the bit of walking done in the one frame since the move.
    EXPECT_LT(planarDistance(positionOf(agent), {30, 0, 5}), 0.1f) << "not snapped back";
    ASSERT_GE(world.runUntil([&] { return !agent.hasPath(); }, 600), 0);
    EXPECT_LT(planarDistance(positionOf(agent), {35, 0, 35}), 0.3f);

    // Unlike a plain move of the object, this puts it on the mesh at once: the height of 0.5 is
    // gone before any step.
    EXPECT_TRUE(agent.warp({10, 0.5f, 30}));
    EXPECT_EQ(positionOf(agent), Vec3(10, 0, 30)) << "put straight down on the mesh";
    // Returns false, yet the object is still moved to the point; the agent is then off the mesh
    // and leaves the object alone.
    EXPECT_FALSE(agent.warp({100, 0, 100})) << "nowhere near the mesh";
    EXPECT_FALSE(agent.isOnNavMesh());
    world.engine.run(5, kStep);
    EXPECT_EQ(positionOf(agent), Vec3(100, 0, 100)) << "left where it was put";
}

TEST(NavAgent, AgentOffTheMeshWaitsUntilItsObjectIsPutOnIt) {
    World world;
    NavMeshAgent& agent = world.addAgent("lost", {100, 0, 100});
    EXPECT_FALSE(agent.isOnNavMesh());
    // An agent off the mesh refuses a destination and does not keep it for later, so it has to be
    // given again once the agent is seated.
    EXPECT_FALSE(agent.setDestination({10, 0, 10}));
    world.engine.run(5, kStep);
    EXPECT_EQ(positionOf(agent), Vec3(100, 0, 100));

    agent.transform().setPosition({10, 0, 10});
    // The agent notices the new place during a step, so the check on the mesh has to come after
    // it.
    world.engine.step(kStep);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({20, 0, 10}));
}

TEST(NavAgent, AgentsHeadingForOnePointKeepApart) {
    World world;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        // The starting points lie 3 apart, from z = 5 to z = 20, so the agents come together from
        // both sides of the goal at z = 12.
        agents.push_back(&world.addAgent("a" + std::to_string(i), {5, 0, 5 + 3.0f * float(i)}));
        ASSERT_TRUE(agents.back()->setDestination({30, 0, 12}));
    }
    // Twelve seconds, long enough for all of them to arrive and push for the same spot.
    world.engine.run(600, kStep);
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(planarDistance(positionOf(*agents[i]), positionOf(*agents[j])), 0.8f)
                << i << " and " << j << " overlap (radius 0.5 each)";
    // Six agents cannot all stand on one point, so the first is only asked to be near it.
    EXPECT_LT(planarDistance(positionOf(*agents[0]), {30, 0, 12}), 3.0f) << "they did go there";
}

TEST(NavAgent, FullCrowdRefusesANewAgentWhoseObjectStillWorks) {
    World world(flatGround(40), NavCrowdSettings{.maxAgents = 2});
    NavMeshAgent& first = world.addAgent("first", {5, 0, 5});
    world.addAgent("second", {10, 0, 5});

    // Capturing starts after the crowd has been filled, so the count of lines below covers the
    // refused agent alone.
    LogCapture log;
    NavMeshAgent& third = world.addAgent("third", {15, 0, 5});
    EXPECT_TRUE(log.contains("crowd is full")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(world.nav.agentCount(), 2);
    EXPECT_FALSE(third.isOnNavMesh());
    // Neither the repeated requests nor the frames may log the refusal again.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(third.setDestination({15, 0, 30}));
        world.engine.step(kStep);
    }
    EXPECT_EQ(log.lines().size(), 1u) << "said once, not every frame";
    // The object lies over the mesh but has no agent in the crowd, so it must stay exactly where
    // it is put.
    third.transform().setPosition({16, 0, 6});
    world.engine.run(5, kStep);
    EXPECT_EQ(positionOf(third), Vec3(16, 0, 6)) << "the object moves as others move it";
    // An agent that was refused must not have taken its object over, not even for a moment.
    for (const auto& [name, byAgent] : world.handovers) EXPECT_NE(name, "third");

    first.setEnabled(false);  // a slot frees up; the refused agent takes it when next enabled
    // The agent is still enabled although it has no slot, so it has to be switched off and on to
    // try again.
    third.setEnabled(false);
    third.setEnabled(true);
    EXPECT_TRUE(third.isOnNavMesh());
    EXPECT_EQ(world.nav.agentCount(), 2);
}

TEST(NavAgent, LeavesTheCrowdWithItsComponentOrObject) {
    World world;
    NavMeshAgent& byComponent = world.addAgent("a", {5, 0, 5});
    NavMeshAgent& byObject = world.addAgent("b", {10, 0, 5});
    ASSERT_EQ(world.nav.agentCount(), 2);

    // Removes one agent by its component and the other with its whole object; the step lets both
    // removals take effect before the count is read.
    world.engine.scene().destroy(byComponent);
    world.engine.scene().destroy(byObject.sceneObject());
    world.engine.step(kStep);
    EXPECT_EQ(world.nav.agentCount(), 0);
    // The last handover must give the body back, or the object would stay in the agent's hands
    // after the agent is gone.
    EXPECT_EQ(world.handovers.back().second, false);

    // A new agent joins the emptied crowd and walks normally, which shows that nothing of the old
    // ones is left in its way.
    NavMeshAgent& fresh = world.addAgent("c", {15, 0, 5});
    EXPECT_TRUE(fresh.setDestination({15, 0, 10}));
    world.engine.run(100, kStep);
    EXPECT_LT(planarDistance(positionOf(fresh), {15, 0, 10}), 0.3f);
}

TEST(NavAgent, BadInputIsRefusedAndChangesNothing) {
    World world;
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    struct Case {
        const char* name;
        std::function<bool()> call;
    };
    // Each entry makes one call with one bad value. All run on the same agent, so a value that
    // slipped through would still be there for the checks after the loop.
    const std::vector<Case> cases = {
        {"speed NaN", [&] { return agent.setSpeed(kNaN); }},
        {"speed negative", [&] { return agent.setSpeed(-1); }},
        {"acceleration infinite", [&] { return agent.setAcceleration(kInf); }},
        {"angular speed NaN", [&] { return agent.setAngularSpeed(kNaN); }},
        {"stopping distance negative", [&] { return agent.setStoppingDistance(-0.5f); }},
        {"radius zero", [&] { return agent.setRadius(0); }},
        {"height NaN", [&] { return agent.setHeight(kNaN); }},
        {"destination NaN",
         [&] {
             return agent.setDestination({kNaN, 0, 5});
         }},
        {"destination infinite",
         [&] {
             return agent.setDestination({5, 0, -kInf});
         }},
        {"warp NaN",
         [&] {
             return agent.warp({5, kNaN, 5});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A refusal returns false and writes exactly one line.
        EXPECT_FALSE(c.call());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A newly made agent supplies the default values, so the test needs no copies of them.
    EXPECT_EQ(agent.speed(), NavMeshAgent().speed());
    EXPECT_EQ(agent.radius(), NavMeshAgent().radius());
    EXPECT_FALSE(agent.hasPath());
    // Without a destination the agent must stand still: a refused one must not have set it moving.
    world.engine.run(20, kStep);
    EXPECT_LT(planarDistance(positionOf(agent), {5, 0, 5}), 1e-3f);

    // The settings still work after the refusals.
    ASSERT_TRUE(agent.setSpeed(7.0f));
    ASSERT_TRUE(agent.setDestination({35, 0, 5}));
    // Three seconds at a speed of 7 cover at most 21 of the 30 to the goal, so the agent is still
    // at full speed when it is measured.
    world.engine.run(150, kStep);
    EXPECT_NEAR(glm::length(agent.velocity()), 7.0f, 0.3f);
}

TEST(NavAgent, TimeScaleZeroFreezesAgents) {
    World world;
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({35, 0, 5}));
    world.engine.run(20, kStep);

    world.engine.time().setTimeScale(0.0f);
    const Vec3 frozenAt = positionOf(agent);
    world.engine.run(50, kStep);
    // Fifty frozen frames must leave the position exactly equal, not just close.
    EXPECT_EQ(positionOf(agent), frozenAt);

    world.engine.time().setTimeScale(1.0f);
    world.engine.run(10, kStep);
    // Ten frames are 0.2 s, so the agent must average more than 2.5 a second, which a walk begun
    // again from rest might miss.
    EXPECT_GT(positionOf(agent).x, frozenAt.x + 0.5f);
}

TEST(NavAgent, AHugeFrameMovesTheCrowdABoundedWayInBoundedWork) {
    World world;
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({35, 0, 5}));
    world.engine.run(5, kStep);
    const Vec3 before = positionOf(agent);
    // 2e7 s of game time in one frame: walked in 0.1 s steps that would never end.
    world.engine.time().setTimeScale(1e9f);
    world.engine.step(kStep);
    const Vec3 after = positionOf(agent);
    // A step this large could overflow into infinity or NaN, which the comparisons below would not
    // explain clearly.
    EXPECT_TRUE(isFinite(after));
    EXPECT_GT(after.x, before.x) << "it still walks";
    // The bound is the speed times one second, with 0.01 added for rounding.
    EXPECT_LE(planarDistance(before, after), agent.speed() * 1.0f + 0.01f)
        << "no more than a second's walk in one frame";
}

TEST(NavAgent, WithoutANavigationSystemItSaysSoAndDoesNothing) {
    Engine engine;
    // Has to be in place before the component is added, because that is when the agent reports the
    // missing system.
    LogCapture log;
    SceneObject& object = engine.scene().createObject("loner");
    NavMeshAgent& agent = object.addComponent<NavMeshAgent>();
    EXPECT_TRUE(log.contains("no navigation system"));
    EXPECT_FALSE(agent.setDestination({1, 0, 1}));
    EXPECT_FALSE(agent.isOnNavMesh());
    engine.run(5, kStep);
    // The object stays at the origin, where it was created: without a system the agent does not
    // write its position.
    EXPECT_EQ(object.transform().position(), Vec3(0.0f));
}

TEST(NavAgent, RebakeKeepsAgentsOnTheNewMesh) {
    World world;
    NavMeshAgent& agent = world.addAgent("walker", {5, 0, 5});
    ASSERT_TRUE(agent.setDestination({35, 0, 5}));
    world.engine.run(20, kStep);

    const Geometry wider = flatGround(60);
    // Replaces the mesh while the agent is walking. The agent must be carried over with its place
    // in the crowd and its destination.
    ASSERT_TRUE(world.nav.bake(wider.vertices, wider.indices));
    EXPECT_EQ(world.nav.agentCount(), 1);
    EXPECT_TRUE(agent.hasPath()) << "still on its way";
    // The point (55, 0, 55) lies outside the old ground of 40, so accepting it shows that the
    // agent uses the new mesh.
    ASSERT_TRUE(agent.setDestination({55, 0, 55})) << "on the new part of the mesh";
    // The way is longer than in the other tests, so the limit is doubled to 24 seconds.
    ASSERT_GE(world.runUntil([&] { return !agent.hasPath(); }, 1200), 0);
    EXPECT_LT(planarDistance(positionOf(agent), {55, 0, 55}), 0.3f);
}

TEST(NavSceneLoad, BakesFromTheGeometrySourceAndSeatsTheScenesAgents) {
    Engine engine;
    NavigationSystem& nav = engine.addSystem(std::make_unique<NavigationSystem>());
    bool withGround = true;
    // Leaves both lists untouched when there is no ground, which the system must treat as nothing
    // to bake. The flag is captured by reference, so the test can switch it between loads.
    nav.setGeometrySource([&](std::vector<Vec3>& vertices, std::vector<int>& indices) {
        if (!withGround) return;
        const Geometry ground = flatGround(20);
        vertices = ground.vertices;
        indices = ground.indices;
    });
    Ref<NavMeshAgent> agent;
    // Scenes are loaded by their index in this list: 0 has ground and an agent, 1 builds nothing,
    // and 2 has an agent but gets no ground.
    engine.setBuildList({{"level",
                          [&](Scene& scene) {
                              SceneObject& human = scene.createObject("human");
                              human.transform().setPosition({5, 0, 5});
                              // Kept outside the builder, so the test can reach the agent after
                              // the load.
                              agent = Ref<NavMeshAgent>(human.addComponent<NavMeshAgent>());
                          }},
                         {"menu", nullptr},
                         {"level without ground", [&](Scene& scene) {
                              scene.createObject("stray").addComponent<NavMeshAgent>();
                          }}});
    engine.loadScene(0);
    engine.loadPendingScene();
    ASSERT_TRUE(nav.hasMesh());
    ASSERT_TRUE(agent);
    // No frame has been stepped, so it is the load itself that seats the agent.
    EXPECT_TRUE(agent->isOnNavMesh()) << "enabled before the bake, seated by it";
    EXPECT_TRUE(agent->setDestination({15, 0, 15}));

    withGround = false;
    LogCapture log;
    engine.loadScene(1);
    engine.loadPendingScene();
    EXPECT_FALSE(nav.hasMesh()) << "the last scene's mesh does not carry over";
    // The capture spans both of the following loads, so this absence has to be checked before
    // scene 2 is loaded, which is expected to write the message.
    EXPECT_FALSE(log.contains("no walkable geometry")) << "nothing to walk, nobody walking";
    // The first scene's agent must have left the crowd together with its scene.
    EXPECT_EQ(nav.agentCount(), 0);

    engine.loadScene(2);
    engine.loadPendingScene();
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_TRUE(log.contains("no walkable geometry")) << "an agent with nowhere to walk";
}

}  // namespace
}  // namespace gl::test
