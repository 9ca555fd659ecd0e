/*
 * Publishes the navigation agent to the shared component registry under a text name, with two
 * float fields that go through its getters and setters and carry ranges.
 */
#include "platform/nav/register_nav_types.h"

#include "platform/core/component_types.h"
#include "platform/nav/nav_mesh_agent.h"

namespace gl {

void registerNavTypes() {
    ComponentTypes::instance()
        .define<NavMeshAgent>("NavMeshAgent")
        .property<float>("speed", &NavMeshAgent::speed, &NavMeshAgent::setSpeed)
        .range(0, 100)  // scene units per second
        .property<float>("stoppingDistance", &NavMeshAgent::stoppingDistance,
                         &NavMeshAgent::setStoppingDistance)
        .range(0, 100);  // scene units
}

}  // namespace gl
