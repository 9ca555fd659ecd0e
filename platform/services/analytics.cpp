/*
 * Plays the analytics SDK locally by turning its calls into JSON records. Initialising stores the
 * visibility callback that later visibility changes go through, and sets the shared initialised
 * flag. Events are recorded whether or not that flag is set, and carry its value.
 */
#include "platform/services/analytics.h"

#include "platform/core/log.h"

#include <cmath>

namespace gl {

LocalAnalytics::LocalAnalytics(std::filesystem::path recordFile)
    : recorder_(std::move(recordFile)) {}

void LocalAnalytics::initialize(InitializedCallback onInitialized,
                                VisibilityCallback onVisibilityChanged) {
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    // Not cleared anywhere: a failure asked for after one successful start leaves the SDK
    // initialised.
    if (!initializationFails_) initialized_ = true;
    // Recorded before the callback runs, so events logged from inside it come after this entry.
    recorder_.record({{"call", "initialize"}, {"initialized", initialized_}});
    if (onInitialized) onInitialized();
}

void LocalAnalytics::activateApp() {
    recorder_.record({{"call", "activateApp"}, {"initialized", initialized_}});
}

void LocalAnalytics::logEvent(std::string_view name, std::optional<float> valueToSum,
                              const Parameters& parameters) {
    nlohmann::json call{{"call", "logEvent"},
                        {"name", std::string(name)},
                        {"parameters", parameters},
                        {"initialized", initialized_}};
    // JSON has no number for NaN or infinity.
    if (valueToSum && !std::isfinite(*valueToSum)) {
        logLine(concat("analytics: event \"", name, "\" has a value to sum that is not finite (",
                       formatGeneral(*valueToSum), "); sent without it"));
        valueToSum.reset();
    }
    if (valueToSum) call["valueToSum"] = *valueToSum;
    recorder_.record(std::move(call));
}

void LocalAnalytics::changeVisibility(bool shown) {
    if (!onVisibilityChanged_) return;
    recorder_.record({{"call", "visibilityChanged"}, {"shown", shown}});
    onVisibilityChanged_(shown);
}

}  // namespace gl
