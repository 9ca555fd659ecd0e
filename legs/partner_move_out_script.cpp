/*
 * Shows up to two optional objects, then tweens its own object to movePosition over MoveTime
 * seconds.
 */
#include "legs/partner_move_out_script.h"

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"

#include <cmath>

namespace game {

void partnerMoveOutScript::MoveOut() {
    if (smiely) smiely->setActive(true);
    if (smiely1) smiely1->setActive(true);
    // A MoveTime of 0 passes; a negative, infinite or NaN one stops here, after both objects have
    // been shown.
    if (!gl::isFinite(movePosition) || !std::isfinite(MoveTime) || MoveTime < 0.0f) {
        gl::logLine(gl::concat("partnerMoveOutScript on '", sceneObject().name(),
                               "': movePosition or MoveTime is not a usable value; the partner "
                               "stays where it is"));
        return;
    }
    systemOf<gl::TweenSystem>(*this).moveWorld(sceneObject(), movePosition, MoveTime);
}

}  // namespace game
