#pragma once
// The interface's own view of the registry's screens: the HUD as the GamePlayScreen it is. Null
// when the scene has no registry, a link on the way is missing, or the HUD is another kind.
// And what the screens that leave a level ask of the build list.
namespace gl {
class Engine;
}

namespace game {

class GamePlayScreen;
class GameRegistry;

GamePlayScreen* gamePlayScreenOf(const GameRegistry& registry);

// Whether the build list's scene at `buildIndex` plays level `levelNumber`: its name starts
// with "Level_" n "_". A build that lists other scenes between the levels (the bonus level, say)
// must not send the player into them by counting.
bool isLevelScene(const gl::Engine& engine, int buildIndex, int levelNumber);

}  // namespace game
