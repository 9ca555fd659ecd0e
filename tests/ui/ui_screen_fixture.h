#pragma once
// The game's engine (tests/support/game_test_engine.h) for the HUD and the end screens, on a
// 1080 x 1920 screen with a canvas of one unit per pixel; the preference store, the analytics
// records and haptics without a device are in a folder of the test's own. The registry, a game
// manager, a UI manager and a level are wired as content would wire them.
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/preference_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/fb_manager.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/ui_manager.h"
#include "tests/support/game_test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace game::test {

class UiScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr gl::Vec2 kScreen{1080, 1920};

    UiScreenTest() : gameEngine_(screenSettings()) {}

    static GameTestSettings screenSettings() {
        GameTestSettings settings;
        settings.screen = kScreen;
        return settings;
    }

    // The canvas (reference resolution = screen, so one unit is one pixel), the registry and
    // its managers; call once the engine's build list (if any) is loaded.
    void buildCore(int levelNumber = 3) {
        gl::SceneObject& root = engine_.scene().createObject("Canvas");
        root.addComponent<gl::Canvas>().setReferenceResolution(kScreen);
        canvas_ = &root;
        registry_ = &engine_.scene().createObject("Registry").addComponent<ReferenceManager>();
        game_ = &engine_.scene().createObject("GameManager").addComponent<GameManager>();
        uiManager_ = &engine_.scene().createObject("UiManager").addComponent<UiManager>();
        level_ = &engine_.scene().createObject("Level").addComponent<Level>();
        fb_ = &engine_.scene().createObject("Analytics").addComponent<FBManager>();
        level_->myLevelNumber = levelNumber;
        registry_->gameManager = game_;
        registry_->uiManager = uiManager_;
        registry_->fBManager = fb_;
    }

    // An interface element anchored at the canvas's bottom-left corner with its pivot at its
    // centre, so its anchored position is its screen position in pixels.
    gl::SceneObject& element(const std::string& name, gl::Vec2 at,
                             gl::SceneObject* parent = nullptr) {
        gl::SceneObject& o = engine_.scene().createObject(name, parent ? parent : canvas_);
        auto& rect = o.addComponent<gl::RectTransform>();
        rect.setAnchors({0, 0}, {0, 0});
        rect.setAnchoredPosition(at);
        return o;
    }
    gl::Text& textAt(const std::string& name, gl::Vec2 at = {100, 100}) {
        return element(name, at).addComponent<gl::Text>();
    }
    gl::Image& imageAt(const std::string& name, gl::Vec2 at = {100, 100}) {
        return element(name, at).addComponent<gl::Image>();
    }

    // Steps whole frames until `seconds` of game time have passed.
    void run(double seconds) { engine_.run(int(seconds / kFrame + 0.5), kFrame); }

    // The names of the analytics events logged so far, with their level number parameter.
    std::vector<std::pair<std::string, std::string>> loggedEvents() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& call : analytics_->calls()) {
            if (call.value("call", "") != "logEvent") continue;
            const auto& params = call["parameters"];
            out.emplace_back(call.value("name", ""), params.value("LevelNumber", ""));
        }
        return out;
    }

    GameTestEngine gameEngine_;
    const std::filesystem::path& folder_ = gameEngine_.folder();
    gl::PreferenceStore* store_ = &gameEngine_.preferences();
    gl::LocalAnalytics* analytics_ = &gameEngine_.analytics();
    gl::Haptics& haptics_ = gameEngine_.haptics();
    gl::Engine& engine_ = gameEngine_.engine();
    OutsideServices* services_ = &gameEngine_.services();
    gl::TweenSystem* tweens_ = gameEngine_.systems().tweens;
    gl::UiSystem* ui_ = gameEngine_.systems().ui;
    gl::ContentLibrary* content_ = &gameEngine_.content();
    gl::SceneObject* canvas_ = nullptr;
    ReferenceManager* registry_ = nullptr;
    GameManager* game_ = nullptr;
    UiManager* uiManager_ = nullptr;
    Level* level_ = nullptr;
    FBManager* fb_ = nullptr;
};

}  // namespace game::test
