/*
 * Computes the ease curves from closed formulas and translates between curves and their content
 * names. evaluateEase clamps t and passes it to curve(), which picks the formula; the helpers rely
 * on that clamp and do not check t themselves. Names are found by position in kNames, so a new
 * curve needs an enum entry, a case in curve() and a name at the same position, and kEaseCount
 * relies on Punch staying last.
 */
#include "platform/tween/ease.h"

#include "platform/core/log.h"

#include <array>
#include <cmath>

namespace gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Back and elastic constants: the overshoot of the back curves (about 10 %) and the period of
// the elastic ones (a third of the duration).
constexpr float kBack = 1.70158f;
// Each half of the in-out curve covers only half the height, which would halve the overshoot to
// about 5 %; the larger constant brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;
// Both are factors on the sine's phase. The phase runs at 10 t in the in and out curves, so a
// swing takes 3 / 10 = 0.3 of the duration; in the in-out curve it runs at 20 t, so a swing takes
// 4.5 / 20 = 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Spring: exponential decay rate (per unit of t) and angular frequency; with these the first
// overshoot is about 18 % at t = 1/3 and it is within 1 % of the end from t = 0.7 on.
constexpr float kSpringDecay = 4.0f;
constexpr float kSpringFrequency = 3.0f * kPi;

// Punch: two full swings, damped by (1 - t)^2; the gain brings the first peak to about 1.
constexpr float kPunchFrequency = 4.0f * kPi;
constexpr float kPunchGain = 1.3f;

// n must be at least 1: with 0 the loop does not run and the result is t, not 1.
float power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float inPow(float t, int n) {
    return power(t, n);
}
float outPow(float t, int n) {
    return 1.0f - power(1.0f - t, n);
}
// The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 the first half approaches 4 * 0.125 =
// 0.5 and the second starts at 1 - 1 / 2 = 0.5.
float inOutPow(float t, int n) {
    if (t < 0.5f) return power(2.0f, n - 1) * power(t, n);
    return 1.0f - power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four arcs of one parabola. Because n is d squared, the first reaches 1 at t = 1 / d. Each later
// branch shifts t to the middle of its arc, where the value is lowest (0.75, 0.9375, 0.984375),
// and meets its neighbour at 1: at t = 2 / d the second gives 0.25 + 0.75.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t >= 1.0f) return 1.0f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float shake(float t) {
    // Each quarter-wave starts exactly on one of the four points, so they are hit exactly.
    if (t < 0.25f) return std::sin(t * 2.0f * kPi);
    if (t < 0.75f) return std::cos((t - 0.25f) * 2.0f * kPi);
    if (t < 1.0f) return -std::cos((t - 0.75f) * 2.0f * kPi);
    // The cosine of a rounded pi / 2 is not exactly 0, so the end is returned as a constant.
    return 0.0f;
}

// The factor (1 - t) brings the swing to nothing at t = 1, where the decay alone would leave e^-4,
// about 0.018. At t = 1/3 the cosine is -1, giving 1 + 0.264 * 0.667, about 1.18.
float spring(float t) {
    return 1.0f - std::exp(-kSpringDecay * t) * (1.0f - t) * std::cos(kSpringFrequency * t);
}

// At t = 0.125 the sine is 1 and the damping 0.766, giving about 0.995; at 0.375 the swing is down
// to about -0.51. The damping is 0 at t = 1, so the end is exact even though the sine there is
// not.
float punch(float t) {
    const float rest = 1.0f - t;
    return kPunchGain * std::sin(kPunchFrequency * t) * rest * rest;
}

float curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return outPow(t, 4);
        case Ease::InOutQuart:
            return inOutPow(t, 4);
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return outPow(t, 5);
        case Ease::InOutQuint:
            return inOutPow(t, 5);
        case Ease::InSine:
            return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return t >= 1.0f ? 1.0f : -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            // The formula alone would start at 2^-10, about 0.001, so 0 is returned outright;
            // OutExpo has the same gap at its end.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // A t above 1 would make the root's argument negative and the result NaN; the clamp in
            // evaluateEase rules that out.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBounce:
            // The in curve is the out curve turned around in both time and value. InOutBounce
            // joins the two at half size: t = 0.25 gives (1 - outBounce(0.5)) / 2, about 0.117.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42 before rising; OutBack mirrors it and peaks at
            // about 1.1 near 0.58.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            if (t < 0.5f)
                return (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
            {
                const float u = 2.0f * t - 2.0f;
                return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
            }
        case Ease::InElastic:
            // The formula misses 0 slightly at t = 0 (about -0.0005), so the ends are returned
            // directly.
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            if (t < 0.5f)
                return -(std::exp2(20.0f * t - 10.0f) *
                         std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                       2.0f;
            return std::exp2(-20.0f * t + 10.0f) *
                       std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod) / 2.0f +
                   1.0f;
        case Ease::Spring:
            return spring(t);
        case Ease::Shake:
            return shake(t);
        case Ease::Punch:
            return punch(t);
    }
    // Reached only by a number outside the named curves, which then runs as linear.
    return t;
}

// In the order of the enum, one family per line.
// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeSpring", "easeShake", "easePunch",
};
// clang-format on

}  // namespace

float evaluateEase(Ease ease, float t) {
    // Comparisons with NaN are false, so the negated test catches it where t <= 0 would let it
    // through.
    if (!(t > 0.0f)) t = 0.0f;  // also NaN
    if (t > 1.0f) t = 1.0f;
    return curve(ease, t);
}

// The position found is the enum value: "easeOutQuad" stands at index 2 and becomes Ease(2),
// OutQuad.
std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[size_t(i)] == name) return Ease(i);
    return std::nullopt;
}

Ease easeFromNameOrLinear(std::string_view name, std::string_view context) {
    if (auto ease = easeFromName(name)) return *ease;
    logLine(concat("Unknown ease curve '", name, "' for ", context, ": using linear"));
    return Ease::Linear;
}

std::string_view easeName(Ease ease) {
    const auto i = size_t(ease);
    // An Ease cast from a stray number may lie past the table; it gets the name of the curve it
    // would run as.
    return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

}  // namespace gl
