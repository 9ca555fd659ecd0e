/*
 * Turns game events into named analytics events, with at most one text parameter and an optional
 * number, all passing through send(). onCreate activates an SDK that is already initialised, or
 * else starts it and leaves activation to a callback. The SDK pointer is looked up at each use and
 * may be null, in which case the event is only logged.
 */
#include "services/fb_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"

namespace game {

gl::AnalyticsSdk* FBManager::sdk() const {
    OutsideServices* services = outsideServices(*this);
    return services ? services->analytics : nullptr;
}

void FBManager::onCreate() {
    gl::AnalyticsSdk* analytics = sdk();
    if (!analytics) {
        gl::logLine("FBManager: no analytics SDK; events are logged but not sent");
        // send() reads this flag, so the missing SDK is not reported again with the next event.
        missingSdkLogged_ = true;
        return;
    }
    if (analytics->isInitialized()) {
        analytics->activateApp();
        return;
    }
    // The SDK keeps the callbacks beyond this component's life: they hold a Ref and check it.
    gl::Ref<FBManager> self(this);
    analytics->initialize(
        [self] {
            if (!self) return;
            // The callback receives no result, so success is read from the SDK itself, looked up
            // afresh because only self is captured.
            gl::AnalyticsSdk* current = self->sdk();
            if (current && current->isInitialized())
                current->activateApp();
            else
                gl::logLine("FBManager: the analytics SDK failed to initialise");
        },
        [self](bool shown) {
            // The game freezes while the SDK's own screens cover it.
            if (self) self->engine().time().setTimeScale(shown ? 1.0f : 0.0f);
        });
}

void FBManager::send(std::string_view name, std::optional<float> valueToSum,
                     std::string_view parameterName, const std::string& parameterValue) {
    // An empty parameterName means no parameter, and parameterValue is then ignored.
    // FBLevelReplayEvent("7") logs the event followed by LevelNumber = 7; FBStompPressedEvent logs
    // the name alone.
    gl::AnalyticsSdk::Parameters parameters;
    if (!parameterName.empty()) parameters.emplace(std::string(parameterName), parameterValue);
    gl::logNote(parameterName.empty() ? gl::concat("Analytics event \"", name, "\"")
                                      : gl::concat("Analytics event \"", name, "\" ", parameterName,
                                                   " = ", parameterValue));
    // The player turned the records off in the settings: the event is logged, not kept.
    if (PreferenceManager::RecordsState() != 1) return;
    gl::AnalyticsSdk* analytics = sdk();
    if (!analytics) {
        if (!missingSdkLogged_) gl::logLine("FBManager: no analytics SDK; the event is not sent");
        missingSdkLogged_ = true;
        return;
    }
    analytics->logEvent(name, valueToSum, parameters);
}

void FBManager::FBLevelReplayEvent(const std::string& levelNumber) {
    send("Level Replay", std::nullopt, "LevelNumber", levelNumber);
}

void FBManager::FBEnemiesKilledInLevelEvent(const std::string& levelNumber) {
    // Passes 1 as the value to sum, while the replay and completion events pass no number.
    send("Enemy Killed", 1.0f, "LevelNumber", levelNumber);
}

void FBManager::FBStompPressedEvent() {
    send("Stomp Pressed", 1.0f, {}, {});
}

void FBManager::FBLevelCompleteEvent(const std::string& levelNumber) {
    send("Level Achieved", std::nullopt, "LevelNumber", levelNumber);
}

void FBManager::FBBoxesDestroyedEvent(const std::string& boxType) {
    send("Boxes Destroyed", 1.0f, "BoxType", boxType);
}

}  // namespace game
