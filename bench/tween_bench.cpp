// One frame's tween update with 5,000 running position tweens on root objects (the splash
// scene's capacity), none finishing. Reports items/s per tween and heap allocations per frame,
// counted by a replaced global operator new.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {
long long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes free() inside a replaced operator delete for a mismatched pair; here it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kTweens = 5000;

void tweenFrame(benchmark::State& state) {
    gl::Engine engine;
    auto& tweens = engine.addSystem(std::make_unique<gl::TweenSystem>(engine, kTweens));
    for (int i = 0; i < kTweens; ++i) {
        gl::SceneObject& obj = engine.scene().createObject("mover " + std::to_string(i));
        // Long enough that none finishes however many frames the benchmark runs.
        tweens.moveWorld(obj, gl::Vec3(float(i), 1.0f, -float(i)), 1e9f)
            .ease(i % 2 ? gl::Ease::OutQuad : gl::Ease::Linear);
    }
    engine.step(0.02);  // one real frame: starts the tweens and sets the frame step
    if (tweens.count() != kTweens) state.SkipWithError("not every tween is running");

    const long long before = allocations;
    for (auto _ : state) {
        tweens.tweens(engine.time());
        benchmark::ClobberMemory();
    }
    const long long during = allocations - before;
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(during) / double(state.iterations()));
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(kTweens) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(tweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
