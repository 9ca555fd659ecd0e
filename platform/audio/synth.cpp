/*
 * Renders a recipe's layers into one mono clip. Each layer is range-checked first, because
 * rendering divides by a layer's start frequency and duration and writes to the mix without bounds
 * checks. Layers are then added one by one into a shared float buffer long enough for the latest
 * ending. Last, the buffer is scaled down if it exceeds the recipe's peak and handed to AudioClip.
 * A loop goes the same way, except that its tail is folded onto its start before the peak is
 * measured.
 */
#include "platform/audio/synth.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gl {

namespace {

// Both ends count as inside; NaN and the infinities fail.
bool inRange(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// Logs just the first failed check of a layer. The lower bounds matter as much as the upper ones:
// renderLayer divides by startHz and duration, so neither may be zero.
bool checkLayer(const SynthLayer& l, const std::string& name, size_t index) {
    const char* bad = nullptr;
    if (!inRange(l.startHz, 20.0f, 20000.0f) || !inRange(l.endHz, 20.0f, 20000.0f))
        bad = "frequency outside 20..20000 Hz";
    else if (!inRange(l.duration, 1e-4f, 60.0f))
        bad = "duration outside 0.0001..60 s";
    else if (!inRange(l.delay, 0.0f, 60.0f))
        bad = "delay outside 0..60 s";
    else if (!inRange(l.amplitude, 0.0f, 1.0f))
        bad = "amplitude outside 0..1";
    else if (!inRange(l.envelope.attack, 0.0f, 60.0f) || !inRange(l.envelope.decay, 0.0f, 60.0f) ||
             !inRange(l.envelope.release, 0.0f, 60.0f) || !inRange(l.envelope.sustain, 0.0f, 1.0f))
        bad = "envelope out of range";
    if (bad) logLine(concat("Sound \"", name, "\": layer ", index, ": ", bad));
    return bad == nullptr;
}

// A cheap, repeatable white noise source (xorshift32).
struct Noise {
    // Must not start at 0: shifts and xors of zero give zero, so the output would stick at one
    // value.
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1..1; 2147483648, the middle, gives 0.
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Adds one layer to `mix`, which must already reach past the layer's last sample.
void renderLayer(const SynthLayer& l, int rate, std::vector<float>& mix) {
    const size_t first = size_t(std::lround(l.delay * float(rate)));
    const float total = l.duration + l.envelope.release;
    const size_t count = size_t(std::ceil(total * float(rate)));
    // The pitch moves by equal ratios in equal times. From 880 to 220 Hz the ratio is 0.25, so
    // halfway the pitch is 880 * 0.25^0.5 = 440 Hz, not the average of 550.
    const double ratio = double(l.endHz) / double(l.startHz);
    Noise noise{l.seed == 0 ? 1u : l.seed};
    double phase = 0.0;  // cycles
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) / float(rate);
        // Held at 1 once `duration` is over, so the release sounds at endHz.
        const float sweep = std::min(t / l.duration, 1.0f);
        // pow is most of a note's cost; a steady pitch and a finished sweep need none (pow of 1
        // and to the power 1 are exact, so the samples are the same).
        const double hz = ratio == 1.0    ? double(l.startHz)
                          : sweep >= 1.0f ? double(l.startHz) * ratio
                                          : double(l.startHz) * std::pow(ratio, double(sweep));
        float v = 0.0f;
        switch (l.wave) {
            case Waveform::Sine:
                v = float(std::sin(2.0 * std::numbers::pi * phase));
                break;
            case Waveform::Square:
                v = phase < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                // Starts at 1 for phase 0, passes 0 at 0.25, reaches -1 at 0.5 and climbs back.
                v = float(4.0 * std::abs(phase - 0.5) - 1.0);
                break;
            case Waveform::Saw:
                v = float(2.0 * phase - 1.0);
                break;
            case Waveform::Noise: {
                // One-pole low-pass: the frequency sets how bright the noise is.
                const float a = 1.0f - std::exp(float(-2.0 * std::numbers::pi * hz / rate));
                filtered += a * (noise.next() - filtered);
                v = filtered;
                break;
            }
        }
        // Phase is summed step by step, not computed as hz * t, so a sweeping pitch bends the wave
        // without jumps. Dropping whole cycles keeps it in 0..1, the range the wave formulas
        // expect.
        phase += hz / double(rate);
        phase -= std::floor(phase);
        mix[first + i] += v * l.amplitude * envelopeLevel(l.envelope, t, l.duration);
    }
}

}  // namespace

// A zero attack, decay or release divides nothing: each division sits behind a comparison that a
// zero length cannot pass.
float envelopeLevel(const Envelope& e, float t, float held) {
    auto heldLevel = [&](float at) {
        if (at < e.attack) return at / e.attack;
        const float afterAttack = at - e.attack;
        // With decay 0.1 and sustain 0.5, a point 0.05 s after the attack gives 1 - 0.5 * 0.5 =
        // 0.75.
        if (afterAttack < e.decay) return 1.0f - (1.0f - e.sustain) * (afterAttack / e.decay);
        return e.sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t <= held) return heldLevel(t);
    if (t >= held + e.release) return 0.0f;
    // The release falls from whatever level was reached, even mid-attack: with attack 0.2 and held
    // 0.1 it starts at 0.5, so there is no jump.
    return heldLevel(held) * (1.0f - (t - held) / e.release);
}

namespace {

// The recipe's layers mixed (not yet limited to the peak); nothing for a bad recipe.
bool mixRecipe(const SynthRecipe& recipe, std::vector<float>& mix) {
    if (recipe.layers.empty()) {
        logLine(concat("Sound \"", recipe.name, "\": no layers"));
        return false;
    }
    if (recipe.sampleRate < AudioClip::kMinSampleRate ||
        recipe.sampleRate > AudioClip::kMaxSampleRate) {
        logLine(concat("Sound \"", recipe.name, "\": sample rate ", recipe.sampleRate,
                       " out of range"));
        return false;
    }
    float end = 0.0f;
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const SynthLayer& l = recipe.layers[i];
        // One bad layer rejects the whole recipe, before anything is rendered.
        if (!checkLayer(l, recipe.name, i)) return false;
        end = std::max(end, l.delay + l.duration + l.envelope.release);
    }
    // A layer's start is rounded and its length rounded up separately, so it can end a sample past
    // the rounded total: a delay of 0.6 samples and a length of 1.4 use 1 + 2 = 3, while the sum
    // of 2.0 gives 2. The extra samples cover this.
    mix.assign(size_t(std::ceil(end * float(recipe.sampleRate))) + 2, 0.0f);
    for (const SynthLayer& l : recipe.layers) renderLayer(l, recipe.sampleRate, mix);
    return true;
}

// Only ever turns the mix down: a loudest sample of 1.5 with peak 0.9 scales everything by 0.6,
// while a quieter mix is left as it is. A peak outside 0..1 counts as 0.9.
AudioClipPtr limitToPeak(const SynthRecipe& recipe, std::vector<float>& mix) {
    float loudest = 0.0f;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    const float peak = inRange(recipe.peak, 0.0f, 1.0f) ? recipe.peak : 0.9f;
    if (loudest > peak) {
        const float scale = peak / loudest;
        for (float& s : mix) s *= scale;
    }
    return AudioClip::fromFloat(mix, 1, recipe.sampleRate, recipe.name);
}

}  // namespace

AudioClipPtr synthesize(const SynthRecipe& recipe) {
    std::vector<float> mix;
    if (!mixRecipe(recipe, mix)) return nullptr;
    return limitToPeak(recipe, mix);
}

AudioClipPtr synthesizeLoop(const SynthRecipe& recipe, float loopSeconds) {
    if (!inRange(loopSeconds, 0.05f, 60.0f)) {
        logLine(concat("Sound \"", recipe.name, "\": loop length ", loopSeconds,
                       " s outside 0.05..60 s"));
        return nullptr;
    }
    std::vector<float> mix;
    if (!mixRecipe(recipe, mix)) return nullptr;
    const size_t frames = size_t(std::lround(loopSeconds * float(recipe.sampleRate)));
    std::vector<float> loop(frames, 0.0f);
    // Sound past the end lands on the start, wrapping as often as needed: with 44100 frames,
    // sample 44150 is added to frame 50. The overlap can be louder than either part, so the peak
    // limit has to follow.
    for (size_t i = 0; i < mix.size(); ++i) loop[i % frames] += mix[i];
    return limitToPeak(recipe, loop);
}

}  // namespace gl
