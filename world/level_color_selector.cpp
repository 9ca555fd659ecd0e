/*
 * Gives a mesh the current level's colours by handing it the shared materials of the sample mesh
 * listed for that theme. Enabling schedules SetLevelColors by name after kColorDelay, so the
 * string must match the method.
 */
#include "world/level_color_selector.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "state/game_registry.h"
#include "state/level.h"

namespace game {

void LevelColorSelector::onEnable() {
    invoke("SetLevelColors", kColorDelay);
}

void LevelColorSelector::SetLevelColors() {
    const auto keep = [&](const auto&... why) {
        gl::logLine(gl::concat("LevelColorSelector on '", sceneObject().name(), "': ", why...,
                               "; the mesh keeps the content's colours"));
    };
    const Level* level = registryOf(*this).currentLevel();
    if (!level) return keep("no current level");
    const int theme = int(level->myColorIndex);
    if (theme < 0) return;  // Default: no theme
    // Negative themes have already returned, so the cast cannot wrap; with three variations,
    // themes 0 to 2 pass and 3 is logged.
    if (size_t(theme) >= levelColorsVariations.size())
        return keep("no colour variation ", theme, " (", levelColorsVariations.size(), " listed)");
    // A record's reference cannot be marked required, so it is checked here.
    const gl::MeshRenderer* variation = levelColorsVariations[size_t(theme)].colorMesh.get();
    if (!variation) return keep("colour variation ", theme, " has no colorMesh");
    myColorMesh->setSharedMaterials(variation->sharedMaterials());
}

}  // namespace game
