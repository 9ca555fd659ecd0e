// The TweenSystem's operations that make tweens: each checks its input, takes a slot and fills
// in what its kind needs.
#include "platform/tween/tween_system.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace gl {
namespace {

// Turns requests for movement, turning, scaling, colour, plain values and delayed calls into
// filled tween slots. Bad input and missing components are turned away before create takes a slot,
// so a refusal costs no capacity. create resets the slot and queues it in running_; the maker then
// looks the slot up through the handle and adds what its kind needs. Nothing moves here: the tween
// phase later advances the queued entries, and the value tweens alone get a start value from their
// caller.
bool finite(const Vec3& v) {
    return isFinite(v);
}
bool finite(const Vec2& v) {
    return isFinite(v.x) && isFinite(v.y);
}
bool finite(const Color& c) {
    return isFinite(c.r) && isFinite(c.g) && isFinite(c.b) && isFinite(c.a);
}
bool finite(float v) {
    return isFinite(v);
}

// Red, green, blue and alpha go to x, y, z and w; writeLeg rebuilds the Color in the same order,
// so both must change together.
Vec4 toVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Picks the finite overload by the type of the target. The float overload must stay declared above
// this template, since a plain float brings no namespace of its own to search later. A refused
// target is logged and the maker returns an empty handle.
template <class T>
bool checkTarget(const T& target, const char* what, const SceneObject& object) {
    if (finite(target)) return true;
    logLine(concat("Tween ", what, " on '", object.name(), "' refused: the target is not finite"));
    return false;
}
}  // namespace

TweenHandle TweenSystem::moveWorld(SceneObject& object, const Vec3& to, float seconds) {
    if (!checkTarget(to, "moveWorld", object)) return {};
    TweenHandle h = create(TweenKind::WorldPosition, &object, seconds, "moveWorld");
    // create gives an empty handle when the capacity is used up or the object belongs to another
    // engine's scene; slotOf then yields null and the fields are skipped. A negative or non-finite
    // duration is no refusal: create makes it 0.
    if (TweenSlot* s = slotOf(h)) s->to = Vec4(to, 0.0f);
    return h;
}

TweenHandle TweenSystem::moveLocal(SceneObject& object, const Vec3& to, float seconds) {
    if (!checkTarget(to, "moveLocal", object)) return {};
    TweenHandle h = create(TweenKind::LocalPosition, &object, seconds, "moveLocal");
    if (TweenSlot* s = slotOf(h)) s->to = Vec4(to, 0.0f);
    return h;
}

TweenHandle TweenSystem::moveWorldAxis(SceneObject& object, TweenAxis axis, float to,
                                       float seconds) {
    if (!checkTarget(to, "moveWorldAxis", object)) return {};
    TweenHandle h = create(TweenKind::WorldCoordinate, &object, seconds, "moveWorldAxis");
    if (TweenSlot* s = slotOf(h)) {
        s->to.x = to;
        // The cast relies on TweenAxis running X, Y, Z as 0, 1, 2, the numbering that coordinate
        // uses. Reordering the enum would drive the wrong axis.
        s->coordinate = uint8_t(axis);
    }
    return h;
}

TweenHandle TweenSystem::moveLocalAxis(SceneObject& object, TweenAxis axis, float to,
                                       float seconds) {
    if (!checkTarget(to, "moveLocalAxis", object)) return {};
    TweenHandle h = create(TweenKind::LocalCoordinate, &object, seconds, "moveLocalAxis");
    if (TweenSlot* s = slotOf(h)) {
        s->to.x = to;
        s->coordinate = uint8_t(axis);
    }
    return h;
}

TweenHandle TweenSystem::rotateLocalEuler(SceneObject& object, const Vec3& degrees, float seconds) {
    if (!checkTarget(degrees, "rotateLocalEuler", object)) return {};
    TweenHandle h = create(TweenKind::LocalEuler, &object, seconds, "rotateLocalEuler");
    if (TweenSlot* s = slotOf(h)) s->to = Vec4(degrees, 0.0f);
    return h;
}

TweenHandle TweenSystem::rotateAround(SceneObject& object, const Vec3& axis, float degrees,
                                      float seconds) {
    if (!checkTarget(degrees, "rotateAround", object)) return {};
    // Both tests are needed: a NaN length compares false with 1e-6, so the length test alone would
    // let it through, and normalizing a zero axis would divide by zero.
    if (!finite(axis) || glm::length(axis) < 1e-6f) {
        logLine(concat("Tween rotateAround on '", object.name(),
                       "' refused: the axis is zero or not finite"));
        return {};
    }
    TweenHandle h = create(TweenKind::RotateAround, &object, seconds, "rotateAround");
    if (TweenSlot* s = slotOf(h)) {
        // The turn is relative, so it counts from 0 up to the given degrees in x rather than from
        // the object's present angle.
        s->from = Vec4(0.0f);
        s->to = Vec4(degrees, 0.0f, 0.0f, 0.0f);
        // Only the direction matters: an axis of (0, 0, 2) is stored as (0, 0, 1).
        s->axis = glm::normalize(axis);
    }
    return h;
}

TweenHandle TweenSystem::scaleLocal(SceneObject& object, const Vec3& to, float seconds) {
    if (!checkTarget(to, "scaleLocal", object)) return {};
    TweenHandle h = create(TweenKind::LocalScale, &object, seconds, "scaleLocal");
    if (TweenSlot* s = slotOf(h)) s->to = Vec4(to, 0.0f);
    return h;
}

namespace {
// Returns the component and sets target to the same object seen through its interface, because the
// slot needs both. Components already marked for destruction are skipped, and the first match in
// component order wins. With no match target is left untouched and the result is null.
template <class Target>
Component* findTarget(const SceneObject& object, Target*& target) {
    for (const auto& c : object.components()) {
        if (c->destroyPending()) continue;
        if (auto* t = dynamic_cast<Target*>(c.get())) {
            target = t;
            return c.get();
        }
    }
    return nullptr;
}
}  // namespace

TweenHandle TweenSystem::color(SceneObject& object, const Color& to, float seconds) {
    if (!checkTarget(to, "color", object)) return {};
    TweenColorTarget* target = nullptr;
    Component* component = findTarget(object, target);
    if (!component) return refuse("color", concat("'", object.name(), "' has no colour").c_str());
    TweenHandle h = create(TweenKind::Color, &object, seconds, "color");
    if (TweenSlot* s = slotOf(h)) {
        s->to = toVec4(to);
        // The raw interface pointer cannot tell when its object dies; the component Ref beside it
        // can. Both must come from the same lookup.
        s->component = component;
        s->colorTarget = target;
    }
    return h;
}

TweenHandle TweenSystem::alpha(SceneObject& object, float to, float seconds) {
    if (!checkTarget(to, "alpha", object)) return {};
    TweenColorTarget* target = nullptr;
    Component* component = findTarget(object, target);
    if (!component) return refuse("alpha", concat("'", object.name(), "' has no colour").c_str());
    TweenHandle h = create(TweenKind::Alpha, &object, seconds, "alpha");
    if (TweenSlot* s = slotOf(h)) {
        // Alpha is a single number, so it sits in x and not in w, where a colour keeps it.
        s->to.x = to;
        s->component = component;
        s->colorTarget = target;
    }
    return h;
}

TweenHandle TweenSystem::moveAnchored(SceneObject& object, const Vec2& to, float seconds) {
    if (!checkTarget(to, "moveAnchored", object)) return {};
    TweenAnchoredTarget* target = nullptr;
    Component* component = findTarget(object, target);
    if (!component) {
        return refuse("moveAnchored",
                      concat("'", object.name(), "' has no interface rectangle").c_str());
    }
    TweenHandle h = create(TweenKind::Anchored, &object, seconds, "moveAnchored");
    if (TweenSlot* s = slotOf(h)) {
        s->to = Vec4(to, 0.0f, 0.0f);
        s->component = component;
        s->anchoredTarget = target;
    }
    return h;
}

TweenHandle TweenSystem::moveToward(SceneObject& object, SceneObject& target, float seconds) {
    TweenHandle h = create(TweenKind::Follow, &object, seconds, "moveToward");
    if (TweenSlot* s = slotOf(h)) {
        s->follow = &target;
        // Seeds the end point with the target's present position, so there is a last known
        // position even if the target is destroyed before the tween first reads it.
        s->to = Vec4(target.transform().position(), 0.0f);
    }
    return h;
}

TweenHandle TweenSystem::value(SceneObject& object, float from, float to, float seconds,
                               std::function<void(float)> onValue) {
    if (!checkTarget(from, "value", object) || !checkTarget(to, "value", object)) return {};
    TweenHandle h = create(TweenKind::ValueFloat, &object, seconds, "value");
    if (TweenSlot* s = slotOf(h)) {
        s->from.x = from;
        s->to.x = to;
        // Callbacks share the slot's index, so this is reached only once slotOf has confirmed the
        // slot. An empty function is allowed: invokeKept skips it and the tween still runs its
        // time.
        callbacks_[h.index_].floatValue = std::move(onValue);
    }
    return h;
}

TweenHandle TweenSystem::value(SceneObject& object, const Color& from, const Color& to,
                               float seconds, std::function<void(const Color&)> onValue) {
    if (!checkTarget(from, "value", object) || !checkTarget(to, "value", object)) return {};
    TweenHandle h = create(TweenKind::ValueColor, &object, seconds, "value");
    if (TweenSlot* s = slotOf(h)) {
        s->from = toVec4(from);
        s->to = toVec4(to);
        // The member must match the kind: writeLeg calls colorValue for ValueColor only, so a
        // function stored in another member would not receive the colours.
        callbacks_[h.index_].colorValue = std::move(onValue);
    }
    return h;
}

TweenHandle TweenSystem::value(SceneObject& object, const Vec3& from, const Vec3& to, float seconds,
                               std::function<void(const Vec3&)> onValue) {
    if (!checkTarget(from, "value", object) || !checkTarget(to, "value", object)) return {};
    TweenHandle h = create(TweenKind::ValueVec3, &object, seconds, "value");
    if (TweenSlot* s = slotOf(h)) {
        s->from = Vec4(from, 0.0f);
        s->to = Vec4(to, 0.0f);
        callbacks_[h.index_].vec3Value = std::move(onValue);
    }
    return h;
}

// The null object leaves the call untied, which is what sceneUnloading looks for when it drops
// pending calls. The callback is stored as the completion, run by finish. With 0.5 s and steps of
// 0.2 s, elapsed reaches 0.2, 0.4, then 0.6, so it runs on the third update.
TweenHandle TweenSystem::delayedCall(double seconds, std::function<void()> callback) {
    TweenHandle h = create(TweenKind::Call, nullptr, float(seconds), "delayedCall");
    if (slotOf(h)) callbacks_[h.index_].complete = std::move(callback);
    return h;
}

TweenHandle TweenSystem::delayedCall(SceneObject& owner, double seconds,
                                     std::function<void()> callback) {
    // Passing the owner ties the call: advance releases it unrun once the owner is gone, and
    // cancelling the owner's tweens includes it. isTweening still ignores it, as it skips this
    // kind.
    TweenHandle h = create(TweenKind::Call, &owner, float(seconds), "delayedCall");
    if (slotOf(h)) callbacks_[h.index_].complete = std::move(callback);
    return h;
}

}  // namespace gl
