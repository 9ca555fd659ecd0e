/*
 * Swaps a rectangle between two placements as the screen changes shape. start saves the portrait
 * anchors and position, and update compares the screen with landscape_ and calls place only on a
 * change.
 */
#include "platform/ui/landscape_anchor.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace gl {

void LandscapeAnchor::start() {
    RectTransform* rect = sceneObject().getComponent<RectTransform>();
    if (!rect) {
        logLine(concat("ui: LandscapeAnchor on '", sceneObject().name(),
                       "' has no RectTransform beside it; it does nothing"));
        setEnabled(false);
        return;
    }
    // Must be saved before update() runs, since that may overwrite them at once on a wide screen.
    portraitMin_ = rect->anchorMin();
    portraitMax_ = rect->anchorMax();
    portraitPosition_ = rect->anchoredPosition();
    update();
}

void LandscapeAnchor::update() {
    const UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return;
    const Vec2 screen = ui->screenSize();
    const bool wide = screen.x > screen.y;
    // Acting only on a change leaves other code free to move the rectangle between turns.
    if (wide != landscape_) place(wide);
}

void LandscapeAnchor::place(bool landscape) {
    RectTransform* rect = sceneObject().getComponent<RectTransform>();
    if (!rect) return;
    // Set after the null check, so a missing rectangle leaves the switch to be tried again.
    landscape_ = landscape;
    if (landscape) {
        rect->setAnchors(landscapeAnchor, landscapeAnchor);
        rect->setAnchoredPosition(landscapePosition);
    } else {
        rect->setAnchors(portraitMin_, portraitMax_);
        rect->setAnchoredPosition(portraitPosition_);
    }
}

}  // namespace gl
