#pragma once
// The engine: owns the scene, the clocks, input, randomness, scheduled calls, routines and the
// subsystems, and runs one frame per call of step(). The order of a frame, fixed here and only
// here:
//   1. input        queued events are applied
//   2. starts       of components enabled since the last frame
//   3. fixed steps  while the accumulated game time holds a physics step: fixed updates, then
//                   each system's fixedStep (physics, contacts)
//   4. updates      starts of components enabled during the fixed steps, then updates, then
//                   each system's update (navigation)
//   5. routines and scheduled calls that fell due
//   6. tweens and delayed calls
//   7. late updates (camera follow), then each system's lateUpdate
//   8. draw
//   9. end of frame: end-of-frame routines, systems' endOfFrame, deferred destroys, then a
//                    requested scene load
#include "platform/core/input.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/routine_runner.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gl {

class EngineSystem;

// One entry of the build list: its index is its position in the list.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;  // creates the scene's objects
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    ObjectRegistry& registry() { return registry_; }
    Scene& scene() { return scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    // A stream of its own for what only looks (particles): drawing from it leaves the game's
    // draws alone, so a new effect does not change how a seeded run plays.
    Random& effectsRandom() { return effectsRandom_; }
    Layers& layers() { return layers_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }

    // Systems live as long as the engine and are torn down after the scene.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemCache_.clear();
        return ref;
    }
    // The first system that is a T. Components look systems up often (per frame, per human), so
    // the answer is kept per type until the next addSystem.
    template <class T>
    T* system() const {
        auto it = systemCache_.find(typeid(T));
        if (it != systemCache_.end()) return static_cast<T*>(it->second);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        systemCache_.emplace(typeid(T), found);
        return found;
    }

    void setInputSource(InputSource* source) { inputSource_ = source; }

    // The build list and scene loading. A load is carried out at the end of the frame: every
    // object but the persistent ones is destroyed, then the scene's builder runs.
    void setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    bool loadScene(int buildIndex);  // false (and logged) for an index not in the list
    bool loadScene(std::string_view name);
    int activeSceneIndex() const { return activeIndex_; }  // -1 before the first load
    const std::string& activeSceneName() const { return activeName_; }
    // Carries out a requested load now, outside the frame loop (start-up and tests).
    void loadPendingScene();

    // The game asks the program to end (a quit button); the program's loop decides when.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // One frame, `realSeconds` of real time after the last.
    void step(double realSeconds);
    // `frames` frames of `realSeconds` each.
    void run(int frames, double realSeconds);

private:
    bool quitRequested_ = false;
    void endOfFrame();

    ObjectRegistry registry_;  // first member: outlives everything that holds a slot
    Time time_;
    Input input_;
    Random random_;
    Random effectsRandom_;
    Layers layers_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::unordered_map<std::type_index, void*> systemCache_;
    Scene scene_;
    InputSource* inputSource_ = nullptr;
    std::vector<SceneEntry> buildList_;
    std::optional<int> pendingLoad_;
    int activeIndex_ = -1;
    std::string activeName_;
};

}  // namespace gl
