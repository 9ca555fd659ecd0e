#pragma once
// A short noise shake of the gameplay camera on every landing of a leg.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/virtual_camera.h"

namespace game {

class CameraShake : public gl::Component {
public:
    float ShakeDuration = 0.3f;   // seconds of one shake
    float ShakeAmplitude = 1.2f;  // noise amplitude gain while shaking (1 = the profile's)
    float ShakeFrequency = 2.0f;  // noise frequency gain while shaking (1 = the profile's)
    // Seconds of shake left; the simple tap input starts a shake by setting it.
    float ShakeElapsedTime = 0.0f;
    gl::Ref<gl::VirtualCamera> VirtualCamera;  // the camera to shake
    // The camera whose noise is driven, found at start (the noise lives on the camera itself).
    gl::Ref<gl::VirtualCamera> virtualCameraNoise;

    void ShakeNow();

protected:
    void start() override;
    void update() override;
};

}  // namespace game
