#pragma once
// A real engine with the systems the core and the services use, the outside services over a
// preference store in a folder of the test's own, and a content folder for templates. Statics
// that outlive scenes (the registry, the level-flow events, the preference binding) are reset
// around every test.
#include "core/game_registry.h"
#include "core/game_manager.h"
#include "services/fb_manager.h"
#include "core/level.h"
#include "services/outside_services.h"
#include "core/reference_manager.h"
#include "core/ui_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/services/preference_store.h"
#include "platform/tween/tween_system.h"
#include "services/preference_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace game::test {

inline void resetGameStatics() {
    ReferenceManager::instance.reset();
    UiManager::OnLevelDone.clear();
    UiManager::OnLevelReset.clear();
    UiManager::OnNextLevel.clear();
    UiManager::OnLevelFinished.clear();
    UiManager::isPointerOverUI = false;
    PreferenceManager::detach();
    PreferenceManager::myLevelNumber = 0;
    PreferenceManager::myThreadNumber = 0;
    PreferenceManager::myPinNumber = 0;
}

class GameCoreTest : public ::testing::Test {
protected:
    GameCoreTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gl-gcore-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        resetGameStatics();
        store_ = std::make_unique<gl::PreferenceStore>(folder_ / "preferences.json");
        engine_.addSystem(std::make_unique<GameRegistry>());
        services_ = &engine_.addSystem(std::make_unique<OutsideServices>());
        services_->preferences = store_.get();
        engine_.addSystem(std::make_unique<gl::TweenSystem>(engine_));
        clips_ = &engine_.addSystem(std::make_unique<gl::ClipLibrary>());
        engine_.addSystem(gl::AudioSystem::createSilent());
        content_ =
            &engine_.addSystem(std::make_unique<gl::ContentLibrary>(engine_, folder_ / "content"));
        PreferenceManager::attach(engine_);
    }
    ~GameCoreTest() override {
        resetGameStatics();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void writeContent(const std::string& relative, const std::string& text) {
        const auto file = folder_ / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    FBManager* registeredAnalytics() const { return registryOf(engine_).analytics(); }

    template <class T>
    T& addObjectWith(const std::string& name) {
        return engine_.scene().createObject(name).addComponent<T>();
    }

    // A registry with a game manager and a level; nothing runs until the first frame.
    struct Core {
        ReferenceManager* registry;
        GameManager* game;
        Level* level;
    };
    Core makeCore(int levelNumber = 2) {
        Core core{};
        core.registry = &addObjectWith<ReferenceManager>("Registry");
        core.game = &addObjectWith<GameManager>("GameManager");
        core.level = &addObjectWith<Level>("Level");
        core.level->myLevelNumber = levelNumber;
        core.registry->gameManager = core.game;
        return core;
    }

    std::filesystem::path folder_;
    std::unique_ptr<gl::PreferenceStore> store_;  // outlives the engine below
    gl::Engine engine_;
    OutsideServices* services_ = nullptr;
    gl::ClipLibrary* clips_ = nullptr;
    gl::ContentLibrary* content_ = nullptr;
};

}  // namespace game::test
