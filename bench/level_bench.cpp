// The whole frame, update and draw, of each shipped level with its own content: the level's
// spawners, crates, catapults and traps, the autoplay bot walking the legs along the path and
// stomping, drawn offscreen at 540 x 960. The argument is the build index (1-5 the levels, 6
// the bonus level). The legs are kept from dying, so a run never stops at a replay. Reported:
// the mean frame time and the 95th percentile as p95_ms, with the humans alive at the end and
// the process's peak resident memory so far (rss_peak_mb: run one level per process, with
// --benchmark_filter, for a level's own peak). BM_LevelFrameWithoutShadows draws the same with
// the sun's shadows off, as the low graphics setting does.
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
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/reference_manager.h"
#include "world/human_script.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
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

// The program's engine on one shipped scene, drawn offscreen, with the bot playing on.
struct BenchGame {
    gl::LogCapture quiet{/*echo=*/false};
    std::unique_ptr<gl::Window> window;
    gl::app::GameSystems systems;
    std::unique_ptr<gl::Engine> engine;
    std::unique_ptr<gl::app::AutoplayBot> bot;

    // False when it cannot start; `problem` says why.
    bool start(int buildIndex, std::string& problem, bool shadows = true) {
        static const bool registered = [] {
            gl::app::registerEngineTypes();
            gl::app::registerGameTypes();
            return true;
        }();
        (void)registered;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        gl::WindowSettings windowSettings;
        windowSettings.hidden = true;
        windowSettings.vsync = false;
        window = gl::Window::create(windowSettings);
        if (!window) {
            problem = "no GL context";
            return false;
        }
        gl::app::GameEngineSettings settings;
        settings.seed = 7;
        settings.window = window.get();
        // GIANTLEGS_BENCH_CONTENT points the bench at another content folder, so two versions of
        // the levels can be timed against each other in one run.
        const char* contentDir = std::getenv("GIANTLEGS_BENCH_CONTENT");
        settings.contentDir = contentDir && *contentDir ? contentDir : GIANTLEGS_BENCH_CONTENT_DIR;
        engine = gl::app::makeGameEngine(settings, &systems);
        systems.render->setShadows(shadows);
        auto& content =
            engine->addSystem(std::make_unique<gl::ContentLibrary>(*engine, settings.contentDir));
        gl::ContentErrors errors;
        engine->setBuildList(gl::makeBuildList(content, errors));
        // As played after the first level's tutorial: a tutorial step would hold the game still.
        game::PreferenceManager::writeInt("ShownTutorial", 1);
        if (!engine->loadScene(buildIndex)) {
            problem = "the level could not be loaded";
            return false;
        }
        engine->loadPendingScene();
        gl::app::AutoplaySettings botSettings;
        botSettings.playOn = true;
        bot = std::make_unique<gl::app::AutoplayBot>(*engine, botSettings);
        engine->setInputSource(bot.get());
        return true;
    }

    void frame() {
        keepAlive();
        gl::app::syncScreenSize(systems);
        engine->step(kFrameSeconds);
        quiet.clear();
    }

    ~BenchGame() {
        if (engine) engine->setInputSource(nullptr);
    }
};

// Resident memory of this process in MB, from /proc (0 where there is none).
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident memory in MB, from /proc (0 where there is none).
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    return 0.0;
}

void levelFrames(benchmark::State& state, bool shadows) {
    BenchGame game;
    std::string problem;
    if (!game.start(int(state.range(0)), problem, shadows)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) game.frame();
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.frame();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frameMs.push_back(seconds * 1e3);
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty())
        state.counters["p95_ms"] =
            frameMs[std::min(frameMs.size() - 1, size_t(double(frameMs.size()) * 0.95))];
    int alive = 0;
    for (const game::HumanScript* h : game.engine->scene().findComponents<game::HumanScript>())
        alive += h->isDead ? 0 : 1;
    state.counters["humans"] = alive;
    state.counters["rss_peak_mb"] = peakResidentMegabytes();
}

void BM_LevelFrame(benchmark::State& state) {
    levelFrames(state, true);
}

void BM_LevelFrameWithoutShadows(benchmark::State& state) {
    levelFrames(state, false);
}

// Ten minutes of play from level 1 on, drawn every frame, the bot pressing on from each end
// screen through the cycle: resident memory after the first second and at the end. A frame
// loop that leaks, or a driver left queuing unshown frames, shows as the end above the start.
void BM_TenMinutesResidentMemory(benchmark::State& state) {
    constexpr int kFrames = int(600.0 / kFrameSeconds);
    constexpr int kFirstSecond = int(1.0 / kFrameSeconds);
    for (auto _ : state) {
        BenchGame game;
        std::string problem;
        if (!game.start(1, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        double atFirstSecond = 0.0, peak = 0.0;
        int scene = game.engine->activeSceneIndex(), scenes = 1;
        for (int i = 0; i < kFrames; ++i) {
            game.frame();
            if (i + 1 == kFirstSecond) atFirstSecond = residentMegabytes();
            if (i % 500 == 0) peak = std::max(peak, residentMegabytes());
            if (game.engine->activeSceneIndex() != scene) {
                // Each scene's first frame: a level's own content arrives with it, a leak
                // shows as growth on a scene already met.
                scene = game.engine->activeSceneIndex();
                state.counters["rss_at_scene_" + std::to_string(scenes++) + "_mb"] =
                    residentMegabytes();
            }
        }
        const double atEnd = residentMegabytes();
        state.counters["rss_first_second_mb"] = atFirstSecond;
        state.counters["rss_end_mb"] = atEnd;
        state.counters["rss_peak_mb"] = std::max(peak, atEnd);
        state.counters["growth_pct"] =
            atFirstSecond > 0.0 ? (atEnd - atFirstSecond) / atFirstSecond * 100.0 : 0.0;
        state.counters["scene_build_index"] = game.engine->activeSceneIndex();
        state.counters["scenes_met"] = scenes;
    }
}

BENCHMARK(BM_LevelFrame)
    ->DenseRange(1, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

BENCHMARK(BM_LevelFrameWithoutShadows)
    ->DenseRange(1, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

BENCHMARK(BM_TenMinutesResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
