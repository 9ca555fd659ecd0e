#pragma once
// One colour variation of a level colour theme, edited as part of a LevelColorSelector.
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace game {

struct ColorVariety {
    // The renderer whose whole material list makes up this variation (usually hidden).
    gl::Ref<gl::MeshRenderer> colorMesh;
};

}  // namespace game
