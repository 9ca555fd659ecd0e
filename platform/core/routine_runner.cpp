/*
 * Owns the coroutine frames of started routines and resumes each when its wait is over. start()
 * runs a routine at once up to its first wait; from then on resumeDue() serves the seconds and
 * next-frame waits, and resumeEndOfFrame() the rest. Stopping only marks an entry, and sweep()
 * destroys marked entries once no routine is executing. A body may therefore start or stop
 * routines, itself included, while indices into entries_ stay valid.
 */
#include "platform/core/routine_runner.h"

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace gl {

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_)
        if (e.root) e.root.destroy();
}

RoutineId RoutineRunner::start(Component& owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return 0;
    Routine::promise_type& p = root.promise();
    p.state = &p.ownState;
    p.ownState.clock = &clock_;
    p.ownState.leaf = root;
    const RoutineId id = nextId_++;
    entries_.push_back({id, Ref<Component>(owner), root});
    resume(entries_.size() - 1);
    sweep();
    // A routine that ended or was stopped during this first run gives 0, as an empty one does.
    return running(id) ? id : 0;
}

void RoutineRunner::resume(size_t index) {
    Routine::Handle root = entries_[index].root;
    // This state lives in the coroutine frame, not in entries_, so the reference survives if the
    // body starts routines and the vector reallocates.
    RoutineState& s = root.promise().ownState;
    s.wait = RoutineWait::None;
    // A count rather than a flag, because a body that calls start() enters resume() again.
    ++resuming_;
    s.leaf.resume();
    --resuming_;
    // entries_ may have grown while the body ran; index is still this entry's.
    if (s.done) entries_[index].stopped = true;
}

void RoutineRunner::stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.stopped = true;
    sweep();
}

void RoutineRunner::stopAll(const Component& owner) {
    // An owner already destroyed reads as null and does not match; resumeDue() marks its entries.
    for (Entry& e : entries_)
        if (e.owner.get() == &owner) e.stopped = true;
    sweep();
}

void RoutineRunner::stopAll(const SceneObject& owner) {
    for (Entry& e : entries_) {
        Component* c = e.owner.get();
        if (c && &c->sceneObject() == &owner) e.stopped = true;
    }
    sweep();
}

bool RoutineRunner::running(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineRunner::count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return !e.stopped; });
}

void RoutineRunner::resumeDue() {
    // Only the routines present now: one that starts or re-waits during this pass waits for
    // the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || !e.owner) {
            e.stopped = true;
            continue;
        }
        const RoutineState& s = e.root.promise().ownState;
        // A wait of 0.5 s begun at game time 2.0 is due from 2.5 on; a NextFrame begun in frame 7
        // is due in frame 8.
        const bool due = (s.wait == RoutineWait::Seconds && clock_.gameTime >= s.resumeAt) ||
                         (s.wait == RoutineWait::NextFrame && clock_.frame > s.afterFrame);
        // `e` must not be used after this call, which may reallocate entries_.
        if (due) resume(i);
    }
    sweep();
}

void RoutineRunner::resumeEndOfFrame() {
    // The indices are gathered before any body runs, so a routine started by one of these bodies
    // is not resumed again in the same pass.
    scratch_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.stopped && e.root.promise().ownState.wait == RoutineWait::EndOfFrame)
            scratch_.push_back(i);
    }
    for (size_t i : scratch_) {
        if (entries_[i].stopped) continue;
        if (!entries_[i].owner) {
            entries_[i].stopped = true;
            continue;
        }
        resume(i);
    }
    sweep();
}

void RoutineRunner::sweep() {
    if (resuming_ > 0) return;  // never destroy a coroutine frame that is executing
    auto ended = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        e.root.destroy();
        return true;
    });
    entries_.erase(ended, entries_.end());
}

}  // namespace gl
