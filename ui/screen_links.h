#pragma once
// The registry paths the screens read (ReferenceManager.instance -> gameManager, uiManager,
// currentLevel, gamePlayScreen), each null when a link on the way is missing or destroyed.
namespace game {

class GameManager;
class GamePlayScreen;
class Level;
class UiManager;

GameManager* currentGameManager();
UiManager* currentUiManager();
Level* currentLevel();
GamePlayScreen* currentHud();

}  // namespace game
