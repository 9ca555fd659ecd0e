// The pause panel, the settings panel and the keyboard on the shipped first level: pausing
// freezes the game and resuming puts back the time scale that was in force (the tutorial's
// hold, the stomp's slow motion); each setting is saved under its key and read where the game
// uses it; the keys move over the panel on top.
#include "legs/cam_zoom_effect.h"
#include "legs/steping_input_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_library.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/services/analytics.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/audio_manager.h"
#include "services/fb_manager.h"
#include "state/game_manager.h"
#include "tests/support/game_test_engine.h"
#include "ui/keyboard_navigation.h"
#include "ui/next_leg_cue.h"
#include "ui/pause_menu.h"
#include "ui/progress_bar.h"
#include "ui/settings_panel.h"
#include "ui/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace game::test {
namespace {

constexpr double kFrame = 0.02;

GameTestSettings shippedContent() {
    GameTestSettings settings;
    settings.contentDir = GIANTLEGS_TEST_CONTENT_DIR;
    return settings;
}

void playFor(gl::Engine& engine, double seconds) {
    engine.run(int(seconds / kFrame + 0.5), kFrame);
}

class ShippedLevelOne : public ::testing::Test {
protected:
    void load(bool withTutorial) {
        if (!withTutorial) game.preferences().set("ShownTutorial", 1);
        ASSERT_TRUE(game.content().loadScene("scenes/Level_1_Meadow.json"));
        engine.run(5, kFrame);
        ASSERT_NE(pause(), nullptr);
        ASSERT_NE(settings(), nullptr);
    }
    template <class T>
    T* find() const {
        return engine.scene().findComponent<T>();
    }
    PauseMenu* pause() const { return find<PauseMenu>(); }
    SettingsPanel* settings() const { return pause()->settings.get(); }
    float scale() const { return engine.time().timeScale(); }
    void playFor(double seconds) { test::playFor(engine, seconds); }
    void press(gl::Key key) {
        engine.input().queue({gl::InputEvent::Type::KeyDown, {}, 0, key});
        engine.step(kFrame);
        engine.input().queue({gl::InputEvent::Type::KeyUp, {}, 0, key});
        engine.step(kFrame);
    }
    std::string selected() const {
        const gl::SceneObject* o = engine.system<gl::UiSystem>()->selectedObject();
        return o ? o->name() : "";
    }
    // The stomp button's presses, as the analytics it sends counts them.
    int stompsPressed() {
        int n = 0;
        for (const auto& call : game.analytics().calls())
            if (call.dump().find("Stomp Pressed") != std::string::npos) ++n;
        return n;
    }
    // Steps until the countdown has run out; false if it never does.
    bool waitForResume() {
        for (int frame = 0; frame < 1000 && pause()->isPaused(); ++frame) engine.step(kFrame);
        return !pause()->isPaused();
    }

    GameTestEngine game{shippedContent()};
    gl::Engine& engine = game.engine();
};

TEST_F(ShippedLevelOne, ResumingPutsBackTheTutorialsHoldAfterARealTimeCountdown) {
    load(/*withTutorial=*/true);
    ASSERT_TRUE(TutorialManager::isTutorialRunning);
    ASSERT_EQ(scale(), 0.0f) << "the tutorial's first step holds the game";

    pause()->Pause();
    EXPECT_TRUE(pause()->panelShows());
    EXPECT_TRUE(find<GameManager>()->isPaused) << "taps do not play under the panel";
    pause()->Resume();
    EXPECT_FALSE(pause()->panelShows());
    playFor(1.1);
    EXPECT_TRUE(pause()->isCountingDown());
    EXPECT_EQ(pause()->countdownText->text(), "2");
    ASSERT_TRUE(waitForResume());
    EXPECT_EQ(scale(), 0.0f) << "the tutorial still holds: a resume is not a blanket 1";
    EXPECT_TRUE(TutorialManager::isTutorialRunning);
    EXPECT_FALSE(find<GameManager>()->isPaused);
}

TEST_F(ShippedLevelOne, ResumingPutsBackTheStompsSlowMotionWhichThenClimbsOn) {
    load(/*withTutorial=*/false);
    CamZoomEffect* zoom = find<CamZoomEffect>();
    ASSERT_NE(zoom, nullptr);
    zoom->OnSlowMo();
    const float slow = scale();
    ASSERT_LT(slow, 0.5f);

    pause()->Pause();
    EXPECT_EQ(scale(), 0.0f);
    // The climb back to full speed takes slowMoLength real seconds; it waits while paused.
    playFor(zoom->slowMoLength * 2);
    EXPECT_EQ(scale(), 0.0f) << "the slow motion's recovery must not start a paused game";
    EXPECT_FLOAT_EQ(pause()->timeScaleAtPause(), slow);

    pause()->Resume();
    playFor(2.0);
    EXPECT_EQ(scale(), 0.0f) << "time stands still during the countdown";
    ASSERT_TRUE(waitForResume());
    const float oneFrameOfClimb = float(kFrame) / zoom->slowMoLength;
    EXPECT_GE(scale(), slow);
    EXPECT_LE(scale(), slow + oneFrameOfClimb + 1e-4f) << "the slow motion is back, not 1";
    playFor(zoom->slowMoLength + 0.1);
    EXPECT_EQ(scale(), 1.0f) << "and climbs to full speed as before";
}

TEST_F(ShippedLevelOne, PausingIsRefusedOnceTheLevelNoLongerPlays) {
    load(/*withTutorial=*/false);
    find<GameManager>()->isGameRunning = false;  // the end screen shows
    pause()->Pause();
    EXPECT_FALSE(pause()->isPaused());
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(ShippedLevelOne, RestartResetsTheLevelBeforeTheSceneGoes) {
    load(/*withTutorial=*/false);
    ProgressBar* bar = find<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    bar->SetProgressBar(0.5f);
    pause()->Pause();
    pause()->Restart();
    // The load happens at the end of the frame; the bar heard the reset before it.
    EXPECT_EQ(bar->fillAmount, 0.0f);
    EXPECT_FALSE(bar->canFill);
}

TEST_F(ShippedLevelOne, TheKeysMoveOverThePanelOnTopAndBackOutOfIt) {
    load(/*withTutorial=*/false);
    press(gl::Key::Escape);
    ASSERT_TRUE(pause()->panelShows());
    EXPECT_EQ(scale(), 0.0f);

    // Tab selects the first button; the arrows move on and wrap.
    press(gl::Key::Tab);
    EXPECT_EQ(selected(), "Resume");
    press(gl::Key::Down);
    EXPECT_EQ(selected(), "Restart");
    press(gl::Key::Up);
    press(gl::Key::Up);
    EXPECT_EQ(selected(), "Quit");
    press(gl::Key::Left);
    EXPECT_EQ(selected(), "Settings");

    // Space does not stomp under the panel.
    press(gl::Key::Space);
    EXPECT_EQ(stompsPressed(), 0) << "Space stomped under the panel";

    press(gl::Key::Enter);
    ASSERT_TRUE(settings()->isOpen());
    EXPECT_FALSE(pause()->panelShows());
    const auto buttons = find<KeyboardNavigation>()->NavigableButtons();
    ASSERT_EQ(buttons.size(), 11u) << "ten settings and Back";
    press(gl::Key::Tab);
    EXPECT_EQ(selected(), "Value") << "the settings' first row";

    // Escape backs out of the settings to the pause panel, then out of the pause panel.
    press(gl::Key::Escape);
    EXPECT_FALSE(settings()->isOpen());
    EXPECT_TRUE(pause()->panelShows());
    EXPECT_EQ(scale(), 0.0f);
    press(gl::Key::Escape);
    EXPECT_TRUE(pause()->isCountingDown());
    ASSERT_TRUE(waitForResume());
    EXPECT_EQ(scale(), 1.0f);

    // The stomp's cool-down from the level's start runs out first.
    gl::Button& stomp = *find<KeyboardNavigation>()->stompButton;
    for (int frame = 0; frame < 1500 && !stomp.interactable(); ++frame) engine.step(kFrame);
    ASSERT_TRUE(stomp.interactable());
    press(gl::Key::Space);
    EXPECT_EQ(stompsPressed(), 1) << "Space stomps while the level plays";

    // P pauses too.
    press(gl::Key::P);
    EXPECT_TRUE(pause()->panelShows());
}

TEST_F(ShippedLevelOne, OpenOnItsOwnTheSettingsHoldTimeAndPutItBackWhenClosed) {
    load(/*withTutorial=*/false);
    settings()->OpenFromButton();  // the splash's gear
    EXPECT_EQ(scale(), 0.0f);
    playFor(0.5);
    settings()->Close();
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(ShippedLevelOne, EachSettingIsSavedUnderItsKeyAndReadWhereTheGameUsesIt) {
    load(/*withTutorial=*/false);
    gl::PreferenceStore& store = game.preferences();
    gl::UiSystem& ui = *engine.system<gl::UiSystem>();
    SettingsPanel& s = *settings();
    for (const char* key : {"Language", "LeftHanded", "LegShapeCue", "FrameCap", "RecordsState"})
        EXPECT_FALSE(store.has(key)) << key << " is written before it is chosen";
    EXPECT_EQ(ui.shownText("下一关"), "下一关") << "absent, the language is Chinese";
    EXPECT_EQ(s.frameCapValue->text(), "60");

    // Language: every text shows in English at once, and back.
    s.ToggleLanguage();
    EXPECT_EQ(store.get("Language", 99), 1);
    EXPECT_EQ(ui.shownText("下一关"), "Next level");
    EXPECT_EQ(ui.shownText(s.languageValue->text()), "English");
    s.ToggleLanguage();
    EXPECT_EQ(store.get("Language", 99), 0);
    EXPECT_EQ(ui.shownText("下一关"), "下一关");

    // Left-handed: the dials swap sides, and come back.
    auto* health = engine.scene().find("Health")->getComponent<gl::RectTransform>();
    const gl::Vec2 rightHanded = health->anchoredPosition();
    s.ToggleLeftHanded();
    EXPECT_EQ(store.get("LeftHanded", 99), 1);
    EXPECT_EQ(health->anchorMin().x, 1.0f);
    EXPECT_EQ(health->anchoredPosition().x, -rightHanded.x);
    s.ToggleLeftHanded();
    EXPECT_EQ(health->anchorMin().x, 0.0f);
    EXPECT_EQ(health->anchoredPosition().x, rightHanded.x);

    // Shape cue: a triangle at the next leg's side.
    NextLegCue& cue = *find<NextLegCue>();
    engine.step(kFrame);
    EXPECT_FALSE(cue.shape->enabled()) << "off until chosen";
    s.ToggleShapeCue();
    EXPECT_EQ(store.get("LegShapeCue", 99), 1);
    engine.step(kFrame);
    ASSERT_TRUE(cue.shape->enabled());
    auto* legs = find<StepingInputController>();
    EXPECT_EQ(cue.shape->text(),
              legs->isRightLegSelected ? NextLegCue::kRightShape : NextLegCue::kLeftShape);
    legs->isRightLegSelected = !legs->isRightLegSelected;
    engine.step(kFrame);
    EXPECT_EQ(cue.shape->text(),
              legs->isRightLegSelected ? NextLegCue::kRightShape : NextLegCue::kLeftShape);

    // Frame cap: unlimited, 30, 60, round again.
    for (const int cap : {-1, 30, 60, -1}) {
        s.NextFrameCap();
        EXPECT_EQ(store.get("FrameCap", 99), cap);
    }

    // Records off: an analytics event is not kept; on again, it is.
    FBManager* analytics = find<FBManager>();
    ASSERT_NE(analytics, nullptr);
    const size_t before = game.analytics().calls().size();
    s.ToggleRecords();
    EXPECT_EQ(store.get("RecordsState", 99), 0);
    analytics->FBStompPressedEvent();
    EXPECT_EQ(game.analytics().calls().size(), before);
    s.ToggleRecords();
    analytics->FBStompPressedEvent();
    EXPECT_GT(game.analytics().calls().size(), before);

    // Music off stops what plays; sound and vibration are the existing keys.
    AudioManager* audio = find<AudioManager>();
    ASSERT_NE(audio, nullptr);
    s.ToggleMusic();
    EXPECT_EQ(store.get("MusicState", 99), 0);
    EXPECT_FALSE(audio->bgmAudioSource && audio->bgmAudioSource->isPlaying());
    s.ToggleSfx();
    s.ToggleVibration();
    EXPECT_EQ(store.get("SFXState", 99), 0);
    EXPECT_EQ(store.get("VibrationState", 99), 0);
    EXPECT_EQ(s.sfxValue->text(), "关");
}

TEST_F(ShippedLevelOne, TheRenderScaleIsSavedShownAndDrawnAtOnce) {
    load(/*withTutorial=*/false);
    gl::PreferenceStore& store = game.preferences();
    SettingsPanel& s = *settings();
    gl::RenderSystem& render = *engine.system<gl::RenderSystem>();
    EXPECT_FALSE(store.has("RenderScale"));
    EXPECT_EQ(s.renderScaleValue->text(), "100%");
    EXPECT_EQ(engine.system<gl::UiSystem>()->shownText(s.renderScaleValue->text()), "100%");
    // 75, 50, back to full size; the interface keeps the window's size throughout.
    for (const int percent : {75, 50, 100}) {
        s.NextRenderScale();
        EXPECT_EQ(store.get("RenderScale", 99), percent);
        EXPECT_EQ(s.renderScaleValue->text(), std::to_string(percent) + "%");
        EXPECT_FLOAT_EQ(render.renderScale(), float(percent) / 100.0f);
        EXPECT_EQ(render.sceneSize(), glm::round(render.screenSize() * float(percent) / 100.0f));
    }
    // A damaged value shows and draws as full size, and the next press goes on from there.
    store.set("RenderScale", 7);
    s.ShowValues();
    EXPECT_EQ(s.renderScaleValue->text(), "100%");
    s.NextRenderScale();
    EXPECT_EQ(store.get("RenderScale", 99), 75);
}

TEST_F(ShippedLevelOne, TheGraphicsRowSavesAndSwitchesTheSunsShadows) {
    load(/*withTutorial=*/false);
    gl::PreferenceStore& store = game.preferences();
    SettingsPanel& s = *settings();
    gl::RenderSystem& render = *engine.system<gl::RenderSystem>();
    // A first launch draws the shadows.
    EXPECT_FALSE(store.has("Shadows"));
    EXPECT_TRUE(render.shadows());
    EXPECT_EQ(engine.system<gl::UiSystem>()->shownText(s.graphicsValue->text()), "高");
    for (const auto& [stored, shown, on] :
         {std::tuple{0, "低", false}, std::tuple{1, "高", true}, std::tuple{0, "低", false}}) {
        s.ToggleShadows();
        EXPECT_EQ(store.get("Shadows", 99), stored);
        EXPECT_EQ(s.graphicsValue->text(), shown);
        EXPECT_EQ(render.shadows(), on);
    }
    s.ToggleLanguage();
    EXPECT_EQ(engine.system<gl::UiSystem>()->shownText(s.graphicsValue->text()), "Low");
}

TEST(ShippedSplash, TheGearsSettingsHoldTheIntroWhileTheyShow) {
    GameTestEngine game{shippedContent()};
    gl::Engine& engine = game.engine();
    ASSERT_TRUE(game.content().loadScene("scenes/splash.json"));
    engine.run(3, kFrame);
    SettingsPanel* settings = engine.scene().findComponent<SettingsPanel>();
    ASSERT_NE(settings, nullptr) << "the splash's gear opens no settings";
    settings->OpenFromButton();
    EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the intro waits while the settings show";
    playFor(engine, 3.0);
    EXPECT_EQ(engine.activeSceneIndex(), -1) << "no level was loaded behind the settings";
    settings->Close();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace game::test
