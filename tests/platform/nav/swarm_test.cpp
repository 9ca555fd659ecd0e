// The crowd as a swarm: many agents heading for one point, as humans run at the legs.
#include "nav_test_geometry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gl::test {
namespace {

constexpr double kStep = 0.02;

struct Swarm {
    explicit Swarm(const Geometry& level, int maxAgents = 1024)
        : nav(engine.addSystem(std::make_unique<NavigationSystem>(
              NavBakeSettings{}, NavCrowdSettings{.maxAgents = maxAgents}))) {
        EXPECT_TRUE(nav.bake(level.vertices, level.indices));
        nav.setBodyDriver([](SceneObject&, bool) {});
    }

    NavMeshAgent& add(const Vec3& at) {
        SceneObject& object = engine.scene().createObject("a" + std::to_string(agents.size()));
        object.transform().setPosition(at);
        agents.push_back(&object.addComponent<NavMeshAgent>());
        return *agents.back();
    }

    Vec3 at(size_t i) const { return agents[i]->transform().position(); }

    // The closest two agents come on the ground plane.
    float closestPair() const {
        float closest = 1e9f;
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, std::hypot(at(i).x - at(j).x, at(i).z - at(j).z));
        return closest;
    }

    Engine engine;
    NavigationSystem& nav;
    std::vector<NavMeshAgent*> agents;
};

TEST(NavSwarm, AgentsPutOnOneSpotPartAndStayApart) {
    Swarm swarm(flatGround(20));
    for (int i = 0; i < 4; ++i) swarm.add({10, 0, 10});  // stacked exactly, standing
    swarm.add({10.1f, 0, 10});                           // and one nearly so
    swarm.engine.run(50, kStep);
    EXPECT_GT(swarm.closestPair(), 0.9f) << "radius 0.5 each: pushed apart to touching";
    swarm.engine.run(50, kStep);
    EXPECT_GT(swarm.closestPair(), 0.9f) << "and they stay apart";
    for (size_t i = 0; i < swarm.agents.size(); ++i)
        EXPECT_TRUE(swarm.nav.isOnMesh(swarm.at(i), 0.2f)) << i;
}

TEST(NavSwarm, TwoAgentsSentToOnePointFromEitherSideEndSideBySideAndStill) {
    Swarm swarm(flatGround(30));
    NavMeshAgent& left = swarm.add({5, 0, 15});
    NavMeshAgent& right = swarm.add({25, 0, 15});
    const Vec3 goal(15, 0, 15);
    ASSERT_TRUE(left.setDestination(goal));
    ASSERT_TRUE(right.setDestination(goal));
    float closest = 1e9f;
    for (int frame = 0; frame < 400; ++frame) {
        swarm.engine.step(kStep);
        closest = std::min(closest, swarm.closestPair());
    }
    EXPECT_GT(closest, 0.8f) << "they never walked into each other";
    // At the goal, as near as their separation (six units at most, for radius 0.5) lets them.
    EXPECT_LT(std::hypot(swarm.at(0).x - goal.x, swarm.at(0).z - goal.z), 3.5f);
    EXPECT_LT(std::hypot(swarm.at(1).x - goal.x, swarm.at(1).z - goal.z), 3.5f);
    // No jitter once there: a last second of frames barely moves either.
    const Vec3 a = swarm.at(0), b = swarm.at(1);
    swarm.engine.run(50, kStep);
    EXPECT_LT(glm::distance(swarm.at(0), a), 0.1f);
    EXPECT_LT(glm::distance(swarm.at(1), b), 0.1f);
}

TEST(NavSwarm, ADenseSwarmGoesAroundABuildingToOnePointWithoutLeavingTheMesh) {
    // A 60 x 40 field with a 20 x 20 building in the way; 300 agents start packed behind it.
    Geometry level;
    level.addRectangle(0, 0, 60, 10).addRectangle(0, 30, 60, 40);    // below and above it
    level.addRectangle(0, 10, 20, 30).addRectangle(40, 10, 60, 30);  // either side
    Swarm swarm(level);
    const Vec3 goal(55, 0, 20);
    for (int i = 0; i < 300; ++i)
        swarm.add({2.0f + 1.1f * float(i % 15), 0, 10.5f + 1.1f * float(i / 15) * 0.9f});
    for (NavMeshAgent* agent : swarm.agents) ASSERT_TRUE(agent->setDestination(goal));

    int offMesh = 0, inBuilding = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        swarm.engine.step(kStep);
        if (frame % 10 != 0) continue;
        for (size_t i = 0; i < swarm.agents.size(); ++i) {
            const Vec3 p = swarm.at(i);
            offMesh += swarm.nav.isOnMesh(p, 0.2f) ? 0 : 1;
            inBuilding += (p.x > 20 && p.x < 40 && p.z > 10 && p.z < 30) ? 1 : 0;
        }
    }
    EXPECT_EQ(offMesh, 0);
    EXPECT_EQ(inBuilding, 0);
    // They gathered at the goal: 300 agents of radius 0.5 fill a disc about 9 units across.
    int near = 0;
    for (size_t i = 0; i < swarm.agents.size(); ++i)
        near += std::hypot(swarm.at(i).x - goal.x, swarm.at(i).z - goal.z) < 14.0f ? 1 : 0;
    EXPECT_GE(near, 285);
    EXPECT_GT(swarm.closestPair(), 0.5f) << "nobody stacked on anybody";
    // No jitter in the crowd at the goal: over a second each agent walks about as far as it
    // ends up from where it was, not back and forth.
    std::vector<Vec3> start, previous;
    for (size_t i = 0; i < swarm.agents.size(); ++i) start.push_back(swarm.at(i));
    previous = start;
    float walked = 0.0f, net = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        swarm.engine.step(kStep);
        for (size_t i = 0; i < swarm.agents.size(); ++i) {
            walked += glm::distance(previous[i], swarm.at(i));
            previous[i] = swarm.at(i);
        }
    }
    for (size_t i = 0; i < swarm.agents.size(); ++i) net += glm::distance(start[i], swarm.at(i));
    EXPECT_LT(walked, net * 1.5f + 0.05f * float(swarm.agents.size()));
}

}  // namespace
}  // namespace gl::test
