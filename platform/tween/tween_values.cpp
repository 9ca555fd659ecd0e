/*
 * Carries values between a tween slot and the scene object it animates. readStartValue fills
 * `from` (or `startRotation`) out of the object's present state; writeValue then blends `from`
 * with `to` and applies the result, so the start must be in the slot before the first write. The
 * kinds share one pair of Vec4s: positions, angles and scales use x, y and z, colours use all
 * four, and single numbers use x alone.
 */
#include "platform/tween/tween_values.h"

#include "platform/core/transform.h"

namespace gl {
namespace {

// from * (1 - e) + to * e lands exactly on `from` at 0 and on `to` at 1, which from + (to -
// from) * e does not in floating point.
Vec4 mix(const Vec4& from, const Vec4& to, float e) {
    return from * (1.0f - e) + to * e;
}

Vec4 toVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color toColor(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

bool readStartValue(TweenSlot& slot) {
    // Tested before the object lookup, so a Call slot starts even when it has no object.
    if (slot.kind == TweenKind::Call) return true;
    SceneObject* object = slot.object.get();
    if (!object) return false;
    Transform& transform = object->transform();
    switch (slot.kind) {
        case TweenKind::WorldPosition:
            slot.from = Vec4(transform.position(), 0.0f);
            break;
        case TweenKind::LocalPosition:
            slot.from = Vec4(transform.localPosition(), 0.0f);
            break;
        case TweenKind::WorldCoordinate:
            // Only x is filled for a single coordinate. The other parts of `from` keep what they
            // held, which does no harm because writeValue reads back value.x alone.
            slot.from.x = transform.position()[slot.coordinate];
            break;
        case TweenKind::LocalCoordinate:
            slot.from.x = transform.localPosition()[slot.coordinate];
            break;
        case TweenKind::LocalEuler:
            slot.from = Vec4(transform.localEulerAngles(), 0.0f);
            break;
        case TweenKind::RotateAround:
            // The angle itself is not read here: `from` and `to` already hold it, and this
            // rotation is the base it is applied to.
            slot.startRotation = transform.localRotation();
            break;
        case TweenKind::LocalScale:
            slot.from = Vec4(transform.localScale(), 0.0f);
            break;
        case TweenKind::Color:
        case TweenKind::Alpha:
            // `component` is tested before `colorTarget` is used, because the object can outlive
            // the component being animated.
            if (!slot.component) return false;
            if (slot.kind == TweenKind::Color)
                slot.from = toVec4(slot.colorTarget->tweenColor());
            else
                slot.from.x = slot.colorTarget->tweenColor().a;
            break;
        case TweenKind::Anchored:
            if (!slot.component) return false;
            slot.from = Vec4(slot.anchoredTarget->tweenAnchoredPosition(), 0.0f, 0.0f);
            break;
        case TweenKind::Follow:
            slot.from = Vec4(transform.position(), 0.0f);
            // With the target gone, `to` keeps its earlier value and the start still succeeds.
            if (SceneObject* target = slot.follow.get())
                slot.to = Vec4(target->transform().position(), 0.0f);
            break;
        case TweenKind::ValueFloat:
        case TweenKind::ValueColor:
        case TweenKind::ValueVec3:
        // Call has already returned above; it is listed so that the switch names the kind.
        case TweenKind::Call:
            break;
    }
    return true;
}

// `value` is untouched when the object is gone, but already computed when only the target
// component is.
bool writeValue(TweenSlot& slot, float eased, Vec4& value) {
    SceneObject* object = slot.object.get();
    if (!object) return false;
    Transform& transform = object->transform();
    if (slot.kind == TweenKind::Follow) {
        // The end point is read again on each write, so the tween homes in on a moving target.
        // Once the target is destroyed, `to` stays at the last position read and the tween
        // finishes there.
        if (SceneObject* target = slot.follow.get())
            slot.to = Vec4(target->transform().position(), 0.0f);
    }
    value = mix(slot.from, slot.to, eased);
    switch (slot.kind) {
        case TweenKind::WorldPosition:
        case TweenKind::Follow:
            transform.setPosition(Vec3(value));
            break;
        case TweenKind::LocalPosition:
            transform.setLocalPosition(Vec3(value));
            break;
        case TweenKind::WorldCoordinate: {
            // Starts from the current position, so changes made to the other two axes while the
            // tween runs are kept.
            Vec3 p = transform.position();
            p[slot.coordinate] = value.x;
            transform.setPosition(p);
            break;
        }
        case TweenKind::LocalCoordinate: {
            Vec3 p = transform.localPosition();
            p[slot.coordinate] = value.x;
            transform.setLocalPosition(p);
            break;
        }
        case TweenKind::LocalEuler:
            transform.setLocalEulerAngles(Vec3(value));
            break;
        case TweenKind::RotateAround:
            // Turns from the stored start rotation, not the current one, so steps do not add up:
            // angles 0 to 90 at eased 0.5 give start times 45, however many writes came before.
            transform.setLocalRotation(slot.startRotation * angleAxis(value.x, slot.axis));
            break;
        case TweenKind::LocalScale:
            transform.setLocalScale(Vec3(value));
            break;
        case TweenKind::Color:
            if (!slot.component) return false;
            slot.colorTarget->setTweenColor(toColor(value));
            break;
        case TweenKind::Alpha:
            if (!slot.component) return false;
            // Takes red, green and blue from the target's current colour, so only alpha belongs to
            // this tween.
            slot.colorTarget->setTweenColor(slot.colorTarget->tweenColor().withAlpha(value.x));
            break;
        case TweenKind::Anchored:
            if (!slot.component) return false;
            slot.anchoredTarget->setTweenAnchoredPosition(Vec2(value));
            break;
        case TweenKind::ValueFloat:
        case TweenKind::ValueColor:
        case TweenKind::ValueVec3:
        case TweenKind::Call:
            break;
    }
    return true;
}

}  // namespace gl
