#pragma once
// What the physics layer hands to the contact hooks of a component. A Contact lives only for
// the duration of the callback; keep a Ref to its collider if you need it later.
#include "platform/core/math.h"

#include <vector>

namespace gl {

class Collider;
class SceneObject;

struct ContactPoint {
    Vec3 point{0.0f};         // world position, midway between the two surfaces
    Vec3 normal{0.0f};        // unit, pointing from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the two overlap
};

struct Contact {
    Collider* collider = nullptr;      // the other collider (never null in a callback)
    Collider* thisCollider = nullptr;  // the receiving object's own collider
    std::vector<ContactPoint> points;  // at least one

    SceneObject& otherObject() const;
    Vec3 point() const { return points.front().point; }
    Vec3 normal() const { return points.front().normal; }
};

// Optional: a component that also wants to hear when a trigger contact ends derives from this
// as well as from Component.
class TriggerExitListener {
public:
    virtual ~TriggerExitListener() = default;
    virtual void onTriggerExit(Collider& other) = 0;
};

}  // namespace gl
