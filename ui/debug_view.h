#pragma once
// What a developer has switched on from the debug panel: collider outlines and the navigation
// mesh drawn over the scene, and the frame time on screen. An engine system, so the switches
// outlive scene loads (turn the colliders on in the splash, load a level, they are still on).
// Each frame it refills the renderer's debug lines from the live colliders and mesh.
#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace gl {
class Engine;
}

namespace game {

class DebugView final : public gl::EngineSystem {
public:
    // Line colours: triggers apart from solid colliders, the mesh apart from both.
    static constexpr gl::Color kSolidColor{0.1f, 1.0f, 0.2f, 0.9f};
    static constexpr gl::Color kTriggerColor{1.0f, 0.85f, 0.1f, 0.9f};
    static constexpr gl::Color kNavMeshColor{0.2f, 0.6f, 1.0f, 0.8f};

    explicit DebugView(gl::Engine& engine) : engine_(engine) {}

    bool showColliders = false;
    bool showNavMesh = false;
    bool showFrameTime = false;

    // Real seconds per frame, smoothed over about half a second so the figure can be read.
    double smoothedFrameSeconds() const { return smoothedFrameSeconds_; }

    void update(const gl::Time& time) override;
    void lateUpdate(const gl::Time& time) override;

private:
    gl::Engine& engine_;
    double smoothedFrameSeconds_ = 0.0;
    bool linesDrawn_ = false;
};

// Null when the engine has none (tests that build their own engine).
DebugView* debugViewOf(const gl::Engine& engine);

}  // namespace game
