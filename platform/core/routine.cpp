#include "platform/core/routine.h"

#include "platform/core/log.h"

namespace gl {

void Routine::promise_type::unhandled_exception() {
    // The game's code throws nothing; a routine that does is ended rather than taking the
    // frame loop down with it.
    logLine("A timed routine threw an exception and was stopped");
    state->done = true;
}

namespace {
void beginWait(Routine::Handle h, RoutineWait wait, double seconds) {
    RoutineState& s = *h.promise().state;
    s.leaf = h;
    s.wait = wait;
    s.resumeAt = s.clock->gameTime + seconds;
    s.afterFrame = s.clock->frame;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    beginWait(h, RoutineWait::Seconds, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    beginWait(h, RoutineWait::NextFrame, 0.0);
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    beginWait(h, RoutineWait::EndOfFrame, 0.0);
}

}  // namespace gl
