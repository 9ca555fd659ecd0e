#pragma once
// The partner figure leaves the scene when the legs reach the level's end point.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace game {

class partnerMoveOutScript : public gl::Component {
public:
    gl::Vec3 movePosition{0.0f};       // world point the partner walks out to
    float MoveTime = 0.0f;             // seconds of the walk out (>= 0)
    gl::Ref<gl::SceneObject> smiely;   // shown as the partner leaves
    gl::Ref<gl::SceneObject> smiely1;  // shown as the partner leaves

    void MoveOut();
};

}  // namespace game
