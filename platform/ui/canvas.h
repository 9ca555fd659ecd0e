#pragma once
// The root of an interface layer: a portrait reference resolution scaled to the screen, and a
// sort order among canvases (higher draws later, on top). Put it on a root object; its children's
// rectangles are laid out in its reference space.
#include "platform/core/component.h"
#include "platform/ui/rect_layout.h"

namespace gl {

class Canvas : public Component {
public:
    // Canvas units the layout is authored in (> 0 on both axes).
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 size);  // refused (logged) when not positive and finite
    // 0 scales by the width ratio, 1 by the height ratio, between the two blends geometrically.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);  // clamped to 0..1; NaN refused (logged)
    // The match used while the screen is wider than tall, where a portrait layout scaled by the
    // blend would crowd its top and middle together; 1 keeps the portrait's vertical layout.
    // Below 0: none, the match above holds on every screen.
    float landscapeMatch() const { return landscapeMatch_; }
    void setLandscapeMatch(float match);  // clamped to 0..1, below 0 is none; NaN refused
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFactorFor(Vec2 screenPixels) const;
    // The canvas rectangle on the current screen (the interface system's screen size).
    RectLayout layout() const;

private:
    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    float landscapeMatch_ = -1.0f;
    int sortOrder_ = 0;
};

}  // namespace gl
