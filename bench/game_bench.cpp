// A headless frame of level 1 (physics, navigation, tweens, animation, interface, no drawing)
// with N humans released round the legs, so that at any time some walk, some leap and some
// stab. The legs stand still and cannot die, so the crowd stays the same size. Reported: the
// mean frame time (Google Benchmark's own) and the 95th percentile as the counter p95_ms.
// The game keeps humans from pushing each other (their layer with itself); the second argument 1
// turns those contacts back on, to show how much they would cost a crowd piled on the feet.
#include "app/game_engine.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "legs/player_script.h"
#include "platform/content/build_list.h"
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/reference_manager.h"
#include "world/human_script.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr double kFrameSeconds = 0.02;
constexpr int kWarmUpFrames = 150;  // 3 s: the first humans have reached the legs

struct LevelWithCrowd {
    std::unique_ptr<gl::Engine> engine;
    game::PlayerScript* player = nullptr;
};

LevelWithCrowd loadLevel(int humans, bool crowdContacts) {
    static const bool registered = [] {
        gl::app::registerEngineTypes();
        gl::app::registerGameTypes();
        return true;
    }();
    (void)registered;
    LevelWithCrowd level;
    gl::app::GameEngineSettings settings;
    settings.seed = 3;
    settings.contentDir = GIANTLEGS_BENCH_CONTENT_DIR;
    // Room for the largest crowd measured (the game's own limit is smaller).
    settings.crowd.maxAgents = std::max(settings.crowd.maxAgents, humans + 64);
    level.engine = gl::app::makeGameEngine(settings);
    gl::Engine& e = *level.engine;
    if (crowdContacts)
        e.system<gl::PhysicsWorld>()->setLayersCollide(gl::app::kHumansLayer, gl::app::kHumansLayer,
                                                       true);
    auto& content = e.addSystem(std::make_unique<gl::ContentLibrary>(e, settings.contentDir));
    gl::ContentErrors errors;
    e.setBuildList(gl::makeBuildList(content, errors));
    // Level 1 as played after its tutorial: a tutorial step would hold the game still.
    game::PreferenceManager::writeInt("ShownTutorial", 1);
    if (!e.loadScene(1)) return level;
    e.loadPendingScene();
    e.step(kFrameSeconds);  // start steps: the registry and the managers link up

    // The level's own spawners would change the count as the run goes on.
    for (gl::SceneObject* root : e.scene().roots())
        if (root->name() == "Spawners") root->setActive(false);
    game::ReferenceManager* registry = game::ReferenceManager::instance.get();
    game::GameManager* manager = registry ? registry->gameManager.get() : nullptr;
    level.player = manager ? manager->playerScript.get() : nullptr;

    // On a ring round the legs from 3 to 24 units out, ahead and to the sides, so the crowd
    // arrives over time.
    for (int i = 0; i < humans; ++i) {
        const float angle = e.random().range(-2.2f, 2.2f);
        const float radius = e.random().range(3.0f, 24.0f);
        const gl::Vec3 at(radius * std::sin(angle), 0.05f, 1.0f + radius * std::cos(angle));
        content.instantiate("enemies/Human", at, gl::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return level;
}

void keepAlive(LevelWithCrowd& level) {
    if (level.player) level.player->currentHealth = level.player->totalHealth;
}

void BM_LevelFrameWithHumans(benchmark::State& state) {
    gl::LogCapture quiet(/*echo=*/false);
    LevelWithCrowd level = loadLevel(int(state.range(0)), state.range(1) != 0);
    if (!level.engine || !level.player) {
        state.SkipWithError("level 1 could not be loaded");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        keepAlive(level);
        level.engine->step(kFrameSeconds);
    }
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    for (auto _ : state) {
        keepAlive(level);
        const auto start = std::chrono::steady_clock::now();
        level.engine->step(kFrameSeconds);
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
    // What the crowd was doing at the end, so a run shows the load it measured.
    int walking = 0, leaping = 0, attacking = 0;
    for (const game::HumanScript* h : level.engine->scene().findComponents<game::HumanScript>()) {
        if (h->isDead) continue;
        walking += h->isWalking ? 1 : 0;
        leaping += h->isLeaping ? 1 : 0;
        attacking += h->isAttacking ? 1 : 0;
    }
    // Heap in use with the crowd alive: what a frame may have to walk through.
    state.counters["heap_MB"] = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    state.counters["walking"] = walking;
    state.counters["leaping"] = leaping;
    state.counters["attacking"] = attacking;
}

BENCHMARK(BM_LevelFrameWithHumans)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

}  // namespace
