#pragma once
// A scene's own light: sun, hemisphere ambient, fog and colour grade. The first active one in
// the scene is used in place of the render system's lighting(); a scene without one is drawn
// with that (the plain daylight of Lighting's defaults unless the program sets another).
#include "platform/core/component.h"
#include "platform/render/render_system.h"

namespace gl {

class Engine;

class SceneLighting : public Component {
public:
    Lighting lighting;

    // The lighting a frame of `engine`'s scene is drawn with: the first active SceneLighting's,
    // else `fallback`.
    static const Lighting& of(Engine& engine, const Lighting& fallback);
};

}  // namespace gl
