#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// Where a ray from the centre at `degrees` (counter-clockwise from +x) leaves the unit square.
Vec2 squareEdgePoint(float degrees) {
    const Vec2 dir(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vec2(0.5f) + dir * reach;
}

std::vector<FillPiece> radial(FillOrigin origin, bool clockwise, float amount) {
    float start = 270.0f;  // bottom
    if (origin == FillOrigin::Right) start = 0.0f;
    if (origin == FillOrigin::Top) start = 90.0f;
    if (origin == FillOrigin::Left) start = 180.0f;
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);

    // The boundary points along the sweep: its start, every corner it passes, its end, each
    // with its angle from the start measured in the sweep's direction.
    struct RimPoint {
        float along;
        Vec2 point;
    };
    const float step = clockwise ? -1.0f : 1.0f;
    const float total = std::abs(sweep);
    std::vector<RimPoint> rim{{0.0f, squareEdgePoint(start)}};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float along = std::fmod((corner - start) * step + 720.0f, 360.0f);
        if (along > 0.0f && along < total) rim.push_back({along, squareEdgePoint(corner)});
    }
    std::sort(rim.begin(), rim.end(),
              [](const RimPoint& a, const RimPoint& b) { return a.along < b.along; });
    rim.push_back({total, squareEdgePoint(start + sweep)});

    std::vector<FillPiece> pieces;
    const Vec2 centre(0.5f);
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        // Keep every triangle counter-clockwise whatever the sweep's direction.
        const Vec2 a = clockwise ? rim[i + 1].point : rim[i].point;
        const Vec2 b = clockwise ? rim[i].point : rim[i + 1].point;
        pieces.push_back({centre, a, b, b});
    }
    return pieces;
}

}  // namespace

std::vector<FillPiece> fillPieces(FillMethod method, FillOrigin origin, bool clockwise,
                                  float amount) {
    if (!(amount > 0.0f)) return {};  // also NaN
    amount = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: {
            const float x0 = origin == FillOrigin::Right ? 1.0f - amount : 0.0f;
            const float x1 = x0 + amount;
            return {{Vec2(x0, 0), Vec2(x1, 0), Vec2(x1, 1), Vec2(x0, 1)}};
        }
        case FillMethod::Vertical: {
            const float y0 = origin == FillOrigin::Top ? 1.0f - amount : 0.0f;
            const float y1 = y0 + amount;
            return {{Vec2(0, y0), Vec2(1, y0), Vec2(1, y1), Vec2(0, y1)}};
        }
        case FillMethod::Radial360:
            if (amount >= 1.0f) return {{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}};
            return radial(origin, clockwise, amount);
    }
    return {};
}

}  // namespace gl
