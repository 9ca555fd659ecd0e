/*
 * Looks up the current level's theme index in legsColors and sets that colour on the mesh's first
 * material, or logs why it could not.
 */
#include "world/level_legs_color_selector.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "state/game_registry.h"
#include "state/level.h"

namespace game {

void LevelLegsColorSelector::SetLevelColors() {
    const auto keep = [&](const auto&... why) {
        gl::logLine(gl::concat("LevelLegsColorSelector on '", sceneObject().name(), "': ", why...,
                               "; the legs keep the content's colour"));
    };
    const Level* level = registryOf(*this).currentLevel();
    if (!level) return keep("no current level");
    const int theme = int(level->myColorIndex);
    // Has to come before the size_t cast below: there -1 would turn into a huge index and be
    // logged as a missing colour.
    if (theme < 0) return;  // Default: no theme
    // With 3 colours listed, themes 0 to 2 pass and 3 is logged.
    if (size_t(theme) >= legsColors.size())
        return keep("no legs colour ", theme, " (", legsColors.size(), " listed)");
    const gl::MaterialPtr own = myMesh->material(0);
    if (!own) return keep("myMesh has no material");
    own->setColor(kColorProperty, legsColors[size_t(theme)]);
}

}  // namespace game
