/*
 * Holds the checked edits and reads of a line's points and drawing settings. Values that fail a
 * check are logged and not stored, so the point list stays finite whichever setter filled it.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace gl {

void LineRenderer::setPositionCount(int count) {
    if (count < 0) count = 0;
    // Points added by growing lie on top of the last one, so they add no length to the line until
    // they are moved.
    const Vec3 fill = points_.empty() ? Vec3(0.0f) : points_.back();
    points_.resize(size_t(count), fill);
}

Vec3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0.0f);
    return points_[size_t(index)];
}

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index < 0 || index >= positionCount()) {
        logLine(concat("LineRenderer: point ", index, " outside 0..", positionCount() - 1));
        return;
    }
    if (!isFinite(p)) {
        logLine("LineRenderer: refused a non-finite point");
        return;
    }
    points_[size_t(index)] = p;
}

void LineRenderer::setPositions(const std::vector<Vec3>& points) {
    // Later points close up over a dropped one: if the second of three is not finite, the third
    // lands at index 1 and the count is 2.
    points_.clear();
    points_.reserve(points.size());
    for (const Vec3& p : points) {
        if (isFinite(p)) {
            points_.push_back(p);
        } else {
            logLine("LineRenderer: dropped a non-finite point");
        }
    }
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (worldSpace_) return points_;
    std::vector<Vec3> out;
    out.reserve(points_.size());
    // Local points go through the transform as it is at this call, so the result does not follow
    // later movement.
    for (const Vec3& p : points_) out.push_back(transform().transformPoint(p));
    return out;
}

void LineRenderer::setWidth(float w) {
    // The finite test is needed beside the comparison because NaN < 0 is false.
    if (!isFinite(w) || w < 0.0f) {
        logLine(concat("LineRenderer: refused width ", w));
        return;
    }
    width_ = w;
}

void LineRenderer::setDashLength(float worldUnits) {
    // Zero is refused here, though setWidth accepts it, since a repeating pattern needs some
    // length.
    if (!isFinite(worldUnits) || worldUnits <= 0.0f) {
        logLine(concat("LineRenderer: refused dash length ", worldUnits));
        return;
    }
    dashLength_ = worldUnits;
}

void LineRenderer::setTextureOffset(Vec2 offset) {
    if (!isFinite(offset.x) || !isFinite(offset.y)) {
        logLine("LineRenderer: refused a non-finite texture offset");
        return;
    }
    textureOffset_ = offset;
}

}  // namespace gl
