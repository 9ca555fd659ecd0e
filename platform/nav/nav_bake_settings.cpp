/*
 * Checks bake settings against a table of inclusive ranges, then the detail sample spacing against
 * the cell size. The first violation ends the check and comes back as text with the offending
 * value; an empty string means everything passed.
 */
#include "platform/nav/nav_bake_settings.h"

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace gl {

namespace {

struct Field {
    const char* name;
    float value;
    float min;
    float max;
};

}  // namespace

std::string checkBakeSettings(const NavBakeSettings& s) {
    constexpr float kNoLimit = 1e6f;
    // Order matters: agentHeight is the upper limit of agentMaxClimb, so its own row comes first
    // and a bad height is reported as such.
    const Field fields[] = {
        {"cellSize", s.cellSize, 0.05f, 1.0f},
        {"cellHeight", s.cellHeight, 0.02f, 1.0f},
        {"agentRadius", s.agentRadius, 0.0f, 5.0f},
        {"agentHeight", s.agentHeight, 0.1f, 10.0f},
        {"agentMaxClimb", s.agentMaxClimb, 0.0f, s.agentHeight},
        {"agentMaxSlope", s.agentMaxSlope, 0.0f, 89.0f},
        {"minRegionArea", s.minRegionArea, 0.0f, kNoLimit},
        {"mergeRegionArea", s.mergeRegionArea, 0.0f, kNoLimit},
        {"maxEdgeLength", s.maxEdgeLength, 0.0f, kNoLimit},
        {"maxEdgeError", s.maxEdgeError, 0.1f, 3.0f},
        {"detailSampleDistance", s.detailSampleDistance, 0.0f, kNoLimit},
        {"detailSampleMaxError", s.detailSampleMaxError, 0.0f, kNoLimit},
    };
    for (const Field& f : fields) {
        // Written so that NaN fails too.
        if (!(isFinite(f.value) && f.value >= f.min && f.value <= f.max))
            return concat(f.name, " is ", f.value, ", outside ", f.min, "..", f.max);
    }
    // Zero passes, as it turns the samples off. With cellSize 0.25 the limit is 0.225, so 0.2 is
    // refused.
    if (s.detailSampleDistance > 0.0f && s.detailSampleDistance < 0.9f * s.cellSize)
        return concat("detailSampleDistance ", s.detailSampleDistance, " is below 0.9 x cellSize (",
                      s.cellSize, ")");
    return {};
}

}  // namespace gl
