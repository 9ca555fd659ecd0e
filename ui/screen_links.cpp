#include "ui/screen_links.h"

#include "state/game_registry.h"
#include "ui/game_play_screen.h"

namespace game {

GamePlayScreen* gamePlayScreenOf(const GameRegistry& registry) {
    return dynamic_cast<GamePlayScreen*>(registry.hud());
}

}  // namespace game
