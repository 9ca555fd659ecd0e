/*
 * Turns the three pulse kinds into rumble strengths and lengths and plays them on an SDL haptic
 * device. The first pulse triggers the one probe for a device; later pulses reuse what it found.
 * With no device the pulse is still appended to the record, marked as not delivered.
 */
#include "platform/services/haptics.h"

#include "platform/core/log.h"

#include <SDL.h>

namespace gl {

namespace {

struct PulseShape {
    float strength;     // 0..1 of the device's rumble
    uint32_t duration;  // milliseconds
};

// Short and distinct: the game fires these on every landing and bar tick.
PulseShape shapeOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return {0.3f, 20};
        case HapticPulse::Medium:
            return {0.6f, 40};
        case HapticPulse::Heavy:
            return {1.0f, 70};
    }
    return {0.3f, 20};
}

}  // namespace

std::string_view toString(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return "light";
        case HapticPulse::Medium:
            return "medium";
        case HapticPulse::Heavy:
            return "heavy";
    }
    return "light";
}

// The device is closed before its subsystem quits, and the subsystem is quit only if this object
// started it, which keeps SDL's reference count balanced.
Haptics::~Haptics() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::openDevice() {
    // Set before the outcome is known, so a failed probe is not repeated on each later pulse.
    probed_ = true;
    if (device_ == Device::Never) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        logLine(
            concat("haptics: no haptic support (", SDL_GetError(), "); pulses are recorded only"));
        return;
    }
    subsystemStarted_ = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            return;
        }
        // A device that opens but cannot rumble is closed before the next one is tried.
        SDL_HapticClose(haptic);
    }
}

void Haptics::pulse(HapticPulse kind) {
    if (!probed_) openDevice();
    bool delivered = false;
    if (haptic_) {
        const PulseShape shape = shapeOf(kind);
        delivered = SDL_HapticRumblePlay(haptic_, shape.strength, shape.duration) == 0;
    }
    record_.push_back({kind, delivered});
}

}  // namespace gl
