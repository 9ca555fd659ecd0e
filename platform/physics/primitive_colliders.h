#pragma once
// Box, sphere and capsule colliders. Dimensions are in the object's local units and are scaled
// by the transform's world scale.
#include "platform/physics/collider.h"

namespace gl {

class BoxCollider : public Collider {
public:
    Kind kind() const override { return Kind::Box; }
    const Vec3& size() const { return size_; }  // full edge lengths, each > 0
    void setSize(const Vec3& size);

private:
    Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    Kind kind() const override { return Kind::Sphere; }
    float radius() const { return radius_; }  // > 0; scaled by the largest scale axis
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

// Upright along the object's y axis: `height` is the full length including both caps.
class CapsuleCollider : public Collider {
public:
    Kind kind() const override { return Kind::Capsule; }
    float radius() const { return radius_; }  // > 0; scaled by the larger of x and z scale
    float height() const { return height_; }  // >= 0; a height below 2 radii is a sphere
    void setRadius(float radius);
    void setHeight(float height);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace gl
