#pragma once
// The stomp's camera: the gameplay camera switches to the stomp target, zooms in and back out,
// and the game runs in slow motion for a moment, then eases back to full speed in real time.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/render/virtual_camera.h"
#include "platform/tween/tween_handle.h"

#include <vector>

namespace game {

class TimeScaleHolder;

class CamZoomEffect : public gl::Component {
public:
    gl::Ref<gl::VirtualCamera> virtualcamera;  // the gameplay camera
    // Orthographic sizes (> 0) zoomed in and in normal play.
    float zoomedFov = 0.0f;
    float normalFov = 0.0f;
    // Seconds of the zoom in and of the zoom out.
    float zoomInSpeed = 0.0f;
    float zoomOutSpeed = 0.0f;
    // Seconds from the stomp to the zoom in, and from its end to the zoom out.
    float delayToZoomIn = 2.0f;
    float delayToZoomOut = 2.0f;
    // Follow and look-at targets in normal play and during a stomp.
    gl::Ref<gl::SceneObject> normalFollow;
    gl::Ref<gl::SceneObject> StompFollow;
    // Seconds from the stomp to the slow motion; its starting time scale (0..1); and the real
    // seconds (> 0) the time scale takes to climb from 0 to 1.
    float slowMoDelay = 1.0f;
    float slowMoTime = 0.05f;
    float slowMoLength = 0.0f;

    // Recorded for inspection; no behaviour reads them.
    float currentFov = 0.0f;  // lens size when the latest zoom tween started
    bool ShouldZoom = false;
    bool ShouldZoomOut = false;
    gl::Ref<TimeScaleHolder> tm;  // the scene's tutorial, if it has one

    // Physics step (game seconds) restored once the zoom out has finished.
    static constexpr float kNormalPhysicsStep = 0.02f;
    // Physics step per unit of time scale during slow motion.
    static constexpr float kSlowMoPhysicsStepPerScale = 0.2f;

    void OnStomp();
    void OnSlowMo();

protected:
    void start() override;
    void update() override;

private:
    void SetCameraToZoom();
    void zoomOut(bool writesLens);
    // Whether zoomedFov and normalFov are sizes a lens can take (logs why not).
    bool lensSizesUsable() const;
    // A tween of the lens size from currentFov; it writes the lens only when `writesLens`.
    gl::TweenHandle tweenLens(float to, float seconds, bool writesLens);
    void setTargets(const gl::Ref<gl::SceneObject>& target);
    bool loggedNoCamera_ = false;
    // Every holder of the scene (the tutorial, the pause panel): the climb waits while any holds.
    std::vector<gl::Ref<TimeScaleHolder>> holders_;
};

}  // namespace game
