#pragma once
// Timed routines as C++20 coroutines. A component method returning Routine may co_await:
//   WaitSeconds{s}  s seconds of game time (stands still while the time scale is 0)
//   NextFrame{}     the routine phase of the next frame
//   EndOfFrame{}    the end of the current frame, after drawing
//   another Routine runs it to completion first
// Routines are started through Component::startRoutine and driven by the engine's RoutineRunner.
#include <cstdint>
#include <utility>
#include "platform/core/coroutine.h"

namespace gl {

using RoutineId = uint64_t;

enum class RoutineWait : uint8_t { None, Seconds, NextFrame, EndOfFrame };

// The runner's clock as routines see it when they begin a wait.
struct RoutineClock {
    double gameTime = 0.0;
    uint64_t frame = 0;
};

// What the outermost routine is waiting for, shared by the routines it awaits.
struct RoutineState {
    const RoutineClock* clock = nullptr;
    co::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0.0;    // game time, for Seconds
    uint64_t afterFrame = 0;  // frame number the wait began in, for NextFrame
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        co::coroutine_handle<promise_type> parent;
        RoutineState ownState;  // used when this is the outermost routine

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent && !p.state->done) {
                    p.state->leaf = p.parent;
                    return p.parent;
                }
                p.state->done = true;
                return co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    co::coroutine_handle<> await_suspend(co::coroutine_handle<P> awaiting) noexcept {
        promise_type& child = handle_.promise();
        child.state = awaiting.promise().state;
        child.parent = Handle::from_address(awaiting.address());
        child.state->leaf = handle_;
        child.state->wait = RoutineWait::None;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The awaitables. Each records the wait in the outermost routine's state and suspends.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace gl
