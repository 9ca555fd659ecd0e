#pragma once
// The game's engine (app/game_engine.h) made for a test: headless and silent, with the outside
// services the program hands the game (preferences, analytics and attribution records, haptics
// without a device) kept in a folder of the test's own, and a content library. Tests build on
// this instead of adding systems one by one, so they run on the systems, the order and the
// settings the game runs on. Statics that outlive scenes are reset when it is made and when it
// goes, so no test sees what another left behind.
#include "app/game_engine.h"
#include "app/run_services.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace gl {
class ContentLibrary;
class Window;
}  // namespace gl

namespace game {
class OutsideServices;
}

namespace game::test {

// Clears what the game keeps in statics across scenes: the registry, the level-flow events and
// the pointer flag, the preference binding and its numbers, the running tutorial and the scene
// catalogue. The one place that knows them all.
void resetGameStatics();

struct GameTestSettings {
    uint64_t seed = 1;
    gl::Vec2 screen{540.0f, 960.0f};  // pixels of the headless screen the interface lays out on
    // What the content, clip and animation libraries read. Empty: an empty folder of the
    // test's own (contentDir()), for the files a test writes; the shipped content is a path.
    std::filesystem::path contentDir;
    // Drawn into, for tests that read what a player sees; null: headless, nothing is drawn.
    gl::Window* window = nullptr;
};

class GameTestEngine {
public:
    explicit GameTestEngine(const GameTestSettings& settings = {});
    ~GameTestEngine();
    GameTestEngine(const GameTestEngine&) = delete;
    GameTestEngine& operator=(const GameTestEngine&) = delete;

    gl::Engine& engine() { return *engine_; }
    const gl::app::GameSystems& systems() const { return systems_; }
    OutsideServices& services() { return *systems_.services; }
    gl::ContentLibrary& content() { return *content_; }

    gl::PreferenceStore& preferences() { return outside_->preferences; }
    gl::LocalAnalytics& analytics() { return outside_->analytics; }
    gl::LocalAttribution& attribution() { return outside_->attribution; }
    gl::Haptics& haptics() { return outside_->haptics; }

    // The test's own data folder, removed with the engine.
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // A file at `relative` under the content folder, its folders made on the way.
    void writeContent(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path contentDir_;
    // The program's own outside services, in the test's folder; they outlive the engine below:
    // its systems reach them until they are torn down.
    std::unique_ptr<gl::app::RunServices> outside_;
    std::unique_ptr<gl::Engine> engine_;
    gl::app::GameSystems systems_;
    gl::ContentLibrary* content_ = nullptr;
};

}  // namespace game::test
