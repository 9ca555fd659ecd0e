#include "platform/render/internal/shadow_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

namespace gl::internal {

namespace {

// Rounded up to a whole number of `step`s, so a size that wobbles in its last bits does not
// change the texel size every frame.
float roundedUp(float size, float step) {
    return std::max(step, std::ceil(size / step) * step);
}

}  // namespace

ShadowFit fitShadowToView(const Mat4& cameraViewProjection, Vec3 toSun, float bottom, float top,
                          float reach, int mapSize) {
    const Mat4 toWorld = glm::inverse(cameraViewProjection);
    const auto corner = [&](float x, float y, float z) {
        const Vec4 p = toWorld * Vec4(x, y, z, 1.0f);
        return Vec3(p) / p.w;
    };
    // The four edges of the view, near to far, cut to the band.
    std::vector<Vec3> points;
    std::array<Vec3, 8> corners{};
    size_t c = 0;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const Vec3 nearPoint = corner(x, y, -1.0f), farPoint = corner(x, y, 1.0f);
            corners[c++] = nearPoint;
            corners[c++] = farPoint;
            const Vec3 along = farPoint - nearPoint;
            float t0 = 0.0f, t1 = 1.0f;
            if (std::abs(along.y) > 1e-6f) {
                t0 = (bottom - nearPoint.y) / along.y;
                t1 = (top - nearPoint.y) / along.y;
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::max(t0, 0.0f);
                t1 = std::min(t1, 1.0f);
            } else if (nearPoint.y < bottom || nearPoint.y > top) {
                continue;
            }
            if (t0 > t1) continue;
            points.push_back(nearPoint + along * t0);
            points.push_back(nearPoint + along * t1);
        }
    // A view that misses the band (looking at the sky) keeps the whole view.
    if (points.empty()) points.assign(corners.begin(), corners.end());

    const Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 sunView = glm::lookAt(Vec3(0.0f), -toSun, up);
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& p : points) {
        const Vec3 q = Vec3(sunView * Vec4(p, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // Square texels over the wider side, the size kept to whole units and the corner to whole
    // texels: a camera sliding over flat ground moves the map by whole texels only.
    const float side = roundedUp(std::max(hi.x - lo.x, hi.y - lo.y), 1.0f);
    const float texel = side / float(std::max(mapSize, 1));
    const Vec2 centre = (Vec2(lo) + Vec2(hi)) * 0.5f;
    const Vec2 low = glm::floor((centre - side * 0.5f) / texel) * texel;
    // The sun sits at +z in its own view: casters up to `reach` above the band, over any point
    // of it, come first (as far along the sun's rays as that height is from the band's foot).
    const float along = (top - bottom + reach) / std::max(toSun.y, 0.1f);
    const float nearPlane = -(hi.z + along), farPlane = -(lo.z - 1.0f);
    const Mat4 projection =
        glm::ortho(low.x, low.x + side, low.y, low.y + side, nearPlane, farPlane);
    return {projection * sunView, texel};
}

}  // namespace gl::internal
