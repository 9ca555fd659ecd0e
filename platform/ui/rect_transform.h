#pragma once
// The interface rectangle: placed inside its parent's rectangle by anchors (fractions of the
// parent), a pivot (fraction of itself) and an anchored position (canvas units from the anchor
// reference point to the pivot), sized by the anchors' span plus a size delta. Rotation and scale
// come from the object's local transform; a tilt out of the screen plane shows foreshortened.
//
// The object's local position x/y IS the anchored position, so a position tween of an interface
// object moves it the way an anchored-position tween does.
#include "platform/core/component.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/rect_layout.h"

namespace gl {

class Canvas;

class RectTransform : public Component, public TweenAnchoredTarget {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    // Refused (logged) when not finite; anchors and pivot are fractions, usually 0..1.
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);

    // The computed placement (walks up to the canvas). Without a canvas above it the rectangle
    // is laid out in a screen-sized space at scale 1.
    RectLayout layout() const;
    // Placement inside an already computed parent placement (the draw walk's fast path).
    RectLayout layoutIn(const RectLayout& parent) const;
    Vec2 size() const { return layout().rectSize; }
    // Moves the pivot onto a screen point (pixels, origin bottom left).
    void setScreenPosition(Vec2 screenPixels);
    Vec2 screenPosition() const;
    Canvas* canvas() const;

    Vec2 tweenAnchoredPosition() const override { return anchoredPosition(); }
    void setTweenAnchoredPosition(const Vec2& position) override { setAnchoredPosition(position); }

    // The placement an object's children are laid out in: its own rectangle, a canvas's
    // rectangle, or (for a plain object) whatever its parent gives.
    static RectLayout parentLayoutOf(const SceneObject& object);

private:
    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace gl
