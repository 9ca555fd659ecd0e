#include "tests/support/game_test_engine.h"

#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/content/content_library.h"
#include "services/build_scenes.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "state/reference_manager.h"
#include "state/ui_manager.h"
#include "tools/cutting_marker.h"
#include "ui/tutorial_manager.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace game::test {

void resetGameStatics() {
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
    TutorialManager::isTutorialRunning = false;
    CuttingMarker::OnCuttingDone.clear();
    BuildScenes::forget();
}

namespace {

std::filesystem::path makeOwnFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gl-test-XXXXXX").string();
    // Without a folder of its own a test would share its saves with the next one.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

}  // namespace

GameTestEngine::GameTestEngine(const GameTestSettings& settings) : folder_(makeOwnFolder()) {
    // As main() does: content and scheduled calls find every type by its registered name.
    static const bool registered = [] {
        gl::app::registerEngineTypes();
        gl::app::registerGameTypes();
        return true;
    }();
    (void)registered;
    resetGameStatics();

    contentDir_ = settings.contentDir.empty() ? folder_ / "content" : settings.contentDir;
    if (settings.contentDir.empty()) std::filesystem::create_directories(contentDir_);

    // The program's own services over the test's folder: the same files, haptics without a
    // device as in any headless run.
    gl::app::Options options;
    options.headless = true;
    options.dataDir = folder_.string();
    outside_ = std::make_unique<gl::app::RunServices>(options);

    gl::app::GameEngineSettings game;
    game.seed = settings.seed;
    game.headlessScreen = settings.screen;
    game.openSoundDevice = false;
    game.contentDir = contentDir_.string();
    game.window = settings.window;
    engine_ = gl::app::makeGameEngine(game, &systems_);
    gl::Engine& e = *engine_;

    // What the program adds after makeGameEngine, wired the same way.
    outside_->connect(e, systems_);
    content_ = &e.addSystem(std::make_unique<gl::ContentLibrary>(e, contentDir_));

    // The registry binds preferences when it wakes; tests that read them with no registry in
    // the scene get the same binding.
    PreferenceManager::attach(e);
}

GameTestEngine::~GameTestEngine() {
    engine_.reset();
    resetGameStatics();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void GameTestEngine::writeContent(const std::string& relative, const std::string& text) const {
    if (contentDir_ != folder_ / "content") {
        // Writing into content the test did not make would change it for every later run.
        std::fprintf(stderr, "writeContent: %s is not this test's own content folder\n",
                     contentDir_.string().c_str());
        std::abort();
    }
    const std::filesystem::path file = contentDir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace game::test
