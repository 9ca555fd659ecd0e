/*
 * Drops a message equal to the one before it.
 */
#include "world/problem_log.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

void ProblemLog::say(const gl::Component& about, std::string_view who, const std::string& what) {
    // A, A, B, A gives three lines: only the latest text is kept.
    if (what == last_) return;
    last_ = what;
    gl::logLine(gl::concat(who, " on '", about.sceneObject().name(), "': ", what));
}

}  // namespace game
