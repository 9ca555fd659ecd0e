/*
 * Predicates that physics setters run on an argument before storing it: true means use the value,
 * false means it was refused and one line was logged. They hold no state, so a caller can chain
 * them with || and stop at the first refusal, which keeps the log to a single reason.
 */
#include "platform/physics/physics_input.h"

#include "platform/core/log.h"

#include <cmath>

namespace gl {

namespace {
void refuse(std::string_view call, std::string_view what, std::string_view why) {
    logLine(concat(call, " refused: ", what, " ", why));
}
}  // namespace

bool acceptFinite(const Vec3& value, std::string_view call, std::string_view what) {
    if (isFinite(value)) return true;
    refuse(call, what, "is not finite");
    return false;
}

bool acceptFinite(float value, std::string_view call, std::string_view what) {
    if (isFinite(value)) return true;
    refuse(call, what, "is not finite");
    return false;
}

bool acceptPositive(float value, std::string_view call, std::string_view what, bool zeroAllowed) {
    if (!isFinite(value)) {
        refuse(call, what, "is not finite");
        return false;
    }
    // NaN and infinity are gone by now, so what falls through is negative, or zero when zero is
    // not allowed.
    if (value > 0.0f || (zeroAllowed && value == 0.0f)) return true;
    refuse(call, what, zeroAllowed ? "is negative" : "is not positive");
    return false;
}

bool acceptAtMost(float value, float maximum, std::string_view call, std::string_view what) {
    // Written as <= so that NaN, which fails every comparison, is refused.
    if (value <= maximum) return true;
    refuse(call, what, concat("is above ", maximum));
    return false;
}

bool acceptDistance(float value, std::string_view call, std::string_view what) {
    if (std::isnan(value) || value < 0.0f) {
        refuse(call, what, "is not a distance");
        return false;
    }
    return true;
}

bool acceptDirection(const Vec3& value, std::string_view call, std::string_view what) {
    if (!acceptFinite(value, call, what)) return false;
    // Compares the squared length, so a direction must be longer than about 1e-6.
    if (glm::dot(value, value) > 1e-12f) return true;
    refuse(call, what, "has no length");
    return false;
}

}  // namespace gl
