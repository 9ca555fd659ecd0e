/*
 * Moves the button between two world positions, each move being a delayed call that then starts a
 * tween. Both are tied to the button's own object, and the callbacks check a reference to the
 * component first, as it may be gone by then.
 */
#include "ui/motion/setting_button_tween.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

namespace game {

void SettingButtonTween::start() {
    // GoUp returns here, so this has to be read before the first move.
    startPosition = transform().position();
}

void SettingButtonTween::GoDown() {
    gl::Ref<SettingButtonTween> self(this);
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), delay, [self] {
        if (!self) return;
        // Shown only after the delay, right before it moves.
        self->sceneObject().setActive(true);
        if (!self->target) {
            gl::logLine(gl::concat("SettingButtonTween on '", self->sceneObject().name(),
                                   "': no target to go down to"));
            return;
        }
        systemOf<gl::TweenSystem>(*self)
            .moveWorld(self->sceneObject(), self->target->transform().position(), self->timeToTween)
            .ease(self->tweenType);
    });
}

void SettingButtonTween::GoUp() {
    gl::Ref<SettingButtonTween> self(this);
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), delayUp, [self] {
        if (!self) return;
        systemOf<gl::TweenSystem>(*self)
            .moveWorld(self->sceneObject(), self->startPosition, self->timeToTween)
            .ease(self->tweenTypeUp)
            .onComplete([self] {
                // Hidden at the end of the move, so the way back stays visible.
                if (self) self->sceneObject().setActive(false);
            });
    });
}

}  // namespace game
