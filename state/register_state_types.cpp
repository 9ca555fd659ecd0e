/*
 * Describes the state components to the engine's type registry, so that content can create them,
 * fill their fields and call their operations by name. Each definition is one chain, in which
 * required and range qualify the field named just before them, so a new field must not be put
 * between a field and its qualifier. The strings are the names content uses: changing one breaks
 * the content that spells it, even if the C++ member keeps its name. Fields typed by a class whose
 * header is not included here use namedRefField, which takes the class name as text that the
 * compiler cannot check.
 */
#include "state/register_state_types.h"

#include "platform/core/component_types.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"
#include "services/fb_manager.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_linker.h"
#include "state/reference_manager.h"
#include "state/screens.h"
#include "state/time_scale_hold.h"
#include "state/ui_manager.h"

#include <utility>

namespace game {

void registerStateTypes() {
    // The same registry serves lookups during play: setChestCoins in level.cpp finds "BonusChest"
    // and its field through it.
    auto& types = gl::ComponentTypes::instance();

    // The interfaces the screens implement, so content may wire a screen where one is asked.
    types.define<Hud>("Hud");
    types.define<EndScreen>("EndScreen");
    // Abstract like the two screens above, so the component wired to such a reference is of a
    // class that implements it.
    types.define<TimeScaleHolder>("TimeScaleHolder");

    // The three required managers must be wired or the content check refuses the scene. The other
    // references may stay empty, so code that reads them has to allow for that. fBManager is
    // usually replaced at start by the one on the persistent linker object.
    types.define<ReferenceManager>("ReferenceManager")
        .field("gameManager", &ReferenceManager::gameManager)
        .required()
        .field("uiManager", &ReferenceManager::uiManager)
        .required()
        .field("audioManager", &ReferenceManager::audioManager)
        .required()
        .field("stageDoneParticles", &ReferenceManager::stageDoneParticles)
        .field("cameraTransform", &ReferenceManager::cameraTransform)
        .namedRefField("cameraShake", &ReferenceManager::cameraShake, "CameraShake")
        .namedRefField("humanVoicesObject", &ReferenceManager::humanVoicesObject, "HumanVoices")
        .namedRefField("CamZoomEffect", &ReferenceManager::CamZoomEffect, "CamZoomEffect")
        .namedRefField("rpManager", &ReferenceManager::rpManager, "RotationPoinManager")
        .field("fBManager", &ReferenceManager::fBManager);

    // ReferenceManager::start copies this reference over the scene's own, so the value wired here
    // wins whenever the linker is found.
    types.define<ReferenceLinker>("ReferenceLinker")
        .field("fBManager", &ReferenceLinker::fBManager);

    // currentLevel can be wired, but Level::start overwrites it with the level that is starting.
    // isGameRunning also changes during play: a bonus level clears it when a round of chests ends.
    types.define<GameManager>("GameManager")
        .namedRefField("inputController", &GameManager::inputController, "StepingInputController")
        .required()
        .namedRefField("playerScript", &GameManager::playerScript, "PlayerScript")
        .required()
        .field("camera", &GameManager::camera)
        .required()
        .field("isGameRunning", &GameManager::isGameRunning)
        .field("isPaused", &GameManager::isPaused)
        .field("currentLevel", &GameManager::currentLevel)
        .field("hasKilledHuman", &GameManager::hasKilledHuman)
        .operation("StopAllEnemies", &GameManager::StopAllEnemies)
        .operation("OnLevelComplete", &GameManager::OnLevelComplete);

    // The static events are not fields, so content raises OnLevelReset through the ResetLevel
    // operation. bonusLevelGameOverScreen is optional because ShowBonusLevelGameOver copes with an
    // empty reference.
    types.define<UiManager>("UiManager")
        .field("gamePlayScreen", &UiManager::gamePlayScreen)
        .required()
        .namedRefField("mainMenuScreen", &UiManager::mainMenuScreen, "MainMenuScreen")
        .field("gameOverScreen", &UiManager::gameOverScreen)
        .required()
        .namedRefField("NextLevelScreen", &UiManager::NextLevelScreen, "NextLevelPanel")
        .namedRefField("bonusLevelGameOverScreen", &UiManager::bonusLevelGameOverScreen,
                       "BonusLevelGameOverScreen")
        .field("delayToShowWinScreen", &UiManager::delayToShowWinScreen)
        .range(0, 60)  // seconds
        .field("GameEndCountDownText", &UiManager::GameEndCountDownText)
        .required()
        .field("HandObject", &UiManager::HandObject)
        .operation("ResetLevel", &UiManager::ResetLevel)
        .operation("ShowBonusLevelGameOver", &UiManager::ShowBonusLevelGameOver)
        .operation("PointeEnter", &UiManager::PointeEnter)
        .operation("PointerExit", &UiManager::PointerExit)
        .operation("OnReplay", &UiManager::OnReplay)
        .operation("OnReset", &UiManager::OnReset);

    using Color = Level::myColorType;
    // The lower bounds match what Level relies on: maxScore stays above 0 as a divisor, and
    // maxComboMultiplier is at least 1, the value a combo reset returns to. Level number 0 is
    // allowed, but start does not save it as the level last played. Values given for currentScore
    // and currentMulti last only until start resets them. Colours are written by name, so
    // "Default" stands for -1. The kill handlers take a score and a position and are not offered
    // as operations.
    types.define<Level>("Level")
        .field("isBonusLevel", &Level::isBonusLevel)
        .field("TotalCrates", &Level::TotalCrates)
        .range(0, 10000)
        .field("TotalCratesDestroyed", &Level::TotalCratesDestroyed)
        .range(0, 10000)
        .field("TotalNumberOfCoinsCollected", &Level::TotalNumberOfCoinsCollected)
        .range(0, 1e9)
        .field("BonusChests", &Level::BonusChests)
        .field("ChestCoins", &Level::ChestCoins)
        .range(0, 1e6)  // coins in each chest
        .field("myLevelNumber", &Level::myLevelNumber)
        .range(0, 1000)
        .field("maxScore", &Level::maxScore)
        .range(0.01, 1e6)  // points
        .field("multiplierStep", &Level::multiplierStep)
        .range(0, 100)
        .field("maxComboMultiplier", &Level::maxComboMultiplier)
        .range(1, 1000)
        .field("myColorIndex", &Level::myColorIndex,
               {std::pair{"Default", Color::Default}, std::pair{"A", Color::A},
                std::pair{"B", Color::B}, std::pair{"C", Color::C}, std::pair{"D", Color::D},
                std::pair{"E", Color::E}})
        .field("currentScore", &Level::currentScore)
        .range(0, 1e6)  // points
        .field("currentMulti", &Level::currentMulti)
        .range(0, 1000)
        .field("HumansKilled", &Level::HumansKilled)
        .range(0, 1e9)
        .field("aliensKilled", &Level::aliensKilled)
        .range(0, 1e9)
        .field("catapultsKilled", &Level::catapultsKilled)
        .range(0, 1e9)
        .operation("OnComboUp", &Level::OnComboUp)
        .operation("OnComboReset", &Level::OnComboReset)
        .operation("OnBonusCrateDestroyed", &Level::OnBonusCrateDestroyed);
}

}  // namespace game
