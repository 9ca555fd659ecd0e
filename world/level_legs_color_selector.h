#pragma once
// Sets the legs' colour of the level's colour theme on the legs' own material. Nothing in the
// game calls it: content binds SetLevelColors where it wants the legs recoloured.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

#include <string_view>
#include <vector>

namespace gl {
class MeshRenderer;
}

namespace game {

class LevelLegsColorSelector : public gl::Component {
public:
    // The legs' colour, by theme index (A = 0, B = 1, ...).
    std::vector<gl::Color> legsColors;
    // The legs' mesh; its material 0 is made its own before it is recoloured.
    gl::Ref<gl::MeshRenderer> myMesh;

    // The material property the legs' colour is set under. The legs' materials read their base
    // colour from it (content names it as the PrimitiveMesh's colorProperty).
    static constexpr std::string_view kColorProperty = "Color_F8E92B3B";

    void SetLevelColors();
};

}  // namespace game
