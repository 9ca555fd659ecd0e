#pragma once
// The tween library: animates one value of a scene object (position, rotation, scale, colour,
// an interface rectangle's anchored position, or a plain value handed to a callback) from its
// value when the tween starts to a target over a duration, and runs delayed calls. It runs in the
// engine's tween phase. Slots are preallocated up to the capacity, so running tweens costs no
// heap allocation per frame.
//
// A tween belongs to the scene object it was started on and ends quietly (no callbacks) when that
// object is destroyed. Tweens made while the tween phase runs (from callbacks) first move in the
// next phase; a delayed call of 0 s runs in the next tween phase, never inside the call that made
// it. Starting, cancelling and setting options from inside any callback is safe.
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_slot.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gl {

class Engine;
class SceneObject;
class Time;

enum class TweenAxis : uint8_t { X, Y, Z };

class TweenSystem final : public EngineSystem {
public:
    static constexpr int kDefaultCapacity = 400;
    // A leg that ends within this many seconds of its duration counts as ended, so a run of
    // float frame steps that should add up to the duration does.
    static constexpr double kEndTolerance = 1e-5;

    explicit TweenSystem(Engine& engine, int capacity = kDefaultCapacity);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The most tweens and delayed calls running at once. Can grow or shrink while tweens run,
    // but not below the number running and not from inside a tween callback (both refused and
    // logged). Returns whether it was applied.
    bool setCapacity(int capacity);
    int capacity() const { return capacity_; }
    // Tweens and delayed calls running (including those waiting out a delay).
    int count() const { return liveCount_; }

    // Scene-object tweens. `seconds` is the duration of one leg.
    TweenHandle moveWorld(SceneObject& object, const Vec3& to, float seconds);
    TweenHandle moveLocal(SceneObject& object, const Vec3& to, float seconds);
    TweenHandle moveWorldAxis(SceneObject& object, TweenAxis axis, float to, float seconds);
    TweenHandle moveLocalAxis(SceneObject& object, TweenAxis axis, float to, float seconds);
    // Each Euler angle (degrees) goes straight from the start angle (0..360) to the target, with
    // no shortest-way wrap: 350 -> -10 turns the long way.
    TweenHandle rotateLocalEuler(SceneObject& object, const Vec3& degrees, float seconds);
    // Turns by `degrees` (relative, may exceed 360) about `axis`, given in the object's own space.
    TweenHandle rotateAround(SceneObject& object, const Vec3& axis, float degrees, float seconds);
    TweenHandle scaleLocal(SceneObject& object, const Vec3& to, float seconds);
    // Colour and alpha drive the first component of the object that implements
    // TweenColorTarget; anchored position the first that implements TweenAnchoredTarget.
    TweenHandle color(SceneObject& object, const Color& to, float seconds);
    TweenHandle alpha(SceneObject& object, float to, float seconds);
    TweenHandle moveAnchored(SceneObject& object, const Vec2& to, float seconds);
    // Moves the world position toward `target`, following it while it moves. If the target is
    // destroyed the move finishes at its last known position.
    TweenHandle moveToward(SceneObject& object, SceneObject& target, float seconds);

    // Value tweens: belong to `object`; `onValue` gets each new value after every update.
    TweenHandle value(SceneObject& object, float from, float to, float seconds,
                      std::function<void(float)> onValue);
    TweenHandle value(SceneObject& object, const Color& from, const Color& to, float seconds,
                      std::function<void(const Color&)> onValue);
    TweenHandle value(SceneObject& object, const Vec3& from, const Vec3& to, float seconds,
                      std::function<void(const Vec3&)> onValue);

    // Runs `callback` after `seconds` of game time (realTime() on the handle for real time).
    // An untied call belongs to the scene: a scene load drops the pending ones, since what they
    // would call is gone. A call tied to `owner` is dropped when the owner is destroyed, is
    // cancelled with the owner's tweens and survives scene loads with a persistent owner.
    TweenHandle delayedCall(double seconds, std::function<void()> callback);
    TweenHandle delayedCall(SceneObject& owner, double seconds, std::function<void()> callback);

    // Stops every tween (and tied delayed call) of the object without running completions.
    void cancel(SceneObject& object);
    void cancel(const TweenHandle& handle);
    bool isTweening(const SceneObject& object) const;

    void tweens(const Time& time) override;
    void sceneUnloading() override;

    // Handles name their system by this id; `live` gives it back while it exists.
    uint32_t id() const { return id_; }
    static TweenSystem* live(uint32_t id);

private:
    friend class TweenHandle;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };

    TweenSlot* slotOf(const TweenHandle& handle);
    TweenCallbacks* callbacksOf(const TweenHandle& handle);
    TweenHandle create(TweenKind kind, SceneObject* object, float seconds, const char* what);
    TweenHandle refuse(const char* what, const char* reason);
    void release(uint32_t index);
    void advance(uint32_t index, float dt);
    bool writeLeg(uint32_t index, float progress);  // false: the tween ended quietly
    void finish(uint32_t index);
    template <class Fn, class... Args>
    bool invokeKept(uint32_t index, uint32_t generation, Fn TweenCallbacks::*member,
                    const Args&... args);
    void setPingPong(TweenSlot& slot, int cycles);
    void setRepeat(TweenSlot& slot, int times);

    Engine& engine_;
    uint32_t id_;
    int capacity_;
    int liveCount_ = 0;
    bool updating_ = false;
    std::vector<TweenSlot> slots_;
    std::vector<TweenCallbacks> callbacks_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> running_;  // in creation order; entries of freed slots are dropped lazily
};

}  // namespace gl
