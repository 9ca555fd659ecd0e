#include "platform/anim/animation_clip.h"

#include "platform/core/log.h"

#include <cmath>

namespace gl {

std::string AnimationClip::problem() const {
    if (!std::isfinite(length) || length <= 0.0f)
        return concat("length ", length, " s (it must be > 0)");
    for (size_t i = 0; i < curves.size(); ++i)
        if (std::string why = curves[i].track.problem(); !why.empty())
            return concat("curve ", i, " (\"", curves[i].path, "\"): ", why);
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        if (!std::isfinite(e.time) || e.time < 0.0f || e.time > length)
            return concat("event ", i, " (", e.operation, ") at ", e.time,
                          " s lies outside the clip");
        if (e.operation.empty()) return concat("event ", i, " names no operation");
    }
    return {};
}

float AnimationClip::localTime(double played) const {
    if (played <= 0.0) return 0.0f;
    if (!loop) return played >= length ? length : float(played);
    return float(std::fmod(played, double(length)));
}

}  // namespace gl
