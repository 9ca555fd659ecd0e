/*
 * Measures a readable frame time in update and rebuilds the debug lines in lateUpdate. The public
 * flags are written from outside and read afresh on each pass, so a flipped switch takes effect at
 * the next one. linesDrawn_ carries over between frames whether this view still has lines to
 * remove.
 */
#include "ui/debug_view.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_outline.h"
#include "platform/render/render_system.h"

#include <algorithm>
#include <vector>

namespace game {

void DebugView::update(const gl::Time& time) {
    // Unscaled time keeps the figure meaningful while the game's time scale is 0.
    const double dt = time.unscaledDeltaTime();
    // The first measured frame seeds the average, which would otherwise creep up from 0.
    if (smoothedFrameSeconds_ <= 0.0) {
        smoothedFrameSeconds_ = dt;
        return;
    }
    // An exponential average whose weight follows the frame's length: about 0.5 s of memory
    // whatever the frame rate.
    const double weight = std::clamp(dt / 0.5, 0.0, 1.0);
    // With an average of 0.02 s, a frame of 0.1 s weighs 0.2 and gives 0.036 s. A frame of 0.5 s
    // or longer replaces the average outright.
    smoothedFrameSeconds_ += (dt - smoothedFrameSeconds_) * weight;
}

void DebugView::lateUpdate(const gl::Time&) {
    gl::RenderSystem* render = engine_.system<gl::RenderSystem>();
    if (!render) return;
    gl::DebugLines& lines = render->debugLines();
    if (!showColliders && !showNavMesh) {
        // Only clear what this view drew, once: others may use the lines too.
        if (linesDrawn_) lines.clear();
        linesDrawn_ = false;
        return;
    }
    // Lines are rebuilt from nothing, so outlines of moved or destroyed colliders do not linger.
    lines.clear();
    linesDrawn_ = true;
    std::vector<gl::OutlineSegment> segments;
    if (showColliders) {
        for (const gl::Collider* collider : engine_.scene().findComponents<gl::Collider>()) {
            if (!collider->isActiveAndEnabled()) continue;
            // The buffer is shared by the whole loop; without clearing, earlier colliders would be
            // drawn again in this one's colour.
            segments.clear();
            gl::appendColliderOutline(*collider, segments);
            const gl::Color color = collider->isTrigger() ? kTriggerColor : kSolidColor;
            for (const auto& s : segments) lines.add(s[0], s[1], color);
        }
    }
    if (showNavMesh) {
        if (const gl::NavigationSystem* nav = engine_.system<gl::NavigationSystem>()) {
            // Drops the last collider's segments, which would otherwise be repeated in the mesh
            // colour.
            segments.clear();
            nav->appendMeshEdges(segments);
            for (const auto& s : segments) lines.add(s[0], s[1], kNavMeshColor);
        }
    }
}

DebugView* debugViewOf(const gl::Engine& engine) {
    return engine.system<DebugView>();
}

}  // namespace game
