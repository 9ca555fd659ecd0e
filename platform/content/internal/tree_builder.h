#pragma once
// Makes live scene objects from a checked TreePlan, inside one load batch: every object and
// component exists and every field is set before the first onCreate runs.
#include "platform/content/internal/tree_plan.h"
#include "platform/core/math.h"

#include <optional>
#include <vector>

namespace gl {
class Scene;
class SceneObject;
}  // namespace gl

namespace gl::content {

struct Placement {
    SceneObject* parent = nullptr;  // the top-level objects go under it, keeping local values
    // For a copy at a world pose: the root's world position and rotation.
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

// The top-level objects made, in file order.
std::vector<SceneObject*> buildTree(Scene& scene, const TreePlan& plan, const Placement& where);

}  // namespace gl::content
