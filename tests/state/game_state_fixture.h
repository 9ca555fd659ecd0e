#pragma once
// The game's engine (tests/support/game_test_engine.h) for the game state and the services: the
// outside services over a preference store in a folder of the test's own, and a content folder
// of the test's own for templates.
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/services/preference_store.h"
#include "platform/tween/tween_system.h"
#include "services/fb_manager.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/ui_manager.h"
#include "tests/support/game_test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace game::test {

class GameStateTest : public ::testing::Test {
protected:
    explicit GameStateTest(const GameTestSettings& settings = {}) : gameEngine_(settings) {}

    void writeContent(const std::string& relative, const std::string& text) {
        gameEngine_.writeContent(relative, text);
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

    GameTestEngine gameEngine_;
    const std::filesystem::path& folder_ = gameEngine_.folder();
    gl::PreferenceStore* store_ = &gameEngine_.preferences();
    gl::Engine& engine_ = gameEngine_.engine();
    OutsideServices* services_ = &gameEngine_.services();
    gl::ClipLibrary* clips_ = gameEngine_.systems().clips;
    gl::ContentLibrary* content_ = &gameEngine_.content();
};

}  // namespace game::test
