#pragma once
// Ease curves: map a tween's progress t in 0..1 to how far along its value is. Every curve but
// shake and punch maps 0 to 0 and 1 to 1 exactly; shake and punch start and end at 0 (the value
// comes back to where it started).
#include <cstdint>
#include <optional>
#include <string_view>

namespace gl {

// One family per line.
// clang-format off
enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    Spring,  // overshoots the end by about a fifth, then settles on it
    Shake,   // 0 -> 1 at 0.25 -> -1 at 0.75 -> 0 at 1
    Punch,   // a decaying swing that peaks early and ends back at 0
};
// clang-format on

inline constexpr int kEaseCount = int(Ease::Punch) + 1;

// t is clamped to 0..1; a NaN t counts as 0.
float evaluateEase(Ease ease, float t);

// Content names: "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", ... "easeSpring",
// "easeShake", "easePunch". Exact spelling.
std::optional<Ease> easeFromName(std::string_view name);
// As easeFromName, but an unknown name is logged (with `context`, e.g. the owning field) and
// falls back to linear.
Ease easeFromNameOrLinear(std::string_view name, std::string_view context);
std::string_view easeName(Ease ease);

}  // namespace gl
