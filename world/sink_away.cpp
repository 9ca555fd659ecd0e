#include "world/sink_away.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

constexpr float kLieSeconds = 5.0f;  // a dead creature lies this long before it sinks
constexpr float kSinkDepth = 1.0f;   // units, sunk over one second

}  // namespace

gl::Routine sinkAway(gl::Component& body) {
    gl::SceneObject& object = body.sceneObject();
    float lying = 0.0f;
    while (lying < kLieSeconds) {
        lying += body.time().deltaTime();
        co_await gl::EndOfFrame{};
    }
    const gl::Vec3 start = object.transform().position();
    const gl::Vec3 end = start - gl::Vec3(0.0f, kSinkDepth, 0.0f);
    gl::Scene& scene = body.engine().scene();
    if (gl::NavMeshAgent* walker = object.getComponent<gl::NavMeshAgent>()) scene.destroy(*walker);
    if (gl::CapsuleCollider* capsule = object.getComponent<gl::CapsuleCollider>())
        scene.destroy(*capsule);
    // The sink is scripted: physics must not pull the body down as well once the agent lets go.
    if (auto* rigidbody = object.getComponent<gl::Rigidbody>()) rigidbody->setKinematic(true);
    float t = 0.0f;
    while (t < 1.0f) {
        object.transform().setPosition(glm::mix(start, end, t));
        t += body.time().deltaTime();
        co_await gl::EndOfFrame{};
    }
    scene.destroy(object);
}

}  // namespace game
