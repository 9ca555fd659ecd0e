#pragma once
// The interface's own view of the registry's screens: the HUD as the GamePlayScreen it is. Null
// when the scene has no registry, a link on the way is missing, or the HUD is another kind.
namespace game {

class GamePlayScreen;
class GameRegistry;

GamePlayScreen* gamePlayScreenOf(const GameRegistry& registry);

}  // namespace game
