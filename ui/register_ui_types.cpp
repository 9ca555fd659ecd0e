/*
 * Describes the interface components to the component registry, so that content can refer to them
 * by name. One function walks through the types; each chain opens with the type's name, then ties
 * strings to member pointers for its fields and to methods for its operations. Modifiers such as
 * range and required qualify the field named just before them, so the order inside a chain
 * matters. The platform headers are included because several component headers only
 * forward-declare Image, Text or RectTransform, while registering a Ref field needs the complete
 * type. The motion components are added by a call at the end.
 */
#include "ui/register_ui_types.h"

#include "platform/core/component_types.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/bonus_level_game_over_screen.h"
#include "ui/death_score_text.h"
#include "ui/debug_enabler.h"
#include "ui/debug_panel.h"
#include "ui/game_over_screen.h"
#include "ui/game_play_screen.h"
#include "ui/keyboard_navigation.h"
#include "ui/left_hand_mirror.h"
#include "ui/main_menu_screen.h"
#include "ui/motion/register_motion_types.h"
#include "ui/next_leg_cue.h"
#include "ui/next_level_panel.h"
#include "ui/pause_menu.h"
#include "ui/progress_bar.h"
#include "ui/settings_panel.h"
#include "ui/stomp_button_blocker.h"
#include "ui/tutorial.h"
#include "ui/tutorial_manager.h"
#include "ui/tutorial_step.h"

namespace game {

// The strings are the names content uses, and the compiler doesn't check them against the members.
// Renaming a C++ member is safe as long as its string stays as it is; changing a string, even to
// mend its spelling, breaks content that uses the old one. A new public field or method stays
// unknown to content until it gets an entry here.
void registerUiTypes() {
    // Held by reference, so that the definitions below go into the shared registry and not into a
    // local copy.
    auto& types = gl::ComponentTypes::instance();

    // The two ranges belong to pointerOffset and currentMultiImageIndex, the fields directly above
    // them. Inserting a new field between a field and its range would silently move the limit to
    // the new one. The semicolon after the last operation ends the chain, so further entries go
    // before it.
    types.define<GamePlayScreen>("GamePlayScreen")
        .field("progressCongratulatoruText", &GamePlayScreen::progressCongratulatoruText)
        .field("healthBarText", &GamePlayScreen::healthBarText)
        .field("coinsText", &GamePlayScreen::coinsText)
        .field("keysImage", &GamePlayScreen::keysImage)
        .field("levelProgressBar", &GamePlayScreen::levelProgressBar)
        .field("comboMultiplier", &GamePlayScreen::comboMultiplier)
        .field("currentScoreText", &GamePlayScreen::currentScoreText)
        .field("scoreTextTarget", &GamePlayScreen::scoreTextTarget)
        .field("scoreTextParent", &GamePlayScreen::scoreTextParent)
        .field("scoreTextPrefab", &GamePlayScreen::scoreTextPrefab)
        .field("tipMarket", &GamePlayScreen::tipMarket)
        .field("tapPointer", &GamePlayScreen::tapPointer)
        .field("pointerOffset", &GamePlayScreen::pointerOffset)
        .range(-10000, 10000)  // scene units
        .field("cam", &GamePlayScreen::cam)
        .field("multiplierImage", &GamePlayScreen::multiplierImage)
        .field("multiplierImagesList", &GamePlayScreen::multiplierImagesList)
        .field("currentMultiImageIndex", &GamePlayScreen::currentMultiImageIndex)
        .range(0, 1000)  // index
        .operation("UpdateKeys", &GamePlayScreen::UpdateKeys)
        .operation("UpdateLevelProgressBar", &GamePlayScreen::UpdateLevelProgressBar)
        .operation("FlashProgressBar", &GamePlayScreen::FlashProgressBar)
        .operation("OnComboChangedSprite", &GamePlayScreen::OnComboChangedSprite)
        .operation("SetTapPointerPosition", &GamePlayScreen::SetTapPointerPosition)
        .operation("DisableTapPointer", &GamePlayScreen::DisableTapPointer)
        .operation("OnStomp", &GamePlayScreen::OnStomp);

    // Each duration carries its own range, 0 to 60 seconds; a range isn't shared by the fields
    // that follow it. The ease is registered through easeField instead of field, as are the other
    // eases in this function.
    types.define<DeathScoreText>("DeathScoreText")
        .field("timeToScale", &DeathScoreText::timeToScale)
        .range(0, 60)  // seconds
        .field("timeToReach", &DeathScoreText::timeToReach)
        .range(0, 60)  // seconds
        .easeField("tweenType", &DeathScoreText::tweenType)
        .field("myText", &DeathScoreText::myText);

    // fillAmount and canFill are registered although they describe a motion under way: the target
    // fraction, and whether the displayed fill is still moving towards it. SetProgressBar shows
    // that an operation may take an argument, here a float. GetCurrentProgress has no entry, so it
    // can be called from C++ but not bound by content. The shake's scale, leg times and cycle
    // count are constants in the class and can't be tuned from content either.
    types.define<ProgressBar>("ProgressBar")
        .field("speed", &ProgressBar::speed)
        .range(0, 100)  // fill per second
        .field("startingProgress", &ProgressBar::startingProgress)
        .range(0, 1)  // fraction
        .field("progressBarFiller", &ProgressBar::progressBarFiller)
        .field("hasHaptic", &ProgressBar::hasHaptic)
        .field("fillAmount", &ProgressBar::fillAmount)
        .range(0, 1)  // fraction
        .field("canFill", &ProgressBar::canFill)
        .easeField("shakeOnDecreaseEase", &ProgressBar::shakeOnDecreaseEase)
        .field("ImageToFlash", &ProgressBar::ImageToFlash)
        .field("TextToFlash", &ProgressBar::TextToFlash)
        .field("currentScale", &ProgressBar::currentScale)
        .range(-100, 100)  // scale factors
        .operation("SetProgressBar", &ProgressBar::SetProgressBar)
        .operation("ShakeOnDecrease", &ProgressBar::ShakeOnDecrease)
        .operation("OnReset", &ProgressBar::OnReset);

    // OnNextLevel and OnNext are separate operations bound to separate methods, so a button wired
    // to one name does not reach the other. None of the fields is marked required.
    types.define<GameOverScreen>("GameOverScreen")
        .field("stars", &GameOverScreen::stars)
        .field("humansKilled", &GameOverScreen::humansKilled)
        .field("babiesKilled", &GameOverScreen::babiesKilled)
        .field("coinsEarned", &GameOverScreen::coinsEarned)
        .field("GameOverText", &GameOverScreen::GameOverText)
        .field("Keys", &GameOverScreen::Keys)
        .field("Chest", &GameOverScreen::Chest)
        .field("NextButton", &GameOverScreen::NextButton)
        .field("scoreText", &GameOverScreen::scoreText)
        .field("bestScoreText", &GameOverScreen::bestScoreText)
        .operation("OnGameOver", &GameOverScreen::OnGameOver)
        .operation("OnReplay", &GameOverScreen::OnReplay)
        .operation("OnNextLevel", &GameOverScreen::OnNextLevel)
        .operation("OnNext", &GameOverScreen::OnNext);

    // OnNextLevel is also an operation name of GameOverScreen and NextLevelPanel. The names don't
    // clash, because each belongs to the type whose chain it stands in and is bound to that
    // class's own method.
    types.define<BonusLevelGameOverScreen>("BonusLevelGameOverScreen")
        .field("NumberOfCoinsCollected", &BonusLevelGameOverScreen::NumberOfCoinsCollected)
        .field("RV_Button", &BonusLevelGameOverScreen::RV_Button)
        .operation("OnNextLevel", &BonusLevelGameOverScreen::OnNextLevel)
        .operation("OnWatchRV", &BonusLevelGameOverScreen::OnWatchRV);

    types.define<MainMenuScreen>("MainMenuScreen")
        .field("currencyText", &MainMenuScreen::currencyText);

    // Uses defineRecord where the components use define, and lists fields only, with no
    // operations. Rotations are limited to one full turn either way, so a turn of 450 degrees lies
    // outside the range and has to be written as 90. Positions get a wider limit, 100000 canvas
    // pixels in each direction.
    types.defineRecord<TutorialStep>("TutorialStep")
        .field("forTapping", &TutorialStep::forTapping)
        .field("forPointing", &TutorialStep::forPointing)
        .field("tutorialString", &TutorialStep::tutorialString)
        .field("handpointerPosition", &TutorialStep::handpointerPosition)
        .range(-1e5, 1e5)  // canvas pixels
        .field("handPointerRotation", &TutorialStep::handPointerRotation)
        .range(-360, 360)  // degrees
        .field("groundTapPosition", &TutorialStep::groundTapPosition)
        .range(-1e5, 1e5)  // canvas pixels
        .field("ArrowRotation", &TutorialStep::ArrowRotation)
        .range(-360, 360)  // degrees
        .field("arrowPosition", &TutorialStep::arrowPosition)
        .range(-1e5, 1e5)  // canvas pixels
        .field("messageContainerPosition", &TutorialStep::messageContainerPosition)
        .range(-1e5, 1e5)  // canvas pixels
        .field("ObjectsToTurnOff", &TutorialStep::ObjectsToTurnOff)
        .field("ObjectsToTurnOn", &TutorialStep::ObjectsToTurnOn)
        .field("OnDone", &TutorialStep::OnDone);
    // tutorialStepIndex is limited to 0 to 1000, a fixed bound that doesn't follow the number of
    // entries in steps. A value inside the range can therefore still lie past the end of a short
    // list.
    types.define<TutorialManager>("TutorialManager")
        .field("Blocker", &TutorialManager::Blocker)
        .field("steps", &TutorialManager::steps)
        .field("Arrow", &TutorialManager::Arrow)
        .field("ArrowContainer", &TutorialManager::ArrowContainer)
        .field("HandPointer", &TutorialManager::HandPointer)
        .field("PointerIcon", &TutorialManager::PointerIcon)
        .field("messageText", &TutorialManager::messageText)
        .field("tutorialStepIndex", &TutorialManager::tutorialStepIndex)
        .range(0, 1000)
        .field("ArrowAnimationOffset", &TutorialManager::ArrowAnimationOffset)
        .range(-10000, 10000)  // canvas units
        .easeField("ArrowAnimationEase", &TutorialManager::ArrowAnimationEase)
        .easeField("HandAnimationEase", &TutorialManager::HandAnimationEase)
        .operation("ShowTutorialStep", &TutorialManager::ShowTutorialStep)
        .operation("TutorialStepComplete", &TutorialManager::TutorialStepComplete)
        .operation("CompleteTutorial", &TutorialManager::CompleteTutorial)
        .operation("AnimatePointer", &TutorialManager::AnimatePointer);

    // The two times have different limits: a single tween may last up to 60 seconds, while the
    // wait before the tutorial may be as long as 3600 seconds, one hour. myPostion has no range.
    types.define<Tutorial>("Tutorial")
        .field("handObject", &Tutorial::handObject)
        .field("textObject", &Tutorial::textObject)
        .field("yOffset", &Tutorial::yOffset)
        .range(-10000, 10000)  // canvas units
        .field("timeForTween", &Tutorial::timeForTween)
        .range(0, 60)  // seconds
        .easeField("tweenType", &Tutorial::tweenType)
        .field("timeToStartTutorial", &Tutorial::timeToStartTutorial)
        .range(0, 3600)  // seconds
        .field("isPlaying", &Tutorial::isPlaying)
        .field("myPostion", &Tutorial::myPostion)
        .operation("DisableTutorial", &Tutorial::DisableTutorial);

    // time has the same limits as coolDownTime, 0 to 3600 seconds; if one limit is raised, check
    // the other. The type offers no operations, so content can set its fields but can't bind a
    // button to one of its methods.
    types.define<StompButtonBlocker>("StompButtonBlocker")
        .field("stompButton", &StompButtonBlocker::stompButton)
        .field("coolDownTime", &StompButtonBlocker::coolDownTime)
        .range(0, 3600)  // seconds
        .field("filler", &StompButtonBlocker::filler)
        .field("stompReadyText", &StompButtonBlocker::stompReadyText)
        .field("time", &StompButtonBlocker::time)
        .range(0, 3600)  // seconds
        .field("isRunning", &StompButtonBlocker::isRunning);

    // The string "Open" is bound to OpenFromButton, not to Open, because Open takes a callback,
    // which PauseMenu uses to bring its own panel back after the settings close. Keep the two
    // apart when renaming. Only the panel is required; the value fields may be left unset.
    types.define<SettingsPanel>("SettingsPanel")
        .field("panel", &SettingsPanel::panel)
        .required()
        .field("musicValue", &SettingsPanel::musicValue)
        .field("sfxValue", &SettingsPanel::sfxValue)
        .field("vibrationValue", &SettingsPanel::vibrationValue)
        .field("languageValue", &SettingsPanel::languageValue)
        .field("leftHandedValue", &SettingsPanel::leftHandedValue)
        .field("shapeCueValue", &SettingsPanel::shapeCueValue)
        .field("frameCapValue", &SettingsPanel::frameCapValue)
        .field("renderScaleValue", &SettingsPanel::renderScaleValue)
        .field("graphicsValue", &SettingsPanel::graphicsValue)
        .field("recordsValue", &SettingsPanel::recordsValue)
        .operation("Open", &SettingsPanel::OpenFromButton)
        .operation("Close", &SettingsPanel::Close)
        .operation("ToggleMusic", &SettingsPanel::ToggleMusic)
        .operation("ToggleSfx", &SettingsPanel::ToggleSfx)
        .operation("ToggleVibration", &SettingsPanel::ToggleVibration)
        .operation("ToggleLanguage", &SettingsPanel::ToggleLanguage)
        .operation("ToggleLeftHanded", &SettingsPanel::ToggleLeftHanded)
        .operation("ToggleShapeCue", &SettingsPanel::ToggleShapeCue)
        .operation("NextFrameCap", &SettingsPanel::NextFrameCap)
        .operation("NextRenderScale", &SettingsPanel::NextRenderScale)
        .operation("ToggleShadows", &SettingsPanel::ToggleShadows)
        .operation("ToggleRecords", &SettingsPanel::ToggleRecords);

    // The countdown range matches the clamp in PauseMenu::Resume, so change both together. The
    // text shows the remaining time rounded up: with 2.4 seconds left it reads 3. At 0 the first
    // update after Resume ends the pause. countdownText and settings are optional: without the
    // text the countdown still runs unseen, and without settings OpenSettings only logs a line.
    // The paused and counting flags and the saved time scale are private and not registered, so
    // content can't set them.
    types.define<PauseMenu>("PauseMenu")
        .field("panel", &PauseMenu::panel)
        .required()
        .field("blocker", &PauseMenu::blocker)
        .required()
        .field("countdownText", &PauseMenu::countdownText)
        .field("settings", &PauseMenu::settings)
        .field("countdownSeconds", &PauseMenu::countdownSeconds)
        .range(0, 10)  // seconds
        .field("popSeconds", &PauseMenu::popSeconds)
        .range(0, 10)  // seconds
        .operation("Pause", &PauseMenu::Pause)
        .operation("Resume", &PauseMenu::Resume)
        .operation("Restart", &PauseMenu::Restart)
        .operation("OpenSettings", &PauseMenu::OpenSettings)
        .operation("Quit", &PauseMenu::Quit);

    // selectedScale multiplies the button's size, so 1 leaves it unchanged and 1.2 makes it a
    // fifth larger. The lower limit is 0.1 and not 0, which keeps a selected button from shrinking
    // to nothing.
    types.define<KeyboardNavigation>("KeyboardNavigation")
        .field("stompButton", &KeyboardNavigation::stompButton)
        .field("pauseMenu", &KeyboardNavigation::pauseMenu)
        .field("settings", &KeyboardNavigation::settings)
        .field("selectedScale", &KeyboardNavigation::selectedScale)
        .range(0.1, 10);  // times the button's size

    // Has no fields to set; Apply is all that content can bind.
    types.define<LeftHandMirror>("LeftHandMirror").operation("Apply", &LeftHandMirror::Apply);

    // Only the shape's text is required. The two triangle strings are constants in the class, so
    // content chooses the text object and its offset but not the shapes.
    types.define<NextLegCue>("NextLegCue")
        .field("shape", &NextLegCue::shape)
        .required()
        .field("sideOffset", &NextLegCue::sideOffset)
        .range(-10000, 10000);  // canvas pixels

    // The four lists are indexed by level number minus 1, so level 3 has its node at index 2 in
    // each, and all need their entries in the same order. The two boxes and the won level's check
    // mark are required, while the name and text fields are not. Timings, pop scale and slide
    // distance are class constants and have no entry here.
    types.define<NextLevelPanel>("NextLevelPanel")
        .field("LevelCheckMarks", &NextLevelPanel::LevelCheckMarks)
        .field("ClearedLevel", &NextLevelPanel::ClearedLevel)
        .field("CurrentLevel", &NextLevelPanel::CurrentLevel)
        .field("NextLevel", &NextLevelPanel::NextLevel)
        .field("thislevelBox", &NextLevelPanel::thislevelBox)
        .required()
        .field("ThisLevelName", &NextLevelPanel::ThisLevelName)
        .field("ThisLevelText", &NextLevelPanel::ThisLevelText)
        .field("ThisLevelCheckMark", &NextLevelPanel::ThisLevelCheckMark)
        .required()
        .field("nextlevelBox", &NextLevelPanel::nextlevelBox)
        .required()
        .field("NextLevelName", &NextLevelPanel::NextLevelName)
        .field("NextLevelText", &NextLevelPanel::NextLevelText)
        .operation("OnNextLevel", &NextLevelPanel::OnNextLevel);

    // The button field brings a table that pairs the names Left, Right and Middle with
    // PointerButton values. A button added to the enum needs a row here before content can name
    // it. The click events are fields, whereas onClick and OnTripleClickEvent are methods and so
    // registered as operations.
    types.define<DebugEnabler>("DebugEnabler")
        .field("timeLimit", &DebugEnabler::timeLimit)
        .range(0, 60)  // seconds
        .field("button", &DebugEnabler::button,
               {{"Left", PointerButton::Left},
                {"Right", PointerButton::Right},
                {"Middle", PointerButton::Middle}})
        .field("onAtLeastOneClick", &DebugEnabler::onAtLeastOneClick)
        .field("onSingleClick", &DebugEnabler::onSingleClick)
        .field("onDoubleClick", &DebugEnabler::onDoubleClick)
        .field("onTripleClick", &DebugEnabler::onTripleClick)
        .field("clickCount", &DebugEnabler::clickCount)
        .range(0, 1000)  // clicks in the current series
        .operation("onClick", &DebugEnabler::onClick)
        .operation("OnTripleClickEvent", &DebugEnabler::OnTripleClickEvent);

    // Only the panel is required; the frame time text and the three switches may be left unset.
    // coinsToGive is the amount for one press, from 0 to 1000000, so two presses at 500 ask for
    // 1000 coins.
    types.define<DebugPanel>("DebugPanel")
        .field("panel", &DebugPanel::panel)
        .required()
        .field("frameTimeText", &DebugPanel::frameTimeText)
        .field("collidersSwitch", &DebugPanel::collidersSwitch)
        .field("navMeshSwitch", &DebugPanel::navMeshSwitch)
        .field("frameTimeSwitch", &DebugPanel::frameTimeSwitch)
        .field("coinsToGive", &DebugPanel::coinsToGive)
        .range(0, 1000000)  // coins a press
        .operation("Open", &DebugPanel::Open)
        .operation("Close", &DebugPanel::Close)
        .operation("LoadLevel", &DebugPanel::LoadLevel)
        .operation("LoadSceneByName", &DebugPanel::LoadSceneByName)
        .operation("ToggleColliders", &DebugPanel::ToggleColliders)
        .operation("ToggleNavMesh", &DebugPanel::ToggleNavMesh)
        .operation("ToggleFrameTime", &DebugPanel::ToggleFrameTime)
        .operation("GiveThreeKeys", &DebugPanel::GiveThreeKeys)
        .operation("GiveCoins", &DebugPanel::GiveCoins);

    // Brings in the slides, scales, spins and other motion components, so a caller of
    // registerUiTypes needs no separate call for them. A new motion type belongs in that function,
    // not in this one.
    registerMotionTypes();
}

}  // namespace game
