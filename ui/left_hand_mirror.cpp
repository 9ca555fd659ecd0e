/*
 * Lays the rectangle out from its recorded right-handed layout, either restoring it or mirroring
 * it in x. Working from the record, not from the current layout, makes repeated Apply calls give
 * the same result.
 */
#include "ui/left_hand_mirror.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "services/preference_manager.h"

namespace game {

void LeftHandMirror::start() {
    Apply();
}

void LeftHandMirror::Apply() {
    auto* rect = sceneObject().getComponent<gl::RectTransform>();
    if (!rect) {
        gl::logLine(gl::concat("LeftHandMirror: '", sceneObject().name(),
                               "' has no RectTransform; nothing is mirrored"));
        return;
    }
    // Recorded once only, since a later call may find the rectangle already mirrored.
    if (!recorded_) {
        recorded_ = true;
        anchorMin_ = rect->anchorMin();
        anchorMax_ = rect->anchorMax();
        pivot_ = rect->pivot();
        position_ = rect->anchoredPosition();
    }
    if (PreferenceManager::LeftHanded() != 1) {
        rect->setAnchors(anchorMin_, anchorMax_);
        rect->setPivot(pivot_);
        rect->setAnchoredPosition(position_);
        return;
    }
    // Min and max swap roles to stay in order: anchors 0.75..1 become 0..0.25.
    rect->setAnchors({1.0f - anchorMax_.x, anchorMin_.y}, {1.0f - anchorMin_.x, anchorMax_.y});
    rect->setPivot({1.0f - pivot_.x, pivot_.y});
    rect->setAnchoredPosition({-position_.x, position_.y});
}

}  // namespace game
