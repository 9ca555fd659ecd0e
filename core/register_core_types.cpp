/*
 * Ties the names that content uses to C++ members. Each define call opens a component type under a
 * string name, and the chained calls attach fields and operations to it through member pointers.
 * Nothing is created or wired here; the table only describes what content may set or call.
 */
#include "core/register_core_types.h"

#include "core/game_manager.h"
#include "core/level.h"
#include "core/reference_linker.h"
#include "core/reference_manager.h"
#include "core/ui_manager.h"
#include "ui/main_menu_screen.h"
#include "ui/next_level_panel.h"
#include "legs/cam_zoom_effect.h"
#include "legs/camera_shake.h"
#include "legs/player_script.h"
#include "legs/rotation_poin_manager.h"
#include "legs/steping_input_controller.h"
#include "platform/core/component_types.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"
#include "services/fb_manager.h"
#include "ui/bonus_level_game_over_screen.h"
#include "ui/game_over_screen.h"
#include "ui/game_play_screen.h"
#include "world/human_voices.h"

#include <utility>

namespace game {

// Content can use these names only after this has run.
void registerCoreTypes() {
    // Bound by reference so that the definitions land in the shared table rather than in a copy.
    auto& types = gl::ComponentTypes::instance();

    // The strings are what content refers to, so renaming a C++ member needs no content change as
    // long as its string stays. CamZoomEffect is both a type and a field name here, hence the
    // qualified member pointer.
    types.define<ReferenceManager>("ReferenceManager")
        .field("gameManager", &ReferenceManager::gameManager)
        .field("uiManager", &ReferenceManager::uiManager)
        .field("audioManager", &ReferenceManager::audioManager)
        .field("stageDoneParticles", &ReferenceManager::stageDoneParticles)
        .field("cameraTransform", &ReferenceManager::cameraTransform)
        .field("cameraShake", &ReferenceManager::cameraShake)
        .field("humanVoicesObject", &ReferenceManager::humanVoicesObject)
        .field("CamZoomEffect", &ReferenceManager::CamZoomEffect)
        .field("rpManager", &ReferenceManager::rpManager)
        .field("fBManager", &ReferenceManager::fBManager);

    // The linker exposes an fBManager field of its own, apart from the registry's field of the
    // same name.
    types.define<ReferenceLinker>("ReferenceLinker")
        .field("fBManager", &ReferenceLinker::fBManager);

    // currentLevel may be left unset: OnLevelComplete then logs and skips the analytics event but
    // still opens the screen. GameManager::start also writes isGameRunning, setting it to true.
    types.define<GameManager>("GameManager")
        .field("inputController", &GameManager::inputController)
        .field("playerScript", &GameManager::playerScript)
        .field("camera", &GameManager::camera)
        .field("isGameRunning", &GameManager::isGameRunning)
        .field("currentLevel", &GameManager::currentLevel)
        .field("hasKilledHuman", &GameManager::hasKilledHuman)
        .operation("StopAllEnemies", &GameManager::StopAllEnemies)
        .operation("OnLevelComplete", &GameManager::OnLevelComplete);

    // Operations are called by name, so the spelling PointeEnter has to stay as it is in the
    // string. ShowBonusLevelGameOver depends on the bonusLevelGameOverScreen field and only logs
    // when that is empty. The static level events are not registered here.
    types.define<UiManager>("UiManager")
        .field("gamePlayScreen", &UiManager::gamePlayScreen)
        .field("mainMenuScreen", &UiManager::mainMenuScreen)
        .field("gameOverScreen", &UiManager::gameOverScreen)
        .field("NextLevelScreen", &UiManager::NextLevelScreen)
        .field("bonusLevelGameOverScreen", &UiManager::bonusLevelGameOverScreen)
        .field("delayToShowWinScreen", &UiManager::delayToShowWinScreen)
        .field("GameEndCountDownText", &UiManager::GameEndCountDownText)
        .field("HandObject", &UiManager::HandObject)
        .operation("ResetLevel", &UiManager::ResetLevel)
        .operation("ShowBonusLevelGameOver", &UiManager::ShowBonusLevelGameOver)
        .operation("PointeEnter", &UiManager::PointeEnter)
        .operation("PointerExit", &UiManager::PointerExit)
        .operation("OnReplay", &UiManager::OnReplay)
        .operation("OnReset", &UiManager::OnReset);

    using Color = Level::myColorType;
    // myColorIndex is an enum, so it carries a table from names to values: "B" in content becomes
    // Color::B. A new enum value needs its own pair here before content can name it. myLevelNumber
    // is the number that GameManager::OnLevelComplete sends to analytics.
    types.define<Level>("Level")
        .field("isBonusLevel", &Level::isBonusLevel)
        .field("TotalCrates", &Level::TotalCrates)
        .field("TotalCratesDestroyed", &Level::TotalCratesDestroyed)
        .field("TotalNumberOfCoinsCollected", &Level::TotalNumberOfCoinsCollected)
        .field("BonusChests", &Level::BonusChests)
        .field("ChestCoins", &Level::ChestCoins)
        .field("myLevelNumber", &Level::myLevelNumber)
        .field("maxScore", &Level::maxScore)
        .field("multiplierStep", &Level::multiplierStep)
        .field("maxComboMultiplier", &Level::maxComboMultiplier)
        .field("myColorIndex", &Level::myColorIndex,
               {std::pair{"Default", Color::Default}, std::pair{"A", Color::A},
                std::pair{"B", Color::B}, std::pair{"C", Color::C}, std::pair{"D", Color::D},
                std::pair{"E", Color::E}})
        .field("currentScore", &Level::currentScore)
        .field("currentMulti", &Level::currentMulti)
        .field("HumansKilled", &Level::HumansKilled)
        .field("aliensKilled", &Level::aliensKilled)
        .field("catapultsKilled", &Level::catapultsKilled)
        .operation("OnComboUp", &Level::OnComboUp)
        .operation("OnComboReset", &Level::OnComboReset)
        .operation("OnBonusCrateDestroyed", &Level::OnBonusCrateDestroyed);
}

}  // namespace game
