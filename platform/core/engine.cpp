#include "platform/core/engine.h"

#include "platform/core/engine_system.h"
#include "platform/core/heap.h"
#include "platform/core/log.h"

namespace gl {

// The effects' stream is seeded apart from the game's (a fixed odd offset), both from the one seed.
Engine::Engine(uint64_t seed)
    : random_(seed), effectsRandom_(seed ^ 0x9e3779b97f4a7c15ull), scene_(*this) {}

Engine::~Engine() {
    // Components tear down (and leave the systems) while the systems still exist.
    scene_.destroyAll(false);
    systemCache_.clear();
    while (!systems_.empty()) systems_.pop_back();
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        logLine(concat("Scene with build index ", buildIndex,
                       " cannot be loaded: the build list has ", buildList_.size(), " scenes"));
        return false;
    }
    pendingLoad_ = buildIndex;
    return true;
}

bool Engine::loadScene(std::string_view name) {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return loadScene(int(i));
    logLine(concat("Scene '", name, "' cannot be loaded: it is not in the build list"));
    return false;
}

void Engine::loadPendingScene() {
    if (!pendingLoad_) return;
    const int index = *pendingLoad_;
    pendingLoad_.reset();
    for (auto& s : systems_) s->sceneUnloading();
    scene_.destroyAll(true);
    activeIndex_ = index;
    activeName_ = buildList_[size_t(index)].name;
    scene_.beginBatch();
    if (buildList_[size_t(index)].build) buildList_[size_t(index)].build(scene_);
    scene_.endBatch();
    for (auto& s : systems_) s->sceneLoaded();
    // The last scene's objects, meshes and images are gone: what the allocator keeps of them
    // would otherwise stay with the process for the rest of the run.
    returnFreeHeapPages();
}

void Engine::step(double realSeconds) {
    time_.beginFrame(realSeconds);
    // Routine clocks count frames from 1, so a routine started before the first frame (or between
    // two frames) sees the next frame as a new one.
    routines_.setClock(time_.time(), time_.frameCount() + 1);

    input_.beginFrame();
    if (inputSource_) inputSource_->poll(input_, time_.frameCount());
    input_.applyQueued();

    scene_.runPendingStarts();
    while (time_.takeFixedStep()) {
        scene_.fixedUpdate();
        for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime());
    }
    time_.endFixedSteps();

    scene_.runPendingStarts();
    scene_.update();
    for (auto& s : systems_) s->update(time_);

    scheduler_.runDue(time_.time());
    routines_.resumeDue();

    for (auto& s : systems_) s->tweens(time_);

    scene_.lateUpdate();
    for (auto& s : systems_) s->lateUpdate(time_);

    for (auto& s : systems_) s->draw();

    endOfFrame();
}

void Engine::endOfFrame() {
    routines_.resumeEndOfFrame();
    for (auto& s : systems_) s->endOfFrame();
    scene_.processDestroys(time_.time());
    loadPendingScene();
    time_.endFrame();
}

void Engine::run(int frames, double realSeconds) {
    for (int i = 0; i < frames; ++i) step(realSeconds);
}

}  // namespace gl
