#pragma once
// Where an interface rectangle ended up on screen: a 2D affine map from the rectangle's own
// space (origin at its pivot, canvas units) to screen pixels (origin bottom left, y up), and the
// rectangle in its own space.
#include "platform/core/math.h"

#include <array>

namespace gl {

using Mat3 = glm::mat3;

struct RectLayout {
    Mat3 toScreen{1.0f};
    Vec2 rectMin{0.0f};  // own space
    Vec2 rectSize{0.0f};
    float canvasScale = 1.0f;  // screen pixels per canvas unit of the owning canvas

    // A point of the rectangle by its normalised position (0,0 bottom left .. 1,1 top right).
    Vec2 screenPointAt(Vec2 normalised) const { return toScreen2(rectMin + normalised * rectSize); }
    Vec2 toScreen2(Vec2 local) const {
        const Vec3 p = toScreen * Vec3(local, 1.0f);
        return {p.x, p.y};
    }
    // Counter-clockwise from the bottom left, as overlay quads want them.
    std::array<Vec2, 4> screenCorners() const {
        return {screenPointAt({0, 0}), screenPointAt({1, 0}), screenPointAt({1, 1}),
                screenPointAt({0, 1})};
    }
    bool contains(Vec2 screenPoint) const;
    bool isFinite() const;
};

}  // namespace gl
