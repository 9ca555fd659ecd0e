#include "state/number_text.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string generalDecimal(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Seven significant digits, then the trailing zeros %g already drops; a -0 reads as 0.
    if (value == 0.0f) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    return buffer;
}

}  // namespace game
