#include "ui/motion/image_fade.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

namespace game {

void Image_Fade::start() {
    if (!imgToFade) {
        gl::logLine(gl::concat("Image_Fade on '", sceneObject().name(), "': no imgToFade"));
        return;
    }
    imgToFade->crossFadeAlpha(0.0f, duration, true);
    // Untied from any object, so that another component cancelling this object's tweens does
    // not leave the faded image shown.
    gl::Ref<gl::Image> image = imgToFade;
    systemOf<gl::TweenSystem>(*this).delayedCall(duration, [image] {
        if (image) image->sceneObject().setActive(false);
    });
}

}  // namespace game
