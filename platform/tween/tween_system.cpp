#include "platform/tween/tween_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween_values.h"

#include <algorithm>
#include <cmath>

namespace gl {
namespace {

// Legs one update may pass through when a frame is longer than a leg; the rest of that frame's
// time is dropped so a very short endless loop cannot stall the frame.
constexpr int kMaxLegsPerUpdate = 64;
// Upper bound on loop counts so legs = 2 * cycles stays in range.
constexpr int kMaxLoopCount = 1 << 29;

std::vector<TweenSystem*>& liveSystems() {
    static std::vector<TweenSystem*> systems{nullptr};  // id 0: none
    return systems;
}

bool legIsForward(const TweenSlot& slot) {
    return slot.loop != TweenLoop::PingPong || slot.leg % 2 == 0;
}

}  // namespace

TweenSystem* TweenSystem::live(uint32_t id) {
    const auto& all = liveSystems();
    return id < all.size() ? all[id] : nullptr;
}

TweenSystem::TweenSystem(Engine& engine, int capacity)
    : engine_(engine), id_(uint32_t(liveSystems().size())), capacity_(0) {
    liveSystems().push_back(this);
    if (!setCapacity(capacity)) setCapacity(kDefaultCapacity);
}

TweenSystem::~TweenSystem() {
    liveSystems()[id_] = nullptr;
}

bool TweenSystem::setCapacity(int capacity) {
    if (updating_) {
        logLine("Tween capacity cannot change from inside a tween callback");
        return false;
    }
    if (capacity < 1 || capacity < liveCount_) {
        logLine(concat("Tween capacity ", capacity, " refused: it must be at least 1 and at least ",
                       "the ", liveCount_, " tweens running"));
        return false;
    }
    const size_t oldSize = slots_.size();
    if (size_t(capacity) > oldSize) {
        slots_.resize(size_t(capacity));
        callbacks_.resize(size_t(capacity));
        freeSlots_.reserve(size_t(capacity));
        // Lowest index handed out first: keeps the running slots packed.
        for (size_t i = size_t(capacity); i-- > oldSize;) freeSlots_.push_back(uint32_t(i));
        std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    }
    // Room for every live entry plus as many entries of freed slots, so creating and cancelling
    // between two frames never grows the list.
    running_.reserve(size_t(capacity) * 2);
    capacity_ = capacity;
    return true;
}

TweenHandle TweenSystem::refuse(const char* what, const char* reason) {
    logLine(concat("Tween ", what, " refused: ", reason));
    return {};
}

TweenHandle TweenSystem::create(TweenKind kind, SceneObject* object, float seconds,
                                const char* what) {
    if (object && object->registry() != &engine_.registry())
        return refuse(what, "the object is not part of this engine's scene");
    if (liveCount_ >= capacity_) {
        logLine(concat("Tween ", what, object ? " on '" : "", object ? object->name() : "",
                       object ? "'" : "", " refused: ", capacity_,
                       " tweens already run (the capacity)"));
        return {};
    }
    if (!isFinite(seconds) || seconds < 0.0f) {
        logLine(concat("Tween ", what, " got duration ", seconds, " s: using 0"));
        seconds = 0.0f;
    }
    if (running_.size() == running_.capacity() && !updating_) {
        std::erase_if(running_, [this](const Entry& e) {
            return slots_[e.index].generation != e.generation;
        });
    }
    // Slots freed but not yet reused keep stale entries in running_; capacity_ of them at most
    // outside an update, so the list only grows when callbacks churn tweens within one update.
    const uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    TweenSlot& slot = slots_[index];
    const uint32_t generation = slot.generation;
    slot = TweenSlot();
    slot.generation = generation;
    slot.live = true;
    slot.kind = kind;
    slot.tiedToObject = object != nullptr;
    slot.object = object;
    slot.duration = seconds;
    ++liveCount_;
    running_.push_back({index, generation});
    return TweenHandle(id_, index, generation);
}

void TweenSystem::release(uint32_t index) {
    TweenSlot& slot = slots_[index];
    if (!slot.live) return;
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;
    slot.object.reset();
    slot.follow.reset();
    slot.component.reset();
    slot.colorTarget = nullptr;
    slot.anchoredTarget = nullptr;
    callbacks_[index].clear();
    freeSlots_.push_back(index);
    --liveCount_;
}

// ---- handles ----

TweenSlot* TweenSystem::slotOf(const TweenHandle& handle) {
    if (handle.systemId_ != id_ || handle.index_ >= slots_.size()) return nullptr;
    TweenSlot& slot = slots_[handle.index_];
    return slot.live && slot.generation == handle.generation_ ? &slot : nullptr;
}

TweenCallbacks* TweenSystem::callbacksOf(const TweenHandle& handle) {
    return slotOf(handle) ? &callbacks_[handle.index_] : nullptr;
}

void TweenSystem::setPingPong(TweenSlot& slot, int cycles) {
    slot.loop = TweenLoop::PingPong;
    slot.legs = cycles > 0 ? 2 * std::min(cycles, kMaxLoopCount) : -1;
}

void TweenSystem::setRepeat(TweenSlot& slot, int times) {
    slot.loop = TweenLoop::Repeat;
    slot.legs = times < 0 ? -1 : std::max(1, std::min(times, kMaxLoopCount));
}

// ---- cancelling ----

void TweenSystem::cancel(SceneObject& object) {
    const Ref<SceneObject> ref(object);
    for (const Entry& e : running_) {
        TweenSlot& slot = slots_[e.index];
        if (slot.generation == e.generation && slot.live && slot.tiedToObject && slot.object == ref)
            release(e.index);
    }
}

void TweenSystem::cancel(const TweenHandle& handle) {
    if (slotOf(handle)) release(handle.index_);
}

bool TweenSystem::isTweening(const SceneObject& object) const {
    const Ref<SceneObject> ref(const_cast<SceneObject&>(object));
    for (const Entry& e : running_) {
        const TweenSlot& slot = slots_[e.index];
        if (slot.generation == e.generation && slot.live && slot.kind != TweenKind::Call &&
            slot.object == ref)
            return true;
    }
    return false;
}

void TweenSystem::sceneUnloading() {
    for (const Entry& e : running_) {
        const TweenSlot& slot = slots_[e.index];
        if (slot.generation == e.generation && slot.live && !slot.tiedToObject) release(e.index);
    }
}

// ---- the update ----

namespace {
// The onUpdate member for callbacks of its type, null for the others.
template <class Fn>
constexpr Fn TweenCallbacks::*kUpdateMember = nullptr;
template <>
constexpr std::function<void(float)> TweenCallbacks::*kUpdateMember<std::function<void(float)>> =
    &TweenCallbacks::update;
}  // namespace

// Calls a stored callback from a local copy, so the callback may cancel its own tween, replace
// the callback or start tweens that reuse the slot without destroying the function that runs.
// False when the tween ended during the call.
template <class Fn, class... Args>
bool TweenSystem::invokeKept(uint32_t index, uint32_t generation, Fn TweenCallbacks::*member,
                             const Args&... args) {
    if (!(callbacks_[index].*member)) return true;
    Fn running;
    running.swap(callbacks_[index].*member);
    running(args...);
    if (slots_[index].generation != generation) return false;
    // Put it back unless the callback set a new one, or cleared its own onUpdate.
    const bool updateCleared = member == kUpdateMember<Fn> && !slots_[index].hasUpdateCallback;
    if (!updateCleared && !(callbacks_[index].*member)) running.swap(callbacks_[index].*member);
    return true;
}

void TweenSystem::tweens(const Time& time) {
    updating_ = true;
    float gameStep = time.deltaTime();
    float realStep = time.unscaledDeltaTime();
    if (!isFinite(gameStep) || gameStep < 0.0f) gameStep = 0.0f;
    if (!isFinite(realStep) || realStep < 0.0f) realStep = 0.0f;

    // Only the tweens that existed when the phase began move; those made by callbacks are
    // appended and wait for the next phase. Entries of ended tweens are dropped as we go.
    const size_t existing = running_.size();
    size_t kept = 0;
    for (size_t i = 0; i < existing; ++i) {
        const Entry e = running_[i];
        if (slots_[e.index].generation != e.generation) continue;
        advance(e.index, slots_[e.index].realTime ? realStep : gameStep);
        if (slots_[e.index].generation == e.generation) running_[kept++] = e;
    }
    for (size_t i = existing; i < running_.size(); ++i) {
        const Entry e = running_[i];
        if (slots_[e.index].generation == e.generation) running_[kept++] = e;
    }
    running_.resize(kept);
    updating_ = false;
}

void TweenSystem::advance(uint32_t index, float dt) {
    TweenSlot& slot = slots_[index];
    // A started tween finds out in writeValue that its object is gone; one still waiting (or a
    // tied delayed call) has to look.
    if ((!slot.started || slot.kind == TweenKind::Call) && slot.tiedToObject && !slot.object) {
        release(index);  // its object was destroyed: end quietly
        return;
    }
    double step = dt;
    if (!slot.started) {
        slot.delayLeft -= step;
        if (slot.delayLeft > kEndTolerance) return;
        step = std::max(0.0, -slot.delayLeft);
        slot.delayLeft = 0.0;
        if (!readStartValue(slot)) {
            release(index);
            return;
        }
        slot.started = true;
    }

    slot.elapsed += step;
    if (slot.kind == TweenKind::Call) {
        if (slot.elapsed + kEndTolerance >= slot.duration) finish(index);
        return;
    }

    for (int hops = 0;; ++hops) {
        TweenSlot& s = slots_[index];
        if (s.elapsed + kEndTolerance < s.duration) {
            writeLeg(index, float(s.elapsed / s.duration));
            return;
        }
        const bool lastLeg = s.legs >= 0 && s.leg + 1 >= s.legs;
        if (lastLeg) {
            if (writeLeg(index, 1.0f)) finish(index);
            return;
        }
        const double leftover = s.elapsed - s.duration;
        const uint32_t generation = s.generation;
        const bool showTurn =
            leftover <= kEndTolerance || s.duration <= 0.0f || hops + 1 >= kMaxLegsPerUpdate;
        // The turning point is shown for a frame when the leg ended on (or within a hair of)
        // this update; the next leg then starts on the next update.
        if (showTurn && !writeLeg(index, 1.0f)) return;
        TweenSlot& next = slots_[index];
        if (next.generation != generation) return;
        next.leg = next.legs < 0 ? (next.leg + 1) % 2 : next.leg + 1;
        next.elapsed = showTurn ? 0.0 : leftover;
        if (showTurn) return;
    }
}

bool TweenSystem::writeLeg(uint32_t index, float progress) {
    TweenSlot& slot = slots_[index];
    const float t = legIsForward(slot) ? progress : 1.0f - progress;
    const float eased = evaluateEase(slot.ease, t);
    Vec4 value;
    if (!writeValue(slot, eased, value)) {
        release(index);
        return false;
    }
    const uint32_t generation = slot.generation;
    bool alive = true;
    switch (slot.kind) {
        case TweenKind::ValueFloat:
            alive = invokeKept(index, generation, &TweenCallbacks::floatValue, value.x);
            break;
        case TweenKind::ValueColor:
            alive = invokeKept(index, generation, &TweenCallbacks::colorValue,
                               Color{value.x, value.y, value.z, value.w});
            break;
        case TweenKind::ValueVec3:
            alive = invokeKept(index, generation, &TweenCallbacks::vec3Value, Vec3(value));
            break;
        default:
            break;
    }
    if (!alive) return false;
    if (!slots_[index].hasUpdateCallback) return true;
    return invokeKept(index, generation, &TweenCallbacks::update, eased);
}

void TweenSystem::finish(uint32_t index) {
    std::function<void()> done;
    done.swap(callbacks_[index].complete);
    release(index);
    if (done) done();
}

}  // namespace gl
