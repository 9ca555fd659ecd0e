#pragma once
// Registers the physics components (the box, sphere and capsule colliders and the rigid body)
// with their content fields.
namespace gl {

void registerPhysicsTypes();

}  // namespace gl
