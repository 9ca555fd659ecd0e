#pragma once
// A small synthesiser for the game's own sound effects: layers of tones, sweeps and filtered
// noise, each shaped by an envelope, mixed into one mono clip. Deterministic: the same recipe
// always gives the same samples.
#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gl {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack-decay-sustain-release, in seconds; the release starts at the end of the layer's
// duration, so a layer sounds for duration + release.
struct Envelope {
    float attack = 0.005f;  // s, >= 0: rise from 0 to full
    float decay = 0.0f;     // s, >= 0: fall from full to `sustain`
    float sustain = 1.0f;   // 0..1 of full
    float release = 0.05f;  // s, >= 0: fall from the held level to 0
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;  // 20..20000; for noise, the low-pass cut-off at the start
    float endHz = 440.0f;    // reached at the end of `duration` (exponential sweep)
    float duration = 0.2f;   // s, > 0, before the release
    float delay = 0.0f;      // s, >= 0, from the start of the clip
    float amplitude = 0.5f;  // 0..1
    Envelope envelope;
    uint32_t seed = 1;  // noise only
};

struct SynthRecipe {
    std::string name;
    int sampleRate = 44100;  // Hz
    std::vector<SynthLayer> layers;
    // Mixed layers louder than this peak are scaled down to it (0..1).
    float peak = 0.9f;
};

// Null (logged) for a recipe with no layers or out-of-range values.
AudioClipPtr synthesize(const SynthRecipe& recipe);

// A clip to loop: exactly `loopSeconds` long, and whatever sounds past its end (a release, a
// late layer) wraps round onto its start, so played in a loop it has no seam. Null (logged) for
// a bad recipe or a length outside 0.05..60 s.
AudioClipPtr synthesizeLoop(const SynthRecipe& recipe, float loopSeconds);

// The envelope's level (0..1) `t` seconds into a layer held for `held` seconds.
float envelopeLevel(const Envelope& envelope, float t, float held);

}  // namespace gl
