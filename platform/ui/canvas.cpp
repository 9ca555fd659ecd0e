/*
 * Works out how a canvas maps onto the screen. The setters keep the reference size positive and
 * finite and the match values in range; scaleFactorFor relies on that when it divides and takes
 * logarithms, and layout turns its factor into the root rectangle.
 */
#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace gl {

void Canvas::setReferenceResolution(Vec2 size) {
    if (!isFinite(size.x) || !isFinite(size.y) || size.x <= 0.0f || size.y <= 0.0f) {
        logLine(concat("ui: canvas '", sceneObject().name(), "': reference resolution ", size.x,
                       "x", size.y, " refused, keeping ", referenceResolution_.x, "x",
                       referenceResolution_.y));
        return;
    }
    referenceResolution_ = size;
}

void Canvas::setMatchWidthOrHeight(float match) {
    if (!isFinite(match)) {
        logLine(concat("ui: canvas '", sceneObject().name(), "': match value is not a number"));
        return;
    }
    match_ = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::setLandscapeMatch(float match) {
    if (!isFinite(match)) {
        logLine(concat("ui: canvas '", sceneObject().name(),
                       "': landscape match value is not a number"));
        return;
    }
    // Any negative input is stored as -1, the mark scaleFactorFor tests for; clamping it to 0
    // would mean "scale by width" instead.
    landscapeMatch_ = match < 0.0f ? -1.0f : std::min(match, 1.0f);
}

float Canvas::scaleFactorFor(Vec2 screenPixels) const {
    // Blending logarithms gives a geometric mean. With a 1080x1920 reference, a 1080x3840 screen
    // has ratios 1 and 2, logs 0 and 1; match 0.5 gives 2^0.5, about 1.41.
    const float byWidth = std::log2(screenPixels.x / referenceResolution_.x);
    const float byHeight = std::log2(screenPixels.y / referenceResolution_.y);
    const bool landscape = screenPixels.x > screenPixels.y && landscapeMatch_ >= 0.0f;
    return std::exp2(byWidth + (byHeight - byWidth) * (landscape ? landscapeMatch_ : match_));
}

RectLayout Canvas::layout() const {
    const UiSystem* ui = engine().system<UiSystem>();
    const Vec2 screen = ui ? ui->screenSize() : referenceResolution_;
    const float scale = scaleFactorFor(screen);
    RectLayout out;
    out.toScreen = Mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1);
    out.rectMin = Vec2(0.0f);
    // Dividing by the scale makes the rectangle cover the whole screen, so its size can differ
    // from the reference resolution.
    out.rectSize = screen / scale;
    out.canvasScale = scale;
    return out;
}

}  // namespace gl
