#include "legs/cam_zoom_effect.h"

#include "core/systems.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "ui/tutorial_manager.h"

#include <algorithm>
#include <cmath>

namespace game {

void CamZoomEffect::start() {
    tm = engine().scene().findComponent<TutorialManager>();
}

void CamZoomEffect::update() {
    // The tutorial holds the game still while one of its steps shows.
    if (tm && TutorialManager::isTutorialRunning) return;
    gl::Time& clock = engine().time();
    if (!(slowMoLength > 0.0f)) {
        clock.setTimeScale(1.0f);  // no climb to make: full speed at once
        return;
    }
    const float climbed = clock.timeScale() + clock.unscaledDeltaTime() / slowMoLength;
    clock.setTimeScale(std::clamp(climbed, 0.0f, 1.0f));
}

void CamZoomEffect::OnStomp() {
    SetCameraToZoom();
}

void CamZoomEffect::setTargets(const gl::Ref<gl::SceneObject>& target) {
    if (!virtualcamera) return;
    virtualcamera->setLookAt(target);
    virtualcamera->setFollow(target);
}

void CamZoomEffect::SetCameraToZoom() {
    // Slow motion comes whether or not the camera is wired.
    invoke("OnSlowMo", slowMoDelay);
    if (!virtualcamera) {
        if (!loggedNoCamera_) {
            loggedNoCamera_ = true;
            gl::logLine("CamZoomEffect: virtualcamera is not set; the stomp does not zoom");
        }
        return;
    }
    if (!(zoomedFov > 0.0f) || !(normalFov > 0.0f)) {
        gl::logLine(gl::concat("CamZoomEffect: zoomedFov ", zoomedFov, " and normalFov ", normalFov,
                               " must both be above 0; the stomp does not zoom"));
        return;
    }
    setTargets(StompFollow);
    ShouldZoom = true;
    currentFov = virtualcamera->lens().orthographicSize;
    gl::Ref<gl::VirtualCamera> camera = virtualcamera;
    systemOf<gl::TweenSystem>(*this)
        .value(sceneObject(), currentFov, zoomedFov, zoomInSpeed,
               [camera](float size) {
                   if (camera) camera->lens().orthographicSize = size;
               })
        .delay(delayToZoomIn)
        .onComplete([this] { zoomOut(); });
}

void CamZoomEffect::zoomOut() {
    if (!virtualcamera) return;
    ShouldZoomOut = true;
    currentFov = virtualcamera->lens().orthographicSize;
    gl::Ref<gl::VirtualCamera> camera = virtualcamera;
    systemOf<gl::TweenSystem>(*this)
        .value(sceneObject(), currentFov, normalFov, zoomOutSpeed,
               [camera](float size) {
                   if (camera) camera->lens().orthographicSize = size;
               })
        .delay(delayToZoomOut)
        .onComplete([this] {
            setTargets(normalFollow);
            engine().time().setFixedDeltaTime(kNormalPhysicsStep);
        });
}

void CamZoomEffect::OnSlowMo() {
    if (!std::isfinite(slowMoTime) || slowMoTime <= 0.0f) {
        gl::logLine(gl::concat("CamZoomEffect: slowMoTime ", slowMoTime,
                               " is not a usable time scale; no slow motion"));
        return;
    }
    gl::Time& clock = engine().time();
    clock.setTimeScale(slowMoTime);
    clock.setFixedDeltaTime(clock.timeScale() * kSlowMoPhysicsStepPerScale);
}

}  // namespace game
