#pragma once
// While the primary pointer is held, moves a target object with it: the first held frame puts
// the target on this component's object and takes the offset from the pointer's world point to
// it; later frames keep that offset. A release makes the next hold take a new offset.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace game {

class HoldAndDrag : public gl::Component {
public:
    gl::Ref<gl::SceneObject> target;  // the object that is moved; set by content
    gl::Vec3 mOffset{0.0f};           // this object's position minus the pointer's world point
    float mZCoord = 0.0f;             // screen depth the pointer is turned into a world point at
    gl::Vec3 myPosition{0.0f};        // this object's position at start
    bool isFirstTime = true;          // the next held frame is the first of a hold

protected:
    void start() override;
    void update() override;
};

}  // namespace game
