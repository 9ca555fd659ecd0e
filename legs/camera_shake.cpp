#include "legs/camera_shake.h"

#include "platform/core/input.h"
#include "platform/core/time.h"

namespace game {

void CameraShake::start() {
    if (VirtualCamera) virtualCameraNoise = VirtualCamera;
}

void CameraShake::ShakeNow() {
    ShakeElapsedTime = ShakeDuration;
}

void CameraShake::update() {
    // Development aid: hold S to shake.
    if (input().keyHeld(gl::Key::S)) ShakeElapsedTime = ShakeDuration;
    if (!VirtualCamera || !virtualCameraNoise) return;
    gl::NoiseSettings& noise = virtualCameraNoise->noise();
    if (ShakeElapsedTime > 0.0f) {
        noise.amplitudeGain = ShakeAmplitude;
        noise.frequencyGain = ShakeFrequency;
        ShakeElapsedTime -= time().deltaTime();
    } else {
        // The frequency gain keeps its last value; a zero amplitude is stillness enough.
        noise.amplitudeGain = 0.0f;
        ShakeElapsedTime = 0.0f;
    }
}

}  // namespace game
