#pragma once
// A settings button that drops out from under another: GoDown shows it and moves it onto
// `target`'s position; GoUp moves it back to where it started and hides it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace gl {
class SceneObject;
}

namespace game {

class SettingButtonTween : public gl::Component {
public:
    gl::Ref<gl::SceneObject> target;          // where GoDown takes the button (read when it moves)
    float timeToTween = 0.0f;                 // seconds per move
    gl::Ease tweenType = gl::Ease::Linear;    // going down
    gl::Ease tweenTypeUp = gl::Ease::Linear;  // going back up
    gl::Vec3 startPosition{0.0f};             // world position, taken at start
    float delay = 0.0f;                       // game seconds before going down
    float delayUp = 0.0f;                     // game seconds before going up

    void GoDown();
    void GoUp();

protected:
    void start() override;
};

}  // namespace game
