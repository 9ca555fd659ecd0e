// The debug panel's switches and gifts, and its scene loads, on the game's engine.
#include "ui/debug_panel.h"

#include "platform/nav/navigation_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/render_system.h"
#include "state/screens.h"
#include "ui/debug_view.h"
#include "ui_screen_fixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace game::test {
namespace {

// The HUD as the gifts see it: what it was told.
class HeardHud : public Hud {
public:
    int keysShown = 0;
    std::vector<float> coinTexts;
    void UpdateCoinText(float value, bool) override { coinTexts.push_back(value); }
    void UpdateKeys() override { ++keysShown; }
    void UpdateHealthBar(float, bool, bool) override {}
    void UpdateLevelProgressBar(float) override {}
    void FlashProgressBar() override {}
    void OnComboChangedSprite(bool) override {}
    void SetTapPointerPosition() override {}
    void DisableTapPointer() override {}
    void ShowComboMultiplier() override {}
    void ShowScoreText(const std::string&, gl::Vec3) override {}
};

bool sameColor(const gl::Color& a, const gl::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class DebugPanelTest : public UiScreenTest {
protected:
    DebugPanelTest() {
        buildCore();
        debug = &makePanel(engine_.scene());
        view = debugViewOf(engine_);
        frame();
    }

    // The panel as the template builds it: closed, with its frame time text hidden.
    DebugPanel& makePanel(gl::Scene& scene) {
        gl::SceneObject& root = scene.createObject("Debug");
        DebugPanel& p = root.addComponent<DebugPanel>();
        gl::SceneObject& window = scene.createObject("Panel", &root);
        window.setActive(false);
        p.panel = gl::Ref<gl::SceneObject>(&window);
        gl::SceneObject& frameTime = scene.createObject("FrameTime", &root);
        frameTime.setActive(false);
        p.frameTimeText = gl::Ref<gl::Text>(&frameTime.addComponent<gl::Text>());
        p.collidersSwitch =
            gl::Ref<gl::Image>(&scene.createObject("Colliders", &window).addComponent<gl::Image>());
        return p;
    }
    void frame() { engine_.run(1, kFrame); }
    const std::vector<gl::DebugSegment>& lines() const {
        return gameEngine_.systems().render->debugLines().segments();
    }
    int linesOf(const gl::Color& color) const {
        int n = 0;
        for (const auto& s : lines()) n += sameColor(s.color, color);
        return n;
    }

    DebugPanel* debug = nullptr;
    DebugView* view = nullptr;
    gl::LogCapture log;
};

TEST_F(DebugPanelTest, HoldsGameTimeWhileOpenAndGivesBackTheScaleItFound) {
    gl::SceneObject& window = *debug->panel.get();
    engine_.time().setTimeScale(0.5f);
    debug->Open();
    debug->Open();  // still open: the scale it found is still 0.5
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(engine_.time().timeScale(), 0.0f);
    debug->Close();
    EXPECT_FALSE(window.activeSelf());
    EXPECT_EQ(engine_.time().timeScale(), 0.5f);
    debug->Close();  // closed already: nothing to give back
    EXPECT_EQ(engine_.time().timeScale(), 0.5f);
}

TEST_F(DebugPanelTest, ColliderOutlinesFollowTheSwitch) {
    gl::SceneObject& crate = engine_.scene().createObject("Crate");
    crate.transform().setPosition({4, 1, 0});
    crate.addComponent<gl::BoxCollider>().setSize({2, 2, 2});
    gl::SceneObject& sensor = engine_.scene().createObject("Sensor");
    sensor.addComponent<gl::SphereCollider>().setTrigger(true);
    frame();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(lines().empty());

    debug->ToggleColliders();
    frame();
    EXPECT_TRUE(view->showColliders);
    EXPECT_TRUE(sameColor(debug->collidersSwitch.get()->color(), DebugPanel::kOnColor));
    // The box's twelve edges, each on the box's surface, corner to corner.
    ASSERT_EQ(linesOf(DebugView::kSolidColor), 12);
    for (const auto& s : lines()) {
        if (!sameColor(s.color, DebugView::kSolidColor)) continue;
        for (const gl::Vec3& p : {s.a, s.b}) {
            EXPECT_NEAR(std::abs(p.x - 4), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(p.y - 1), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(p.z), 1.0f, 1e-4f);
        }
    }
    EXPECT_GT(linesOf(DebugView::kTriggerColor), 0);  // the sensor, in its own colour

    // Moved: the outline follows the live transform.
    crate.transform().setPosition({-4, 1, 0});
    frame();
    EXPECT_NEAR(std::abs(lines().front().a.x + 4), 1.0f, 1e-4f);

    debug->ToggleColliders();
    frame();
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(sameColor(debug->collidersSwitch.get()->color(), DebugPanel::kOffColor));
}

TEST_F(DebugPanelTest, NavigationMeshEdgesFollowTheSwitch) {
    gl::NavigationSystem& nav = *gameEngine_.systems().navigation;
    ASSERT_TRUE(nav.bake({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    debug->ToggleNavMesh();
    frame();
    ASSERT_GT(linesOf(DebugView::kNavMeshColor), 0);
    EXPECT_EQ(linesOf(DebugView::kSolidColor), 0);  // colliders stay off
    for (const auto& s : lines()) {
        for (const gl::Vec3& p : {s.a, s.b}) {
            EXPECT_LE(std::abs(p.x), 5.0f);
            EXPECT_LE(std::abs(p.z), 5.0f);
            EXPECT_GT(p.y, 0.0f);  // lifted over the ground it lies on
            EXPECT_LT(p.y, 0.5f);
        }
    }
    debug->ToggleNavMesh();
    frame();
    EXPECT_TRUE(lines().empty());
}

TEST_F(DebugPanelTest, FrameTimeShowsOnlyWhileSwitchedOn) {
    gl::Text& text = *debug->frameTimeText.get();
    run(0.2);
    EXPECT_FALSE(text.sceneObject().activeSelf());
    debug->ToggleFrameTime();
    run(1.0);
    EXPECT_TRUE(text.sceneObject().activeSelf());
    EXPECT_EQ(text.text(), "帧时间 20.0 ms");  // the frames here are 0.02 s of real time
    debug->ToggleFrameTime();
    frame();
    EXPECT_FALSE(text.sceneObject().activeSelf());
}

TEST_F(DebugPanelTest, GiftsGoThroughTheSavedKeysAndCoinsAndReachTheHud) {
    HeardHud& hud = engine_.scene().createObject("Hud").addComponent<HeardHud>();
    uiManager_->gamePlayScreen = gl::Ref<Hud>(&hud);
    PreferenceManager::TotalCoins(5);

    debug->GiveThreeKeys();
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 3);
    EXPECT_EQ(hud.keysShown, 1);

    debug->coinsToGive = 1000;
    debug->GiveCoins();
    EXPECT_EQ(PreferenceManager::TotalCoins(), 1005);
    EXPECT_EQ(hud.coinTexts, std::vector<float>{1005});

    // The bank stops at the largest amount it can hold, as crates keep it.
    PreferenceManager::TotalCoins(std::numeric_limits<int32_t>::max() - 10);
    debug->GiveCoins();
    EXPECT_EQ(PreferenceManager::TotalCoins(), std::numeric_limits<int32_t>::max());

    frame();  // the store keeps what the gifts wrote
    EXPECT_EQ(store_->get("CollectedKeys", 0), 3);
}

TEST_F(DebugPanelTest, LoadsLevelsByIndexAndScenesByNameAndRefusesTheRest) {
    // A build list like the game's, without the practice scene.
    std::vector<gl::SceneEntry> scenes;
    for (const char* name :
         {"splash", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_ChestSmash"})
        scenes.push_back({name, [this](gl::Scene& scene) { makePanel(scene); }});
    engine_.setBuildList(scenes);
    auto panelNow = [this] { return engine_.scene().findComponents<DebugPanel>().front(); };
    debug->ToggleColliders();  // the switches outlive the scene loads

    debug->Open();
    debug->LoadLevel(3);
    frame();
    EXPECT_EQ(engine_.activeSceneIndex(), 3);
    EXPECT_TRUE(view->showColliders);
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);  // the level does not start paused

    panelNow()->LoadSceneByName("Level_ChestSmash");
    frame();
    EXPECT_EQ(engine_.activeSceneName(), "Level_ChestSmash");

    for (int refused : {0, 6, -1}) panelNow()->LoadLevel(refused);
    EXPECT_TRUE(log.contains("level 6 is not one of 1..5"));
    panelNow()->LoadSceneByName("Practice");
    EXPECT_TRUE(log.contains("Scene 'Practice' cannot be loaded: it is not in the build list"));
    DebugPanel* before = panelNow();
    frame();
    EXPECT_EQ(engine_.activeSceneName(), "Level_ChestSmash");
    EXPECT_EQ(panelNow(), before);  // nothing was reloaded
}

}  // namespace
}  // namespace game::test
