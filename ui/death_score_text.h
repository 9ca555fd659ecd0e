#pragma once
// The floating score text the level state copies onto the HUD for each kill: it grows in, flies
// to the HUD's score display and, on arrival, refreshes the displayed score and removes itself.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace gl {
class Text;
}  // namespace gl

namespace game {

class DeathScoreText : public gl::Component {
public:
    float timeToScale = 0.0f;               // seconds of the grow-in to scale 1
    float timeToReach = 0.0f;               // seconds of the flight to the HUD's scoreTextTarget
    gl::Ease tweenType = gl::Ease::Linear;  // ease of the flight
    gl::Ref<gl::Text> myText;               // the points shown; set by the level state on the copy

protected:
    void start() override;

private:
    void flyToScore();
    void arrive();
};

}  // namespace game
