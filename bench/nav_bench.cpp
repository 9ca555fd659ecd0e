// The navigation layer's crowd next to DetourCrowd's own doing the same job in the same run: a
// crowd of agents on a flat 300 x 40 level chasing one point, one frame per iteration. Both
// sides start from the same positions and run the same fixed number of frames; meanX shows how
// far each crowd got. DetourCrowd is set up as the layer used it before it steered its own.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/internal/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace gl {
namespace {

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

CrowdPtr makeCrowd(int maxAgents, float maxAgentRadius, dtNavMesh& mesh) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(maxAgents, maxAgentRadius, &mesh)) return nullptr;
    crowd->getEditableFilter(0)->setIncludeFlags(nav_detail::kWalkableFlag);
    crowd->getEditableFilter(0)->setExcludeFlags(0);

    // Medium-quality adaptive sampling: good enough for dozens of humans funnelling onto a
    // leg at a fraction of the cost of the finer settings.
    dtObstacleAvoidanceParams avoidance;
    std::memcpy(&avoidance, crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

dtCrowdAgentParams makeAgentParams(float radius, float height, float speed, float acceleration) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    // How far neighbours and walls are looked for, and how far ahead the path is straightened.
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

constexpr float kFrame = 0.02f;
const Vec3 kChasePoint(250, 0, 20);

struct Level {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

// 1-unit squares, as a level's ground is many triangles.
Level flatLevel(float length, float width) {
    Level level;
    for (float x = 0; x < length; x += 1)
        for (float z = 0; z < width; z += 1) {
            const int b = int(level.vertices.size());
            level.vertices.insert(level.vertices.end(), {Vec3(x, 0, z), Vec3(x + 1, 0, z),
                                                         Vec3(x + 1, 0, z + 1), Vec3(x, 0, z + 1)});
            level.indices.insert(level.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        }
    return level;
}

const Level& level() {
    static const Level l = flatLevel(300, 40);
    return l;
}

// A block of agents at one end of the level, 1.2 units apart.
std::vector<Vec3> startPositions(int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(5 + 1.2f * float(i / 25), 0, 5 + 1.2f * float(i % 25));
    return out;
}

void BM_CrowdLayer(benchmark::State& state) {
    const int count = int(state.range(0));
    Engine engine;
    NavigationSystem& nav = engine.addSystem(std::make_unique<NavigationSystem>());
    if (!nav.bake(level().vertices, level().indices)) state.SkipWithError("bake failed");
    for (const Vec3& p : startPositions(count)) {
        SceneObject& object = engine.scene().createObject("human");
        object.transform().setPosition(p);
        object.addComponent<NavMeshAgent>().setDestination(kChasePoint);
    }
    engine.step(kFrame);  // the first frame sets the clocks; the crowd moves from the next
    for (auto _ : state) nav.update(engine.time());
    // Where the crowd got to: the same figure on both sides shows they did the same work.
    double sumX = 0;
    for (NavMeshAgent* agent : engine.scene().findComponents<NavMeshAgent>())
        sumX += agent->transform().position().x;
    state.counters["meanX"] = sumX / count;
}

void BM_CrowdBare(benchmark::State& state) {
    const int count = int(state.range(0));
    NavBakeSettings settings;
    nav_detail::BakeResult baked =
        nav_detail::buildNavMesh(level().vertices, level().indices, settings);
    CrowdPtr crowd = makeCrowd(1024, 2.0f, *baked.mesh);
    const dtCrowdAgentParams params = makeAgentParams(0.5f, 2.0f, 3.5f, 8.0f);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    dtPolyRef target = 0;
    float targetPoint[3];
    query->findNearestPoly(&kChasePoint.x, crowd->getQueryHalfExtents(), crowd->getFilter(0),
                           &target, targetPoint);
    for (const Vec3& p : startPositions(count)) {
        const int index = crowd->addAgent(&p.x, &params);
        crowd->requestMoveTarget(index, target, targetPoint);
    }
    // A game reads every agent's position and velocity back each frame.
    std::vector<Vec3> positions(static_cast<size_t>(count));
    std::vector<Vec3> velocities(static_cast<size_t>(count));
    crowd->update(kFrame, nullptr);  // matches the layer's first frame
    for (auto _ : state) {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < count; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            positions[size_t(i)] = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
            velocities[size_t(i)] = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(velocities.data());
    }
    double sumX = 0;
    for (const Vec3& p : positions) sumX += p.x;
    state.counters["meanX"] = sumX / count;
}

void BM_Bake300x40(benchmark::State& state) {
    NavigationSystem nav;
    for (auto _ : state) benchmark::DoNotOptimize(nav.bake(level().vertices, level().indices));
    state.counters["polygons"] = nav.polygonCount();
}

// Fixed frame counts: both sides replay the same stretch of the chase.
BENCHMARK(BM_CrowdLayer)->Arg(100)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdBare)->Arg(100)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdLayer)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdBare)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bake300x40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gl
