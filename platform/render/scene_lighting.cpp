/*
 * Searches the scene anew on each call and returns a reference to the chosen lighting, not a copy.
 */
#include "platform/render/scene_lighting.h"

#include "platform/core/engine.h"

namespace gl {

const Lighting& SceneLighting::of(Engine& engine, const Lighting& fallback) {
    for (const SceneLighting* l : engine.scene().findComponents<SceneLighting>())
        if (l->isActiveAndEnabled()) return l->lighting;
    return fallback;
}

}  // namespace gl
