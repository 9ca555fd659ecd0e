#pragma once
// Switches the gameplay camera between two sets of feet by swapping its whole culling mask.
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace game {

class LegSwitcher : public gl::Component {
public:
    gl::Ref<gl::Camera> cam;
    gl::LayerMask FeetA_LayerMask = 0;  // the camera's culling mask with the A feet shown
    gl::LayerMask FeetB_LayerMask = 0;  // the camera's culling mask with the B feet shown

    // true shows the B feet, false the A feet. Bound to a control in content.
    void SwitchLegs(bool val);

protected:
    void start() override;
};

}  // namespace game
