// The whole frame, update and draw, of each shipped level with its own content: the level's
// spawners, crates, catapults and traps, the autoplay bot walking the legs along the path and
// stomping, drawn offscreen at 540 x 960. The argument is the build index (1-5 the levels, 6
// the bonus level). The legs are kept from dying, so a run never stops at a replay. Reported:
// the mean frame time and the 95th percentile as p95_ms, with the humans alive at the end.
#include "app/autoplay_bot.h"
#include "app/game_engine.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "legs/player_script.h"
#include "platform/content/build_list.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/window.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/reference_manager.h"
#include "world/human_script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kFrameSeconds = 0.02;
constexpr int kWarmUpFrames = 150;  // 3 s: the first spawners have let their humans go

void keepAlive() {
    game::ReferenceManager* registry = game::ReferenceManager::instance.get();
    game::GameManager* manager = registry ? registry->gameManager.get() : nullptr;
    game::PlayerScript* player = manager ? manager->playerScript.get() : nullptr;
    if (player) player->currentHealth = player->totalHealth;
}

void BM_LevelFrame(benchmark::State& state) {
    static const bool registered = [] {
        gl::app::registerEngineTypes();
        gl::app::registerGameTypes();
        return true;
    }();
    (void)registered;
    gl::LogCapture quiet(/*echo=*/false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    gl::WindowSettings windowSettings;
    windowSettings.hidden = true;
    windowSettings.vsync = false;
    std::unique_ptr<gl::Window> window = gl::Window::create(windowSettings);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    gl::app::GameEngineSettings settings;
    settings.seed = 7;
    settings.window = window.get();
    settings.contentDir = GIANTLEGS_BENCH_CONTENT_DIR;
    gl::app::GameSystems systems;
    std::unique_ptr<gl::Engine> engine = gl::app::makeGameEngine(settings, &systems);
    auto& content =
        engine->addSystem(std::make_unique<gl::ContentLibrary>(*engine, settings.contentDir));
    gl::ContentErrors errors;
    engine->setBuildList(gl::makeBuildList(content, errors));
    // As played after the first level's tutorial: a tutorial step would hold the game still.
    game::PreferenceManager::writeInt("ShownTutorial", 1);
    if (!engine->loadScene(int(state.range(0)))) {
        state.SkipWithError("the level could not be loaded");
        return;
    }
    engine->loadPendingScene();
    gl::app::AutoplaySettings botSettings;
    botSettings.playOn = true;
    gl::app::AutoplayBot bot(*engine, botSettings);
    engine->setInputSource(&bot);

    auto frame = [&] {
        keepAlive();
        gl::app::syncScreenSize(systems);
        engine->step(kFrameSeconds);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frameMs.push_back(seconds * 1e3);
        quiet.clear();
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty())
        state.counters["p95_ms"] =
            frameMs[std::min(frameMs.size() - 1, size_t(double(frameMs.size()) * 0.95))];
    int alive = 0;
    for (const game::HumanScript* h : engine->scene().findComponents<game::HumanScript>())
        alive += h->isDead ? 0 : 1;
    state.counters["humans"] = alive;
    engine->setInputSource(nullptr);
}

BENCHMARK(BM_LevelFrame)
    ->DenseRange(1, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

}  // namespace
