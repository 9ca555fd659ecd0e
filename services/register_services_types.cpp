/*
 * Ties the names that content uses to C++ members of the services. One run over the shared type
 * registry defines the classes under string names, then chains their data members as fields and
 * their callable steps as operations. A modifier such as range or required applies to the field
 * chained just before it, so the order within a chain matters. The strings stand apart from the
 * member pointers: a C++ member can be renamed freely, but a changed string no longer matches
 * content written with the old one.
 */
#include "services/register_services_types.h"

#include "platform/audio/audio_source.h"
#include "platform/core/component_types.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "services/adjust_initializer.h"
#include "services/audio_manager.h"
#include "services/fb_manager.h"
#include "services/intro_animation_script.h"
#include "services/list_scene_names_in_ui_text.h"
#include "services/local_sound_player.h"
#include "services/native_share.h"
#include "services/splash_screen.h"
#include "services/time_manager.h"

namespace game {

void registerServicesTypes() {
    auto& types = gl::ComponentTypes::instance();

    // globalVolume is a percentage, while volumeOverrideScale is a multiplier, so 100 there means
    // a hundred times the volume. The pitch factors start at 0.01, which leaves zero outside their
    // range. PlayBgMusic needs the cast to select the form without parameters, because the address
    // of an overloaded name is ambiguous on its own.
    types.define<AudioManager>("AudioManager")
        .field("globalVolume", &AudioManager::globalVolume)
        .range(0, 100)  // percent
        .field("possibleRandomPitches", &AudioManager::possibleRandomPitches)
        .range(0.01, 10)  // pitch factors
        .field("volumeOverrideScale", &AudioManager::volumeOverrideScale)
        .range(0, 100)  // times the volume
        .field("bgMusicClip", &AudioManager::bgMusicClip)
        .field("AlienCry", &AudioManager::AlienCry)
        .field("bgmAudioSource", &AudioManager::bgmAudioSource)
        .field("sfxSource", &AudioManager::sfxSource)
        .field("additionalsParent", &AudioManager::additionalsParent)
        .field("additionOneshotPrefab", &AudioManager::additionOneshotPrefab)
        .field("additionalsCounter", &AudioManager::additionalsCounter)
        .range(0, 1e9)
        .field("hasQueue", &AudioManager::hasQueue)
        .field("delay", &AudioManager::delay)
        .range(0, 60)  // seconds
        .operation("PlayBgMusic", static_cast<void (AudioManager::*)()>(&AudioManager::PlayBgMusic))
        .operation("StopBgm", &AudioManager::StopBgm)
        .operation("StopAllSfx", &AudioManager::StopAllSfx)
        .operation("StopForcedAddtional", &AudioManager::StopForcedAddtional);

    types.defineRecord<ListedClips>("ListedClips").field("clipList", &ListedClips::clipList);
    types.define<LocalSoundPlayer>("LocalSoundPlayer")
        .field("clips", &LocalSoundPlayer::clips)
        .field("randomGroupedClips", &LocalSoundPlayer::randomGroupedClips)
        .operation("PlayBgm", &LocalSoundPlayer::PlayBgm)
        .operation("StopBgm", &LocalSoundPlayer::StopBgm);

    types.define<FBManager>("FBManager")
        .operation("FBStompPressedEvent", &FBManager::FBStompPressedEvent)
        .operation("FBLevelReplayEvent", &FBManager::FBLevelReplayEvent)
        .operation("FBEnemiesKilledInLevelEvent", &FBManager::FBEnemiesKilledInLevelEvent)
        .operation("FBLevelCompleteEvent", &FBManager::FBLevelCompleteEvent)
        .operation("FBBoxesDestroyedEvent", &FBManager::FBBoxesDestroyedEvent);

    types.define<AdjustInitializer>("AdjustInitializer")
        .field("ios_app_token", &AdjustInitializer::ios_app_token)
        .field("android_app_token", &AdjustInitializer::android_app_token);

    // TimeManager::start sets launchTime and lastAdWatchedTime from the clock, so values that
    // content gives them last only until then. The other two fields hold the latest results of the
    // getters and are overwritten on each call.
    types.define<TimeManager>("TimeManager")
        .field("launchTime", &TimeManager::launchTime)
        .range(0, 1e9)  // seconds
        .field("timeSinceLaunch", &TimeManager::timeSinceLaunch)
        .range(0, 1e9)  // seconds
        .field("lastAdWatchedTime", &TimeManager::lastAdWatchedTime)
        .range(0, 1e9)  // seconds
        .field("timeBetweenAds", &TimeManager::timeBetweenAds)
        .range(0, 1e9)  // seconds
        .operation("SetAdWatchedTime", &TimeManager::SetAdWatchedTime);

    // IntroAnimation is required because ShowIntroAnimation uses it without a null check. The
    // operation's name must stay equal to the string that SplashScreen::start passes to invoke,
    // which schedules the step by name.
    types.define<SplashScreen>("SplashScreen")
        .field("IntroAnimation", &SplashScreen::IntroAnimation)
        .required()
        .operation("ShowIntroAnimation", &SplashScreen::ShowIntroAnimation);

    types.define<IntroAnimationScript>("IntroAnimationScript")
        .operation("LoadNextScene", &IntroAnimationScript::LoadNextScene)
        .operation("LoadFirstLevel", &IntroAnimationScript::LoadFirstLevel);

    // Content can name this type, but it has no fields to set and no operations to call.
    types.define<ListSceneNamesInUiText>("ListSceneNamesInUiText");

    types.define<NativeShare>("NativeShare")
        .field("subject", &NativeShare::subject)
        .field("ShareMessage", &NativeShare::ShareMessage)
        .field("url", &NativeShare::url)
        .field("isProcessing", &NativeShare::isProcessing)
        .field("ScreenshotName", &NativeShare::ScreenshotName)
        .field("toast", &NativeShare::toast)
        .field("toastText", &NativeShare::toastText)
        .operation("Share", &NativeShare::Share)
        .operation("ShowLoading", &NativeShare::ShowLoading)
        .operation("StopLoading", &NativeShare::StopLoading)
        .operation("SetOnDone", &NativeShare::SetOnDone)
        .operation("EnableUI", &NativeShare::EnableUI)
        .operation("SetStart", &NativeShare::SetStart)
        .operation("ShowsharingScreen", &NativeShare::ShowsharingScreen);
}

}  // namespace game
