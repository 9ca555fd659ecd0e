#include "app/script_targets.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

#include <string_view>

namespace gl::app {

namespace {

// The first path segment names a root object; the rest is found below it.
SceneObject* findByPath(Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : scene.roots()) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* o = root->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace

void aimScriptAtScene(InputScript& script, Engine& e) {
    script.setWorldToScreen([&e](const Vec3& world) -> std::optional<Vec2> {
        Camera* camera = Camera::main(e);
        if (!camera) return std::nullopt;
        const Vec3 p = camera->worldToScreenPoint(world);
        // Behind the camera it has no screen point to tap.
        return p.z > 0.0f ? std::optional<Vec2>(Vec2(p.x, p.y)) : std::nullopt;
    });
    script.setInterfaceCentre([&e](const std::string& path) -> std::optional<Vec2> {
        SceneObject* target = findByPath(e.scene(), path);
        RectTransform* rect = target ? target->getComponent<RectTransform>() : nullptr;
        return rect ? std::optional<Vec2>(rect->screenPosition()) : std::nullopt;
    });
}

}  // namespace gl::app
