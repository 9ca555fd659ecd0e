#pragma once
// Segments a developer asks to see this frame (collider outlines, the navigation mesh), drawn
// by the renderer over the 3D scene without a depth test, so what hides inside a mesh still
// shows. Whoever fills them clears them first each frame; the renderer only reads them.
// Header-only data, so it fills the same with no window (headless).
#include "platform/core/math.h"

#include <vector>

namespace gl {

struct DebugSegment {
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    Color color = Color::white();
};

class DebugLines {
public:
    void clear() { segments_.clear(); }
    void add(const Vec3& a, const Vec3& b, Color color) { segments_.push_back({a, b, color}); }
    const std::vector<DebugSegment>& segments() const { return segments_; }
    bool empty() const { return segments_.empty(); }

    // Ribbon width, world units (> 0); thin enough to see the shape behind.
    float width = 0.06f;

private:
    std::vector<DebugSegment> segments_;
};

}  // namespace gl
