#pragma once
// Base of the shapes a scene object takes part in physics with. A collider follows its object's
// transform (scale included) and carries the object's tag and layer. On an object with a
// Rigidbody its solid colliders form that body; otherwise it is static (moving it by its
// transform is allowed). Triggers report entries and never push.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gl {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };
    virtual Kind kind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // Offset of the shape from the object's origin, in the object's local units.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // The Rigidbody this collider moves with, if any (same object).
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the physics world.
    bool inWorld() const { return world_ != nullptr; }

protected:
    void onEnable() override;
    void onDisable() override;
    // Size fields changed: the shape is rebuilt before the next step or query.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    // How many switched-off pairs name this collider, so the contact gate looks pairs up only
    // for colliders that have any. World bookkeeping, not the collider's state, so kept on a
    // const collider too.
    mutable int ignoredPairs_ = 0;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
};

}  // namespace gl
