/*
 * Works out where interface rectangles land on screen and inverts that result for hit tests and
 * for placing a pivot at a screen point. A layout query climbs the parents until a canvas or the
 * bare screen supplies the outermost rectangle, then composes one affine map per rectangle on the
 * way back. Nothing is cached here, so each query repeats the climb unless the caller already
 * holds the parent's placement and passes it to layoutIn. The setters refuse non-finite values,
 * which keeps the stored anchors, pivot and size delta finite.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

#include <cmath>

namespace gl {

namespace {

bool finite2(Vec2 v) {
    return isFinite(v.x) && isFinite(v.y);
}

bool accept(const RectTransform& rt, const char* what, Vec2 v) {
    if (finite2(v)) return true;
    logLine(concat("ui: '", rt.sceneObject().name(), "': ", what, " is not a number, ignored"));
    return false;
}

// The xy part of the object's local rotation and scale, as seen looking down the z axis.
glm::mat2 planeLinear(const Transform& t) {
    // Columns 0 and 1 are where the local x and y axes point after rotation; dropping their z
    // gives the foreshortening. Turned 60 degrees about y, the x axis keeps cos 60 = 0.5, so a
    // width of 100 shows as 50.
    const glm::mat3 m = glm::mat3_cast(t.localRotation());
    const Vec3 s = t.localScale();
    return glm::mat2(Vec2(m[0]) * s.x, Vec2(m[1]) * s.y);
}

}  // namespace

bool RectLayout::contains(Vec2 screenPoint) const {
    const float det = glm::determinant(toScreen);
    // A map flattened on an axis, for instance by scale 0, has no inverse, so such a rectangle
    // contains no point.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const Vec3 local = glm::inverse(toScreen) * Vec3(screenPoint, 1.0f);
    // A negative size delta can make rectSize negative; sorting the corners keeps the test
    // working. Points on the edges count as inside.
    const Vec2 a = glm::min(rectMin, rectMin + rectSize);
    const Vec2 b = glm::max(rectMin, rectMin + rectSize);
    return local.x >= a.x && local.x <= b.x && local.y >= a.y && local.y <= b.y;
}

bool RectLayout::isFinite() const {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (!std::isfinite(toScreen[c][r])) return false;
    return std::isfinite(rectMin.x) && std::isfinite(rectMin.y) && std::isfinite(rectSize.x) &&
           std::isfinite(rectSize.y);
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchorMin(Vec2 v) {
    if (accept(*this, "anchor min", v)) anchorMin_ = v;
}
void RectTransform::setAnchorMax(Vec2 v) {
    if (accept(*this, "anchor max", v)) anchorMax_ = v;
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    setAnchorMin(min);
    setAnchorMax(max);
}
void RectTransform::setPivot(Vec2 v) {
    if (accept(*this, "pivot", v)) pivot_ = v;
}
void RectTransform::setSizeDelta(Vec2 v) {
    if (accept(*this, "size delta", v)) sizeDelta_ = v;
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    if (!accept(*this, "anchored position", v)) return;
    // Layout ignores z, so the object's depth is carried over unchanged.
    const float z = transform().localPosition().z;
    transform().setLocalPosition(Vec3(v, z));
}

RectLayout RectTransform::layoutIn(const RectLayout& parent) const {
    // Example on one axis: a parent from -200 to 200, anchors 0 and 1, size delta -20, pivot 0.5
    // and position 0 give a size of 380 with the pivot at 0, so the rectangle runs from -190 to
    // 190 in its own space.
    const Vec2 refMin = parent.rectMin + anchorMin_ * parent.rectSize;
    const Vec2 refMax = parent.rectMin + anchorMax_ * parent.rectSize;
    const Vec2 size = (refMax - refMin) + sizeDelta_;
    const Vec2 pivotAt = refMin + (refMax - refMin) * pivot_ + anchoredPosition();
    const glm::mat2 linear = planeLinear(transform());
    const Mat3 local(Vec3(linear[0], 0.0f), Vec3(linear[1], 0.0f), Vec3(pivotAt, 1.0f));
    RectLayout out;
    // The parent's map stands on the left: a point goes to the parent's space first and from there
    // to the screen.
    out.toScreen = parent.toScreen * local;
    out.rectMin = -pivot_ * size;
    out.rectSize = size;
    out.canvasScale = parent.canvasScale;
    return out;
}

RectLayout RectTransform::parentLayoutOf(const SceneObject& object) {
    // The canvas is tested first because it overrides a rectangle on the same object. For a
    // rectangle, layout() calls back into this function for the next parent, so the two recurse in
    // turn up to the root.
    if (const Canvas* c = object.getComponent<Canvas>()) return c->layout();
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->layout();
    if (object.parent()) return parentLayoutOf(*object.parent());
    RectLayout screen;
    const UiSystem* ui = object.engine().system<UiSystem>();
    screen.rectSize = ui ? ui->screenSize() : Vec2(0.0f);
    return screen;
}

RectLayout RectTransform::layout() const {
    const SceneObject& self = sceneObject();
    // A rectangle on the canvas object itself covers the canvas.
    if (const Canvas* c = self.getComponent<Canvas>()) return c->layout();
    const SceneObject* parent = self.parent();
    RectLayout parentLayout;
    if (parent) {
        parentLayout = parentLayoutOf(*parent);
    } else {
        const UiSystem* ui = engine().system<UiSystem>();
        parentLayout.rectSize = ui ? ui->screenSize() : Vec2(0.0f);
    }
    return layoutIn(parentLayout);
}

void RectTransform::setScreenPosition(Vec2 screenPixels) {
    if (!accept(*this, "screen position", screenPixels)) return;
    const SceneObject* parent = sceneObject().parent();
    RectLayout parentLayout;
    if (parent) {
        parentLayout = parentLayoutOf(*parent);
    } else {
        const UiSystem* ui = engine().system<UiSystem>();
        parentLayout.rectSize = ui ? ui->screenSize() : Vec2(0.0f);
    }
    const float det = glm::determinant(parentLayout.toScreen);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) {
        logLine(concat("ui: '", sceneObject().name(),
                       "': parent is flattened to nothing, cannot place at a screen point"));
        return;
    }
    const Vec3 local = glm::inverse(parentLayout.toScreen) * Vec3(screenPixels, 1.0f);
    // Solves layoutIn's pivot equation for the anchored position. With the parent from -200 to 200
    // and both anchors at 0, a target at local 50 needs 50 - (-200) = 250.
    const Vec2 refMin = parentLayout.rectMin + anchorMin_ * parentLayout.rectSize;
    const Vec2 refMax = parentLayout.rectMin + anchorMax_ * parentLayout.rectSize;
    setAnchoredPosition(Vec2(local) - (refMin + (refMax - refMin) * pivot_));
}

Vec2 RectTransform::screenPosition() const {
    // The pivot is the origin of the rectangle's own space.
    return layout().toScreen2(Vec2(0.0f));
}

Canvas* RectTransform::canvas() const {
    return sceneObject().getComponentInParent<Canvas>();
}

}  // namespace gl
