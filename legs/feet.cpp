/*
 * Compares the object's tag with the three foot tags and answers true at the first match.
 */
#include "legs/feet.h"

#include "platform/core/scene_object.h"
#include "state/constants.h"

namespace game {

bool isFootPart(const gl::SceneObject& object) {
    return object.compareTag(Constants::Tag_FeetKill) ||
           object.compareTag(Constants::Tag_FeetTriggerJump) ||
           object.compareTag(Constants::Tag_FeetTop);
}

}  // namespace game
