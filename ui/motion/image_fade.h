#pragma once
// Fades an image out once, from the start step on: its alpha goes to 0 over `duration` seconds
// of real time, and after `duration` seconds of game time its object is hidden.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace game {

class Image_Fade : public gl::Component {
public:
    gl::Ref<gl::Image> imgToFade;
    float duration = 2.0f;  // seconds

protected:
    void start() override;
};

}  // namespace game
