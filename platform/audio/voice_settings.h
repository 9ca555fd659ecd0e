#pragma once
// What one playing sound asks of the device at a given moment.
#include "platform/core/math.h"

namespace gl {

struct VoiceSettings {
    float gain = 1.0f;   // 0..1 (values above 1 are clamped by the device)
    float pitch = 1.0f;  // playback speed factor, > 0; 2 plays an octave up in half the time
    bool loop = false;
    bool spatial = false;  // false: heard at the listener, unpanned
    Vec3 position{0.0f};   // world position, used when spatial
};

}  // namespace gl
