#pragma once
// Gives a mesh of the scenery the materials of the level's colour theme: the theme is an index
// into this selector's variations, and a level without one (Default) leaves the content's
// colours.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "world/color_variety.h"

#include <vector>

namespace gl {
class MeshRenderer;
}

namespace game {

class LevelColorSelector : public gl::Component {
public:
    // The mesh to recolour.
    gl::Ref<gl::MeshRenderer> myColorMesh;
    // The variations, by theme index (A = 0, B = 1, ...).
    std::vector<ColorVariety> levelColorsVariations;

    // Seconds from being enabled to recolouring: the level registers itself as the current one
    // at its start, which must have run by then.
    static constexpr double kColorDelay = 0.2;

    void SetLevelColors();

    void onEnable() override;
};

}  // namespace game
