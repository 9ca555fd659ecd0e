#pragma once
// One step of the first level's tutorial, as content lists it on the TutorialManager. Positions
// are anchored positions in canvas units; rotations are degrees about the screen's normal.
#include "platform/core/component_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

#include <string>
#include <vector>

namespace gl {
class SceneObject;
}

namespace game {

struct TutorialStep {
    bool forTapping = false;   // the hand nods over a blinking ground marker
    bool forPointing = false;  // a bobbing arrow (only when forTapping is off)
    std::string tutorialString;
    gl::Vec2 handpointerPosition{0.0f};
    float handPointerRotation = 0.0f;
    gl::Vec2 groundTapPosition{0.0f};
    float ArrowRotation = 0.0f;
    gl::Vec2 arrowPosition{0.0f};
    gl::Vec2 messageContainerPosition{0.0f};
    std::vector<gl::Ref<gl::SceneObject>> ObjectsToTurnOff;  // hidden when the step shows
    std::vector<gl::Ref<gl::SceneObject>> ObjectsToTurnOn;   // shown when the step shows
    gl::ContentEvent OnDone;                                 // fired when the step is completed
};

}  // namespace game
