#include "legs/cam_zoom_effect.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "state/systems.h"
#include "state/time_scale_hold.h"

#include <algorithm>
#include <cmath>

namespace game {

void CamZoomEffect::start() {
    tm = engine().scene().findComponent<TimeScaleHolder>();
    for (TimeScaleHolder* holder : engine().scene().findComponents<TimeScaleHolder>())
        holders_.emplace_back(holder);
}

void CamZoomEffect::update() {
    // The tutorial holds the game still while one of its steps shows, the pause panel while
    // it shows.
    for (const gl::Ref<TimeScaleHolder>& holder : holders_)
        if (holder && holder->holdsTimeScale()) return;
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

bool CamZoomEffect::lensSizesUsable() const {
    const bool usable = zoomedFov > 0.0f && normalFov > 0.0f && std::isfinite(zoomedFov) &&
                        std::isfinite(normalFov);
    if (!usable)
        gl::logLine(gl::concat("CamZoomEffect: zoomedFov ", zoomedFov, " and normalFov ", normalFov,
                               " must both be finite and above 0; the stomp does not zoom"));
    return usable;
}

gl::TweenHandle CamZoomEffect::tweenLens(float to, float seconds, bool writesLens) {
    gl::Ref<gl::VirtualCamera> camera = virtualcamera;
    if (!writesLens) to = currentFov;  // an unusable size is never a tween's target
    return systemOf<gl::TweenSystem>(*this).value(sceneObject(), currentFov, to, seconds,
                                                  [camera, writesLens](float size) {
                                                      if (writesLens && camera)
                                                          camera->lens().orthographicSize = size;
                                                  });
}

void CamZoomEffect::SetCameraToZoom() {
    invoke("OnSlowMo", slowMoDelay);
    if (!virtualcamera && !loggedNoCamera_) {
        loggedNoCamera_ = true;
        gl::logLine("CamZoomEffect: virtualcamera is not set; the stomp does not zoom");
    }
    // Without a camera or usable sizes the sequence still runs its course, unseen: its end is
    // what puts the physics step back from the slow motion's, and skipping it would leave the
    // physics slowed for the rest of the level.
    const bool writesLens = virtualcamera && lensSizesUsable();
    setTargets(StompFollow);
    ShouldZoom = true;
    if (virtualcamera) currentFov = virtualcamera->lens().orthographicSize;
    tweenLens(zoomedFov, zoomInSpeed, writesLens)
        .delay(delayToZoomIn)
        .onComplete([this, writesLens] { zoomOut(writesLens); });
}

void CamZoomEffect::zoomOut(bool writesLens) {
    ShouldZoomOut = true;
    if (virtualcamera) currentFov = virtualcamera->lens().orthographicSize;
    tweenLens(normalFov, zoomOutSpeed, writesLens).delay(delayToZoomOut).onComplete([this] {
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
