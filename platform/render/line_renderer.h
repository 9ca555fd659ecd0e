#pragma once
// A ribbon through a list of points, turned to face the camera, drawn with one colour. The
// dashed texture repeats every `dashLength` world units along the line and slides by the
// texture offset (in repeats), so a growing offset makes the dashes crawl.
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

namespace gl {

enum class LineTexture : uint8_t { Solid, Dashed };

class LineRenderer : public Component {
public:
    // true: points are world positions; false: local to this object's transform.
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool on) { worldSpace_ = on; }

    int positionCount() const { return int(points_.size()); }
    // Growing keeps the old points and fills with the last one (or the origin); shrinking cuts.
    void setPositionCount(int count);
    Vec3 position(int index) const;
    void setPosition(int index, const Vec3& p);  // out-of-range or non-finite: logged, ignored
    void setPositions(const std::vector<Vec3>& points);
    const std::vector<Vec3>& positions() const { return points_; }
    // The points in world space.
    std::vector<Vec3> worldPositions() const;

    float width() const { return width_; }
    void setWidth(float w);  // world units, >= 0
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    LineTexture texture() const { return texture_; }
    void setTexture(LineTexture t) { texture_ = t; }
    float dashLength() const { return dashLength_; }
    void setDashLength(float worldUnits);  // > 0
    Vec2 textureOffset() const { return textureOffset_; }
    void setTextureOffset(Vec2 offset);

private:
    std::vector<Vec3> points_;
    bool worldSpace_ = true;
    float width_ = 0.1f;
    Color color_ = Color::white();
    LineTexture texture_ = LineTexture::Solid;
    float dashLength_ = 0.5f;
    Vec2 textureOffset_{0.0f};
};

}  // namespace gl
