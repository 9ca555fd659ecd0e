#pragma once
// Gatekeeping for values that reach Bullet: a refused value is logged with the call's name and
// the caller changes nothing.
#include "platform/core/math.h"

#include <string_view>

namespace gl {

// Bullet's bounding boxes and inertia overflow to NaN well before float's limit: shapes and
// masses beyond these are refused, whoever sets them (content ranges use the same bounds).
inline constexpr float kMaxShapeExtent = 1e4f;  // scene units, a box's side or a radius
inline constexpr float kMaxMass = 1e6f;         // kg

bool acceptFinite(const Vec3& value, std::string_view call, std::string_view what);
bool acceptFinite(float value, std::string_view call, std::string_view what);
// Finite and > 0 (or >= 0 when zero is allowed).
bool acceptPositive(float value, std::string_view call, std::string_view what,
                    bool zeroAllowed = false);
// Not above `maximum` (NaN is refused too).
bool acceptAtMost(float value, float maximum, std::string_view call, std::string_view what);
// A length that may be +infinity (unlimited) but is never NaN or negative.
bool acceptDistance(float value, std::string_view call, std::string_view what);
// A non-zero finite direction.
bool acceptDirection(const Vec3& value, std::string_view call, std::string_view what);

}  // namespace gl
