#include "ui/destroy_in.h"

#include "core/systems.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"

namespace game {

void DestroyIn::start() {
    // Untied from the object: a component that cancels this object's tweens must not keep it.
    gl::Ref<gl::SceneObject> self(sceneObject());
    systemOf<gl::TweenSystem>(*this).delayedCall(timeToDestroy, [self] {
        if (self) self->scene().destroy(*self);
    });
}

}  // namespace game
