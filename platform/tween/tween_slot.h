#pragma once
// One preallocated tween slot of the TweenSystem. Internal to the tween library: the hot fields
// that the per-frame update touches live here; callbacks live in a parallel array.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_targets.h"

#include <cstdint>
#include <functional>

namespace gl {

enum class TweenKind : uint8_t {
    WorldPosition,
    LocalPosition,
    WorldCoordinate,  // one of x, y, z of the world position (`coordinate`)
    LocalCoordinate,
    LocalEuler,    // local rotation as Euler angles, degrees
    RotateAround,  // relative turn of `to.x` degrees about `axis` (object's own space)
    LocalScale,
    Color,
    Alpha,
    Anchored,
    Follow,  // world position toward `follow`'s world position, re-read every update
    ValueFloat,
    ValueColor,
    ValueVec3,
    Call,  // a delayed call: no value, runs its callback when `duration` has passed
};

enum class TweenLoop : uint8_t { Once, PingPong, Repeat };

struct TweenSlot {
    uint32_t generation = 1;  // bumped when the slot is freed; 0 never names a tween
    bool live = false;
    bool started = false;  // the delay has run out and the start value was read
    bool realTime = false;
    bool tiedToObject = false;       // false only for delayed calls made without an owner
    bool hasUpdateCallback = false;  // spares the update a look at the callbacks of each tween
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::Once;
    uint8_t coordinate = 0;  // 0 x, 1 y, 2 z
    int32_t legs = 1;        // legs in all (a ping-pong cycle is two); -1 without end
    int32_t leg = 0;         // the leg now playing
    float duration = 0.0f;   // seconds per leg
    double delayLeft = 0.0;  // seconds
    double elapsed = 0.0;    // seconds into the current leg
    Vec4 from{0.0f};         // positions use xyz, colours rgba, numbers x
    Vec4 to{0.0f};
    Ref<SceneObject> object;
    // Below: read only by some kinds; kept after the fields every update reads.
    Vec3 axis{0.0f, 1.0f, 0.0f};
    Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<SceneObject> follow;
    Ref<Component> component;                       // the colour or anchored target's component
    TweenColorTarget* colorTarget = nullptr;        // valid while `component` is
    TweenAnchoredTarget* anchoredTarget = nullptr;  // valid while `component` is
};

struct TweenCallbacks {
    std::function<void()> complete;
    std::function<void(float)> update;
    std::function<void(float)> floatValue;
    std::function<void(const Color&)> colorValue;
    std::function<void(const Vec3&)> vec3Value;

    void clear() { *this = TweenCallbacks(); }
};

}  // namespace gl
