#pragma once
// Drives the timed routines of every component. A routine belongs to its component: it ends
// when stopped, when its object is hidden or destroyed, or when its body returns.
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <vector>

namespace gl {

class Component;
class SceneObject;

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait. Returns 0 if it finished right away.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    void stopAll(const SceneObject& owner);
    bool running(RoutineId id) const;
    size_t count() const;

    void setClock(double gameTime, uint64_t frame) { clock_ = {gameTime, frame}; }
    // The routine phase: resumes routines whose seconds have passed or whose next frame came.
    void resumeDue();
    // The end of the frame: resumes routines waiting for it.
    void resumeEndOfFrame();

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle root;
        bool stopped = false;
    };
    void resume(size_t index);
    void sweep();

    RoutineClock clock_;
    std::vector<Entry> entries_;
    std::vector<size_t> scratch_;
    RoutineId nextId_ = 1;
    int resuming_ = 0;  // > 0 while a routine body runs: ended ones are swept afterwards
};

}  // namespace gl
