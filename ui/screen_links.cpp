/*
 * Looks up the HUD by its concrete type and matches a scene's name to a level number.
 */
#include "ui/screen_links.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/game_registry.h"
#include "ui/game_play_screen.h"

namespace game {

GamePlayScreen* gamePlayScreenOf(const GameRegistry& registry) {
    return dynamic_cast<GamePlayScreen*>(registry.hud());
}

}  // namespace game

namespace game {

bool isLevelScene(const gl::Engine& engine, int buildIndex, int levelNumber) {
    const auto& scenes = engine.buildList();
    if (buildIndex < 0 || buildIndex >= int(scenes.size())) return false;
    // The closing underscore keeps level 1 from matching "Level_10_".
    return scenes[size_t(buildIndex)].name.starts_with(gl::concat("Level_", levelNumber, "_"));
}

}  // namespace game
