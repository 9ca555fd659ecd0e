#pragma once
// The stomp's cool-down: while its object is shown the HUD's stomp button stays disabled and a
// filled image drains from full to empty over coolDownTime seconds of game time; then the button
// is usable again, pulses, a "ready" text shows and the blocker hides itself. Showing it again
// starts a new cool-down and takes the "ready" text down until that one ends.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"  // complete, so the button field can be registered

namespace gl {
class Image;
class SceneObject;
}  // namespace gl

namespace game {

class StompButtonBlocker : public gl::Component {
public:
    gl::Ref<gl::Button> stompButton;
    float coolDownTime = 10.0f;  // game seconds the button stays disabled
    gl::Ref<gl::Image> filler;   // filled image: 1 at the start of the cool-down, 0 at its end
    gl::Ref<gl::SceneObject> stompReadyText;
    float time = 0.0f;       // game seconds left
    bool isRunning = false;  // from enabling until the cool-down has ended

    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.7f;
    static constexpr int kPulseCount = 3;

protected:
    void onEnable() override;
    void update() override;

private:
    void showFill(float amount);
    void announceReady();
};

}  // namespace game
