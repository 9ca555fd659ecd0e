#include "platform/nav/internal/crowd.h"

#include "platform/nav/internal/nav_mesh_builder.h"

#include <cstring>

namespace gl::nav_detail {

CrowdPtr makeCrowd(int maxAgents, float maxAgentRadius, dtNavMesh& mesh) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(maxAgents, maxAgentRadius, &mesh)) return nullptr;
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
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

}  // namespace gl::nav_detail
