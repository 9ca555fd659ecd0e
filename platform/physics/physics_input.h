#pragma once
// Gatekeeping for values that reach Bullet: a refused value is logged with the call's name and
// the caller changes nothing.
#include "platform/core/math.h"

#include <string_view>

namespace gl {

bool acceptFinite(const Vec3& value, std::string_view call, std::string_view what);
bool acceptFinite(float value, std::string_view call, std::string_view what);
// Finite and > 0 (or >= 0 when zero is allowed).
bool acceptPositive(float value, std::string_view call, std::string_view what,
                    bool zeroAllowed = false);
// A length that may be +infinity (unlimited) but is never NaN or negative.
bool acceptDistance(float value, std::string_view call, std::string_view what);
// A non-zero finite direction.
bool acceptDirection(const Vec3& value, std::string_view call, std::string_view what);

}  // namespace gl
