#pragma once
// A headless engine with what the HUD and the end screens use: tweens, the interface system
// with a canvas of one unit per pixel, and the outside services over a preference store, a
// recording analytics back end and haptics without a device, all in a folder of the test's own.
// The registry, a game manager, a UI manager and a level are wired as content would wire them.
// Statics that outlive scenes are reset around every test.
#include "core/game_registry.h"
#include "core/game_manager.h"
#include "core/level.h"
#include "services/outside_services.h"
#include "core/reference_manager.h"
#include "core/ui_manager.h"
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
#include "services/preference_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace game::test {

class UiScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    UiScreenTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gl-gui-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        resetStatics();
        store_ = std::make_unique<gl::PreferenceStore>(folder_ / "preferences.json");
        analytics_ = std::make_unique<gl::LocalAnalytics>(folder_ / "analytics.jsonl");
        engine_.addSystem(std::make_unique<GameRegistry>());
        services_ = &engine_.addSystem(std::make_unique<OutsideServices>());
        services_->preferences = store_.get();
        services_->analytics = analytics_.get();
        services_->haptics = &haptics_;
        tweens_ = &engine_.addSystem(std::make_unique<gl::TweenSystem>(engine_));
        ui_ = &engine_.addSystem(std::make_unique<gl::UiSystem>(engine_));
        ui_->setScreenSize({1080, 1920});
        PreferenceManager::attach(engine_);
    }
    ~UiScreenTest() override {
        resetStatics();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static void resetStatics() {
        ReferenceManager::instance.reset();
        UiManager::OnLevelReset.clear();
        PreferenceManager::detach();
    }

    // The canvas (reference resolution = screen, so one unit is one pixel), the registry and
    // its managers; call once the engine's build list (if any) is loaded.
    void buildCore(int levelNumber = 3) {
        gl::SceneObject& root = engine_.scene().createObject("Canvas");
        root.addComponent<gl::Canvas>().setReferenceResolution({1080, 1920});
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

    std::filesystem::path folder_;
    std::unique_ptr<gl::PreferenceStore> store_;  // outlive the engine below
    std::unique_ptr<gl::LocalAnalytics> analytics_;
    gl::Haptics haptics_{gl::Haptics::Device::Never};
    gl::Engine engine_;
    OutsideServices* services_ = nullptr;
    gl::TweenSystem* tweens_ = nullptr;
    gl::UiSystem* ui_ = nullptr;
    gl::SceneObject* canvas_ = nullptr;
    ReferenceManager* registry_ = nullptr;
    GameManager* game_ = nullptr;
    UiManager* uiManager_ = nullptr;
    Level* level_ = nullptr;
    FBManager* fb_ = nullptr;
};

}  // namespace game::test
