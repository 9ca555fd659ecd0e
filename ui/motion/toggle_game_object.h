#pragma once
// A click target that shows or hides another object, by that object's own flag.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
}

namespace game {

class ToggleGameObject : public gl::Component {
public:
    gl::Ref<gl::SceneObject> targetObject;

    void OnToogle();
};

}  // namespace game
