#pragma once
// Paints anti-aliased shapes into an RGBA picture from signed distance functions: negative inside,
// positive outside, in the painter's unit space (-1..1 on both axes, y up). Each fill composites
// over what is already there, so icons are built as layers.
#include "platform/core/math.h"
#include "platform/ui/sprite.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gl {

using DistanceField = std::function<float(Vec2)>;

class SpritePainter {
public:
    SpritePainter(int width, int height);
    void fill(const DistanceField& shape, const Color& color);
    Sprite finish(std::string name) const;

private:
    int width_, height_;
    std::vector<Vec4> pixels_;  // straight alpha, top row first
};

// Distance field building blocks (unit space).
namespace sdf {
float circle(Vec2 p, Vec2 centre, float radius);
float box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius = 0.0f);
float capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float polygon(Vec2 p, std::span<const Vec2> points);
inline float unite(float a, float b) {
    return a < b ? a : b;
}
inline float subtract(float shape, float hole) {
    return shape > -hole ? shape : -hole;
}
}  // namespace sdf

}  // namespace gl
