/*
 * Describes the stock sounds as data: each function builds a fresh recipe, a list of layers with a
 * waveform, a pitch sweep, an envelope and a start time, and computes no samples itself. Effects
 * list their layers by hand or in short loops. Music is written as a Tune on a grid of steps,
 * which render turns into layers through addLine for melody and bass and addBeat for the drums,
 * and returns with the loop's length. Nothing is shared between calls, so a recipe can be changed
 * without touching another.
 */
#include "platform/audio/sound_presets.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace gl::sounds {

namespace {
// Fills a layer from positional arguments. The delay comes before the seed, so a layer that starts
// at once but wants its own seed must spell out 0.0f first, as the noise in footstep does.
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

// A sine dropping from 110 to 45 Hz gives the thud, and a shorter, quieter noise burst on top
// gives the scuff.
SynthRecipe footstep() {
    return {"footstep",
            44100,
            {layer(Waveform::Sine, 110.0f, 45.0f, 0.12f, 0.9f, {0.002f, 0.08f, 0.2f, 0.1f}),
             layer(Waveform::Noise, 900.0f, 200.0f, 0.08f, 0.5f, {0.001f, 0.05f, 0.1f, 0.08f}, 0.0f,
                   7)},
            0.9f};
}

// Built like footstep but lower and several times longer. The triangle comes in 0.05 s late and
// lasts 0.5 s, so it is the last layer left sounding.
SynthRecipe stomp() {
    return {
        "stomp",
        44100,
        {layer(Waveform::Sine, 80.0f, 30.0f, 0.35f, 1.0f, {0.002f, 0.2f, 0.3f, 0.3f}),
         layer(Waveform::Noise, 600.0f, 80.0f, 0.4f, 0.7f, {0.002f, 0.25f, 0.2f, 0.4f}, 0.0f, 11),
         layer(Waveform::Triangle, 55.0f, 40.0f, 0.5f, 0.4f, {0.05f, 0.3f, 0.2f, 0.3f}, 0.05f)},
        0.95f};
}

// Nearly all noise: the saw has a quarter of its amplitude and only adds an edge. Both layers are
// over within about a tenth of a second.
SynthRecipe stab() {
    return {"stab",
            44100,
            {layer(Waveform::Noise, 6000.0f, 3000.0f, 0.05f, 0.8f, {0.001f, 0.03f, 0.2f, 0.04f},
                   0.0f, 3),
             layer(Waveform::Saw, 1200.0f, 900.0f, 0.04f, 0.2f, {0.001f, 0.02f, 0.3f, 0.03f})},
            0.8f};
}

// The falling square carries the sound; the noise lasts only 0.06 s and marks the onset.
SynthRecipe death() {
    return {"death",
            44100,
            {layer(Waveform::Square, 900.0f, 250.0f, 0.22f, 0.35f, {0.005f, 0.1f, 0.6f, 0.08f}),
             layer(Waveform::Noise, 3000.0f, 800.0f, 0.06f, 0.4f, {0.001f, 0.04f, 0.0f, 0.02f},
                   0.0f, 5)},
            0.8f};
}

// Two steady notes, about B5 and then E6. The second starts at 0.07 s, just after the first has
// run its 0.06 s, so they are heard as a quick step up.
SynthRecipe coin() {
    return {"coin",
            44100,
            {layer(Waveform::Triangle, 988.0f, 988.0f, 0.06f, 0.5f, {0.002f, 0.0f, 1.0f, 0.05f}),
             layer(Waveform::Triangle, 1319.0f, 1319.0f, 0.15f, 0.5f, {0.002f, 0.1f, 0.5f, 0.2f},
                   0.07f)},
            0.8f};
}

// The length of the noise bed follows the argument, and the number of tones over it follows too.
// At 0.3 s or less the loop adds no tone and only the noise is left.
SynthRecipe crowd(float seconds) {
    SynthRecipe r{"crowd", 44100, {}, 0.6f};
    // Band-limited noise for the hubbub, with a few wandering voice-like tones over it.
    r.layers.push_back(layer(Waveform::Noise, 700.0f, 700.0f, seconds, 0.5f,
                             {0.05f, 0.0f, 1.0f, 0.05f}, 0.0f, 17));
    const float pitches[] = {220.0f, 262.0f, 311.0f, 196.0f, 247.0f, 294.0f};
    float at = 0.0f;
    // Each tone lasts 0.25 s, so the 0.3 s margin lets the last one finish before the noise does.
    // The gaps cycle through 0.13, 0.20 and 0.27 s, or 0.6 s for three tones: a 4 s crowd gets 19
    // of them, the last starting at 3.6 s.
    for (int i = 0; at + 0.3f < seconds; ++i) {
        const float hz = pitches[i % 6];
        r.layers.push_back(layer(Waveform::Triangle, hz, hz * 0.85f, 0.25f, 0.08f,
                                 {0.04f, 0.1f, 0.5f, 0.05f}, at));
        at += 0.13f + 0.07f * float(i % 3);
    }
    return r;
}

// The five splinters start from 0.07 to 0.25 s, while their opening pitch falls from 3500 to 1900
// Hz and their amplitude from 0.35 to 0.15. Both are linear in i, so more splinters need gentler
// slopes: at i = 7 the amplitude would reach 0 and then turn negative.
SynthRecipe crateBreak() {
    SynthRecipe r{"crateBreak", 44100, {}, 0.85f};
    // The crack: a short bright noise burst over a woody knock.
    r.layers.push_back(layer(Waveform::Noise, 5000.0f, 1200.0f, 0.04f, 0.8f,
                             {0.001f, 0.03f, 0.1f, 0.04f}, 0.0f, 31));
    r.layers.push_back(
        layer(Waveform::Triangle, 260.0f, 140.0f, 0.06f, 0.6f, {0.001f, 0.05f, 0.2f, 0.05f}));
    // Splinters: small clicks falling away.
    for (int i = 0; i < 5; ++i)
        r.layers.push_back(layer(Waveform::Noise, 3500.0f - 400.0f * float(i), 1500.0f, 0.015f,
                                 0.35f - 0.05f * float(i), {0.001f, 0.01f, 0.0f, 0.02f},
                                 0.07f + 0.045f * float(i), 40u + uint32_t(i)));
    return r;
}

SynthRecipe chestOpen() {
    SynthRecipe r{"chestOpen", 44100, {}, 0.8f};
    // The hinge: a slow squeak wavering down, then the glint of what lies inside.
    r.layers.push_back(
        layer(Waveform::Saw, 620.0f, 380.0f, 0.32f, 0.25f, {0.03f, 0.1f, 0.6f, 0.06f}));
    r.layers.push_back(
        layer(Waveform::Noise, 1800.0f, 900.0f, 0.3f, 0.12f, {0.03f, 0.1f, 0.5f, 0.06f}, 0.0f, 23));
    // The glint waits for the hinge, whose layers run to 0.32 s. Its second note enters at 0.42 s
    // while the first, lasting until 0.44 s, still sounds.
    r.layers.push_back(
        layer(Waveform::Sine, 1568.0f, 1568.0f, 0.08f, 0.45f, {0.002f, 0.05f, 0.4f, 0.25f}, 0.36f));
    r.layers.push_back(
        layer(Waveform::Sine, 2093.0f, 2093.0f, 0.08f, 0.35f, {0.002f, 0.05f, 0.4f, 0.3f}, 0.42f));
    return r;
}

SynthRecipe keyPickup() {
    SynthRecipe r{"keyPickup", 44100, {}, 0.8f};
    const float notes[] = {1175.0f, 1480.0f, 1760.0f};  // D6, F#6, A6
    // The notes start 0.07 s apart and last 0.05 s each, so they come as a run and not as a chord.
    for (int i = 0; i < 3; ++i)
        r.layers.push_back(layer(Waveform::Triangle, notes[i], notes[i], 0.05f, 0.5f,
                                 {0.002f, 0.03f, 0.5f, 0.15f}, 0.07f * float(i)));
    return r;
}

SynthRecipe alienCry() {
    SynthRecipe r{"alienCry", 44100, {}, 0.75f};
    // A call that rises and wavers in steps, with a faint noise breath under it.
    const float steps[] = {700.0f, 980.0f, 820.0f, 1150.0f, 900.0f};
    // Each piece glides to the pitch at which the next begins, and its 0.16 s overlaps the 0.15 s
    // spacing a little, so the five join into one call. The modulo sends the last piece from 900
    // back to 700 Hz.
    for (int i = 0; i < 5; ++i)
        r.layers.push_back(layer(Waveform::Sine, steps[i], steps[(i + 1) % 5], 0.16f, 0.45f,
                                 {0.02f, 0.05f, 0.8f, 0.06f}, 0.15f * float(i)));
    r.layers.push_back(
        layer(Waveform::Noise, 2500.0f, 1200.0f, 0.75f, 0.08f, {0.1f, 0.2f, 0.5f, 0.1f}, 0.0f, 57));
    return r;
}

SynthRecipe catapultThrow() {
    // The recipe is called 'throw', unlike the function, to match the name ClipLibrary registers
    // it under.
    SynthRecipe r{"throw", 44100, {}, 0.85f};
    // The creak: a low rasp whose pitch sags under the load, roughened by clicks of the ratchet.
    r.layers.push_back(
        layer(Waveform::Saw, 140.0f, 95.0f, 0.32f, 0.35f, {0.02f, 0.1f, 0.6f, 0.06f}));
    r.layers.push_back(
        layer(Waveform::Square, 210.0f, 150.0f, 0.3f, 0.12f, {0.03f, 0.1f, 0.5f, 0.05f}));
    // The clicks fall at 0.03, 0.11, 0.19 and 0.27 s, all within the 0.32 s of the creak.
    for (int i = 0; i < 4; ++i)
        r.layers.push_back(layer(Waveform::Noise, 2500.0f, 1200.0f, 0.012f, 0.45f,
                                 {0.001f, 0.008f, 0.0f, 0.01f}, 0.03f + 0.08f * float(i),
                                 uint32_t(21 + i)));
    // The whoosh: air noise brightening as the arm speeds up, then dying away behind it.
    r.layers.push_back(
        layer(Waveform::Noise, 300.0f, 2600.0f, 0.18f, 0.7f, {0.12f, 0.0f, 1.0f, 0.02f}, 0.3f, 31));
    // Picks up where the rising noise stops: 0.3 + 0.18 = 0.48 s, at the same 2600 Hz and
    // amplitude 0.7. A change to either half needs the same change in the other, or the whoosh
    // breaks in two.
    r.layers.push_back(layer(Waveform::Noise, 2600.0f, 350.0f, 0.22f, 0.7f,
                             {0.0f, 0.22f, 0.0f, 0.02f}, 0.48f, 32));
    // The arm knocking against its crossbar.
    r.layers.push_back(
        layer(Waveform::Sine, 160.0f, 90.0f, 0.06f, 0.5f, {0.001f, 0.05f, 0.0f, 0.04f}, 0.5f));
    return r;
}

SynthRecipe sandImpact() {
    SynthRecipe r{"sandImpact", 44100, {}, 0.85f};
    r.layers.push_back(
        layer(Waveform::Sine, 95.0f, 42.0f, 0.12f, 0.8f, {0.003f, 0.09f, 0.15f, 0.08f}));
    r.layers.push_back(layer(Waveform::Noise, 700.0f, 160.0f, 0.22f, 0.7f,
                             {0.002f, 0.16f, 0.15f, 0.1f}, 0.0f, 41));
    // Grains trickling off the heap, fainter and further apart.
    const float at[] = {0.06f, 0.11f, 0.15f, 0.21f, 0.26f, 0.34f};
    // The count must match the entries in at[]. The amplitude falls from 0.22 to 0.095 over the
    // six grains.
    for (int i = 0; i < 6; ++i)
        r.layers.push_back(layer(Waveform::Noise, 1400.0f, 900.0f, 0.02f, 0.22f - 0.025f * float(i),
                                 {0.002f, 0.015f, 0.0f, 0.02f}, at[i], uint32_t(43 + i)));
    return r;
}

SynthRecipe trapSpring() {
    SynthRecipe r{"trapSpring", 44100, {}, 0.9f};
    // The snap: a hard, bright click.
    r.layers.push_back(layer(Waveform::Noise, 9000.0f, 5000.0f, 0.012f, 1.0f,
                             {0.0005f, 0.01f, 0.0f, 0.01f}, 0.0f, 51));
    // The ring of struck steel: partials that are not harmonics of each other.
    r.layers.push_back(
        layer(Waveform::Triangle, 1870.0f, 1850.0f, 0.3f, 0.35f, {0.001f, 0.3f, 0.0f, 0.02f}));
    // The higher a partial, the shorter and quieter it is: 0.3, 0.22 and 0.12 s, so the ring grows
    // duller as it fades.
    r.layers.push_back(
        layer(Waveform::Sine, 2930.0f, 2900.0f, 0.22f, 0.25f, {0.001f, 0.22f, 0.0f, 0.02f}));
    r.layers.push_back(
        layer(Waveform::Sine, 4410.0f, 4380.0f, 0.12f, 0.18f, {0.001f, 0.12f, 0.0f, 0.02f}));
    // The spring's twang under it.
    r.layers.push_back(layer(Waveform::Square, 260.0f, 520.0f, 0.08f, 0.12f,
                             {0.002f, 0.06f, 0.2f, 0.04f}, 0.005f));
    return r;
}

SynthRecipe alienChatter() {
    SynthRecipe r{"alienChatter", 44100, {}, 0.8f};
    // Quick syllables, each a chirp that rises or falls, with a buzz an octave down under it.
    struct Syllable {
        float fromHz, toHz, seconds;
    };
    const Syllable syllables[] = {{900.0f, 1500.0f, 0.06f},  {1400.0f, 1000.0f, 0.05f},
                                  {1100.0f, 1800.0f, 0.07f}, {1600.0f, 1200.0f, 0.05f},
                                  {800.0f, 1300.0f, 0.06f},  {1300.0f, 1900.0f, 0.05f},
                                  {1700.0f, 900.0f, 0.09f}};
    float at = 0.0f;
    for (const Syllable& s : syllables) {
        r.layers.push_back(layer(Waveform::Triangle, s.fromHz, s.toHz, s.seconds, 0.6f,
                                 {0.008f, 0.02f, 0.7f, 0.02f}, at));
        r.layers.push_back(layer(Waveform::Square, s.fromHz * 0.5f, s.toHz * 0.5f, s.seconds, 0.1f,
                                 {0.008f, 0.02f, 0.6f, 0.02f}, at));
        // The pause is counted from the end of the syllable, so longer ones push the rest back:
        // the first lasts 0.06 s and the second starts at 0.105 s. The buzz shares start and
        // length with its chirp and must be added before this moves on.
        at += s.seconds + 0.045f;
    }
    return r;
}

// The fall starts at 0.08 s and 2200 Hz, exactly where the yelp ends and at the same amplitude, so
// the two sound as one voice. The square starts 70 Hz above the triangle and ends 20 Hz above it,
// so the beating slows as the pitch drops.
SynthRecipe alienDeath() {
    SynthRecipe r{"alienDeath", 44100, {}, 0.85f};
    // A yelp up, then a long fall; a second voice a little off the first beats against it.
    r.layers.push_back(
        layer(Waveform::Triangle, 1100.0f, 2200.0f, 0.08f, 0.55f, {0.005f, 0.0f, 1.0f, 0.01f}));
    r.layers.push_back(
        layer(Waveform::Triangle, 2200.0f, 320.0f, 0.5f, 0.55f, {0.0f, 0.1f, 0.8f, 0.1f}, 0.08f));
    r.layers.push_back(
        layer(Waveform::Square, 2270.0f, 340.0f, 0.5f, 0.12f, {0.0f, 0.1f, 0.7f, 0.1f}, 0.08f));
    return r;
}

namespace {

// Both markers must stay at or below 0, because addLine takes any positive number for a note.
constexpr int kRest = 0;   // no note on this step
constexpr int kHold = -1;  // the note before goes on through this step

// Equal temperament around note 69, the A at 440 Hz: twelve notes down halves the frequency, so 57
// gives 220 Hz.
float noteHz(int midi) {
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

// A tune on a grid of eighth notes. The melody sets the length of the loop; the bass line and
// the beat repeat over it.
struct Tune {
    // Becomes the recipe's name, which ClipLibrary uses as the key for the loop.
    const char* name;
    float bpm;  // quarter notes a minute
    Waveform lead;
    Waveform bass;
    std::vector<int> melody;    // a MIDI note, kRest or kHold per step
    // May be shorter than the melody and then starts over, but must not be empty, since its size
    // is used as a divisor. The same goes for the beat.
    std::vector<int> bassLine;  // the same
    std::string_view beat;      // per step: 'k' kick, 's' snare, 'h' hat, anything else nothing
};

// Each note of a line as one layer: held over its kHold steps, released within the next step.
void addLine(SynthRecipe& r, const std::vector<int>& line, size_t steps, float step, Waveform wave,
             float amplitude, Envelope shape) {
    for (size_t i = 0; i < steps; ++i) {
        // Holds are skipped here along with rests, as the note before has already counted them. A
        // hold that follows a rest therefore stays silent.
        const int note = line[i % line.size()];
        if (note <= 0) continue;
        // Counts the note's own step and the holds after it, stopping at the end of the loop so
        // that no note is carried round to the start. For 72, H, 76 the first note gets held = 2.
        size_t held = 1;
        while (i + held < steps && line[(i + held) % line.size()] == kHold) ++held;
        Envelope e = shape;
        // Replaces whatever release the shape came with, so the tails scale with the tempo.
        e.release = step * 0.3f;
        const float hz = noteHz(note);
        // The quarter step taken off sets repeated notes apart: a one-step note sounds for 0.75 of
        // a step and, with its release, fades out at 1.05.
        r.layers.push_back(
            layer(wave, hz, hz, step * (float(held) - 0.25f), amplitude, e, step * float(i)));
    }
}

void addBeat(SynthRecipe& r, std::string_view beat, size_t steps, float step) {
    for (size_t i = 0; i < steps; ++i) {
        const float at = step * float(i);
        // Changes with the step, so the snares and hats of a bar do not all carry the same seed.
        const auto seed = uint32_t(101 + i);
        // One character a step means at most one drum a step.
        switch (beat[i % beat.size()]) {
            case 'k':
                r.layers.push_back(layer(Waveform::Sine, 150.0f, 50.0f, 0.09f, 0.6f,
                                         {0.002f, 0.06f, 0.2f, 0.06f}, at));
                break;
            case 's':
                r.layers.push_back(layer(Waveform::Noise, 5000.0f, 2500.0f, 0.05f, 0.4f,
                                         {0.001f, 0.04f, 0.2f, 0.06f}, at, seed));
                // A short tone under the snare's noise gives it body.
                r.layers.push_back(layer(Waveform::Triangle, 210.0f, 180.0f, 0.04f, 0.15f,
                                         {0.001f, 0.03f, 0.2f, 0.04f}, at));
                break;
            case 'h':
                r.layers.push_back(layer(Waveform::Noise, 14000.0f, 12000.0f, 0.015f, 0.15f,
                                         {0.001f, 0.01f, 0.3f, 0.02f}, at, seed));
                break;
            default:
                break;
        }
    }
}

LoopRecipe render(const Tune& t) {
    // A quarter note lasts 60 / bpm seconds and an eighth half of that: 0.3 s at 100 bpm.
    const float step = 30.0f / t.bpm;  // an eighth note, s
    const size_t steps = t.melody.size();
    LoopRecipe out;
    out.recipe.name = t.name;
    out.recipe.sampleRate = 44100;
    // Quiet under the effects (which peak near 0.9).
    out.recipe.peak = 0.3f;
    addLine(out.recipe, t.melody, steps, step, t.lead, 0.35f, {0.01f, 0.12f, 0.6f, 0.0f});
    addLine(out.recipe, t.bassLine, steps, step, t.bass, 0.45f, {0.01f, 0.15f, 0.7f, 0.0f});
    addBeat(out.recipe, t.beat, steps, step);
    // Taken from the grid and not from where the last layer ends, so a trailing rest counts and
    // the repeat falls on the beat.
    out.seconds = step * float(steps);
    return out;
}

// Short forms for the note tables below, in which each row is sixteen steps, or two bars of four
// quarters.
constexpr int R = kRest;
constexpr int H = kHold;

}  // namespace

// 32 steps of about 0.268 s make a loop of some 8.6 s. The beat has 16 characters and so plays
// twice, as in the other tunes here.
LoopRecipe musicMeadow() {
    return render({"music_meadow",
                   112.0f,
                   Waveform::Triangle,
                   Waveform::Triangle,
                   {72, H, 76, H, 79, H, 76, 74, 72, H, 74, 76, 74, H, R, R,
                    69, H, 72, H, 76, H, 74, 72, 71, H, 74, H,  72, H, R, R},
                   {48, R, 55, R, 48, R, 55, R, 43, R, 50, R, 43, R, 50, R,
                    45, R, 52, R, 45, R, 52, R, 43, R, 50, R, 48, R, 43, R},
                   "k.h.s.h.k.h.s.h."});
}

// At 0.3 s a step the loop lasts 9.6 s. The bass falls silent for the last three steps, which
// leaves a breath before the repeat.
LoopRecipe musicHarbour() {
    return render({"music_harbour",
                   100.0f,
                   Waveform::Square,
                   Waveform::Triangle,
                   {67, H, 71, H, 74, H, 71, H,  72, H, 76, H, 74, H, R, R,
                    71, H, 74, H, 79, H, 78, 76, 74, H, 71, H, 67, H, R, R},
                   {43, R, 50, R, 43, R, 50, R, 48, R, 55, R, 48, R, 55, R,
                    43, R, 50, R, 47, R, 50, R, 38, R, 45, R, 43, R, R,  R},
                   "k..hs.h.k.hhs.h."});
}

// In the bass, 38, 38 strikes the note twice, where 38, H would strike it once and let it ring.
LoopRecipe musicQuarry() {
    return render({"music_quarry",
                   96.0f,
                   Waveform::Saw,
                   Waveform::Triangle,
                   {62, H, 65, H, 67, H, 69, H,  67, H, 65, 62, H, R, R, R,
                    60, H, 62, H, 65, H, 67, 65, 62, H, H,  H,  R, R, R, R},
                   {38, 38, R, 38, 45, R, 38, R, 36, 36, R, 36, 43, R, 36, R,
                    34, 34, R, 34, 41, R, 34, R, 36, 36, R, 36, 43, R, 45, R},
                   "k.h.s.hkk.h.s.h."});
}

// The closing 69, H, H, H is one note over four steps: 3.75 steps, or about 1.08 s.
LoopRecipe musicCanyon() {
    return render({"music_canyon",
                   104.0f,
                   Waveform::Triangle,
                   Waveform::Sine,
                   {69, H, R, 72, 74, H, 76, H,  74, 72, H, 69, H, R, R, R,
                    67, H, R, 69, 72, H, 74, 72, 69, H,  H, H,  R, R, R, R},
                   {45, R, 52, R, 45, R, 52, R, 43, R, 50, R, 43, R, 50, R,
                    41, R, 48, R, 43, R, 50, R, 45, R, 52, R, 45, R, 52, R},
                   "k.hk.hs.k.hk.hs."});
}

// Neither line has a rest, so the loop runs into its repeat without a pause. Each melody note
// covers two steps.
LoopRecipe musicVolcano() {
    return render({"music_volcano",
                   132.0f,
                   Waveform::Saw,
                   Waveform::Square,
                   {64, H, 65, H, 64, H, 67, H, 65, H, 64, H, 62, H, 64, H,
                    64, H, 65, H, 67, H, 71, H, 72, H, 71, H, 67, H, 65, H},
                   {40, 40, 40, 40, 40, 40, 41, 41, 40, 40, 40, 40, 38, 38, 40, 40,
                    40, 40, 40, 40, 43, 43, 43, 43, 41, 41, 41, 41, 40, 40, 40, 40},
                   "khs.khs.khs.kkss"});
}

// The fastest tune and the shortest loop: 32 steps of about 0.208 s, some 6.7 s in all.
LoopRecipe musicBonus() {
    return render({"music_bonus",
                   144.0f,
                   Waveform::Square,
                   Waveform::Triangle,
                   {65, 69, 72, 69, 77, H, 72, H,  74, 72, 70, 69, 67, H, R, R,
                    65, 69, 72, 77, 81, H, 79, 77, 76, H,  79, H,  77, H, R, R},
                   {41, R, 48, R, 41, R, 48, R, 46, R, 53, R, 48, R, 55, R,
                    41, R, 48, R, 38, R, 45, R, 48, R, 55, R, 41, R, R,  R},
                   "k.h.s.h.k.hks.h."});
}

}  // namespace gl::sounds
