#pragma once
// Picks up any object tagged "Draggable" under a single touch and moves it with the finger, at
// the depth in front of the main camera where it was picked up, the grabbed point kept under the
// finger. A second finger, a lifted or cancelled finger, or the dragged object going away ends
// the drag.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace game {

class Drag : public gl::Component {
public:
    float dist = 0.0f;                // depth in front of the main camera the object is held at
    bool dragging = false;            // an object is being dragged
    gl::Vec3 offset{0.0f};            // object position minus the finger's world point at pick-up
    gl::Ref<gl::SceneObject> toDrag;  // the dragged object

    static constexpr const char* kDraggableTag = "Draggable";

protected:
    void update() override;

private:
    void pickUp(gl::Vec2 screen);
};

}  // namespace game
