// The navigation layer's cost next to bare DetourCrowd doing the same work in the same run:
// a crowd of agents on a flat 300 x 40 level chasing one point, one frame per iteration. Both
// sides start from the same positions and run the same fixed number of frames, so they
// simulate the same thing; the layer's extra is the ratio of the two.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/internal/crowd.h"
#include "platform/nav/internal/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"

#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace gl {
namespace {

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
    nav_detail::CrowdPtr crowd = nav_detail::makeCrowd(1024, 2.0f, *baked.mesh);
    const dtCrowdAgentParams params = nav_detail::makeAgentParams(0.5f, 2.0f, 3.5f, 8.0f);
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
