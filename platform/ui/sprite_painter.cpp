/*
 * Samples a distance field at each pixel centre, turns the distance into edge coverage and blends
 * the colour over the earlier fills. The layers build up as floats and are rounded to bytes only
 * in finish, so stacking fills adds no byte rounding error.
 */
#include "platform/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace gl {

SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      // Transparent white, so filtering at the edges of a white shape does not darken it.
      pixels_(size_t(width_) * size_t(height_), Vec4(1, 1, 1, 0)) {}

void SpritePainter::fill(const DistanceField& shape, const Color& color) {
    // One pixel in unit space: the width of the anti-aliased edge.
    const float pixel = 2.0f / float(std::min(width_, height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Row 0 is the top, hence the flipped y: with 4 rows the centres lie at 0.75, 0.25,
            // -0.25 and -0.75.
            const Vec2 p((float(x) + 0.5f) / float(width_) * 2.0f - 1.0f,
                         1.0f - (float(y) + 0.5f) / float(height_) * 2.0f);
            // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a pixel
            // outside.
            const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Vec4& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            const float a = coverage * color.a;
            const float outA = a + dst.w * (1.0f - a);
            if (outA <= 0.0f) continue;
            const Vec3 src(color.r, color.g, color.b);
            // Straight alpha: colours are weighted by their alpha and divided by the result, so a
            // half covered pixel on an empty picture keeps the full colour at alpha 0.5.
            const Vec3 rgb = (src * a + Vec3(dst) * dst.w * (1.0f - a)) / outA;
            dst = Vec4(rgb, outA);
        }
    }
}

Sprite SpritePainter::finish(std::string name) const {
    Sprite out;
    out.name = std::move(name);
    out.pixels.width = width_;
    out.pixels.height = height_;
    out.pixels.rgba.resize(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i)
        for (int c = 0; c < 4; ++c)
            out.pixels.rgba[i * 4 + size_t(c)] =
                uint8_t(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
    return out;
}

namespace sdf {

float circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // Shrinks the box by the corner radius; the return line grows it back, so rounding leaves the
    // outer size unchanged.
    const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(cornerRadius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment; a and b must differ, as their squared
    // distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float polygon(Vec2 p, std::span<const Vec2> v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that crosses the point's height on one side of it flips the sign. An odd
        // number of crossings means inside, whichever way the outline winds.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

}  // namespace sdf
}  // namespace gl
