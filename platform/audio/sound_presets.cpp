#include "platform/audio/sound_presets.h"

namespace gl::sounds {

namespace {
SynthLayer layer(Waveform wave, float fromHz, float toHz, float seconds, float amplitude,
                 Envelope envelope, float delay = 0.0f, uint32_t seed = 1) {
    SynthLayer l;
    l.wave = wave;
    l.startHz = fromHz;
    l.endHz = toHz;
    l.duration = seconds;
    l.amplitude = amplitude;
    l.envelope = envelope;
    l.delay = delay;
    l.seed = seed;
    return l;
}
}  // namespace

SynthRecipe footstep() {
    return {"footstep",
            44100,
            {layer(Waveform::Sine, 110.0f, 45.0f, 0.12f, 0.9f, {0.002f, 0.08f, 0.2f, 0.1f}),
             layer(Waveform::Noise, 900.0f, 200.0f, 0.08f, 0.5f, {0.001f, 0.05f, 0.1f, 0.08f}, 0.0f,
                   7)},
            0.9f};
}

SynthRecipe stomp() {
    return {
        "stomp",
        44100,
        {layer(Waveform::Sine, 80.0f, 30.0f, 0.35f, 1.0f, {0.002f, 0.2f, 0.3f, 0.3f}),
         layer(Waveform::Noise, 600.0f, 80.0f, 0.4f, 0.7f, {0.002f, 0.25f, 0.2f, 0.4f}, 0.0f, 11),
         layer(Waveform::Triangle, 55.0f, 40.0f, 0.5f, 0.4f, {0.05f, 0.3f, 0.2f, 0.3f}, 0.05f)},
        0.95f};
}

SynthRecipe stab() {
    return {"stab",
            44100,
            {layer(Waveform::Noise, 6000.0f, 3000.0f, 0.05f, 0.8f, {0.001f, 0.03f, 0.2f, 0.04f},
                   0.0f, 3),
             layer(Waveform::Saw, 1200.0f, 900.0f, 0.04f, 0.2f, {0.001f, 0.02f, 0.3f, 0.03f})},
            0.8f};
}

SynthRecipe death() {
    return {"death",
            44100,
            {layer(Waveform::Square, 900.0f, 250.0f, 0.22f, 0.35f, {0.005f, 0.1f, 0.6f, 0.08f}),
             layer(Waveform::Noise, 3000.0f, 800.0f, 0.06f, 0.4f, {0.001f, 0.04f, 0.0f, 0.02f},
                   0.0f, 5)},
            0.8f};
}

SynthRecipe coin() {
    return {"coin",
            44100,
            {layer(Waveform::Triangle, 988.0f, 988.0f, 0.06f, 0.5f, {0.002f, 0.0f, 1.0f, 0.05f}),
             layer(Waveform::Triangle, 1319.0f, 1319.0f, 0.15f, 0.5f, {0.002f, 0.1f, 0.5f, 0.2f},
                   0.07f)},
            0.8f};
}

SynthRecipe crowd(float seconds) {
    SynthRecipe r{"crowd", 44100, {}, 0.6f};
    // Band-limited noise for the hubbub, with a few wandering voice-like tones over it.
    r.layers.push_back(layer(Waveform::Noise, 700.0f, 700.0f, seconds, 0.5f,
                             {0.05f, 0.0f, 1.0f, 0.05f}, 0.0f, 17));
    const float pitches[] = {220.0f, 262.0f, 311.0f, 196.0f, 247.0f, 294.0f};
    float at = 0.0f;
    for (int i = 0; at + 0.3f < seconds; ++i) {
        const float hz = pitches[i % 6];
        r.layers.push_back(layer(Waveform::Triangle, hz, hz * 0.85f, 0.25f, 0.08f,
                                 {0.04f, 0.1f, 0.5f, 0.05f}, at));
        at += 0.13f + 0.07f * float(i % 3);
    }
    return r;
}

}  // namespace gl::sounds
