#pragma once
// The ball a catapult throws. It falls under its own gravity (the engine's gravity switched off
// on its body) so that the catapult's computed arc holds whatever the ball's mass. Landing on the
// ground or on a foot costs the legs health; any first contact stops it, shows the effect, and
// removes it timeToDestroy seconds later.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/object.h"

#include <string>

namespace gl {
class Animator;
class Rigidbody;
class SphereCollider;
struct Contact;
}  // namespace gl

namespace game {

class SandBall : public gl::Component {
public:
    float damage = 0.0f;                   // health taken from the legs at each landing contact
    float timeToDestroy = 0.0f;            // seconds (>= 0) from landing to removal
    float speed = 10.0f;                   // unused: the catapult's arc sets the speed
    gl::TemplateRef destructionParticles;  // copied where the ball lands
    bool useGravity = true;                // false: the ball flies straight on
    // The ball's own components, found at creation.
    gl::Ref<gl::Rigidbody> rb;
    gl::Ref<gl::Animator> anim;  // has the boolean "IsDestroyed"
    gl::Ref<gl::SphereCollider> myCollider;
    bool hasHit = false;  // landed

    // Removes the ball.
    void DestroyMe();

    void onCreate() override;
    void fixedUpdate() override;
    void onContactBegin(const gl::Contact& contact) override;

private:
    void land();
    void warn(const std::string& what);
};

}  // namespace game
