#pragma once
// The app-events analytics SDK as the game's analytics manager sees it, and the local back end
// that stands in for it here: every call becomes one JSON line in analytics.jsonl of the data
// folder and stays in memory for the program's report.
#include "platform/services/json_lines_recorder.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gl {

class AnalyticsSdk {
public:
    using InitializedCallback = std::function<void()>;
    // The SDK hides the game while its own screens cover it and shows it again afterwards.
    using VisibilityCallback = std::function<void(bool shown)>;
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsSdk() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize(InitializedCallback onInitialized,
                            VisibilityCallback onVisibilityChanged) = 0;
    virtual void activateApp() = 0;
    virtual void logEvent(std::string_view name, std::optional<float> valueToSum,
                          const Parameters& parameters) = 0;
};

class LocalAnalytics final : public AnalyticsSdk {
public:
    explicit LocalAnalytics(std::filesystem::path recordFile);

    bool isInitialized() const override { return initialized_; }
    // Completes at once: the callback runs before initialize returns.
    void initialize(InitializedCallback onInitialized,
                    VisibilityCallback onVisibilityChanged) override;
    void activateApp() override;
    // A value to sum that is not finite is logged and the event is recorded without it.
    void logEvent(std::string_view name, std::optional<float> valueToSum,
                  const Parameters& parameters) override;

    // Stands in for an SDK that cannot start (no network, bad settings): initialize still
    // calls back, but the SDK stays uninitialised.
    void setInitializationFails(bool fails) { initializationFails_ = fails; }
    // What the real SDK does when its own screen covers the game or goes away. Ignored before
    // initialize, when nobody has asked to hear it.
    void changeVisibility(bool shown);

    const std::vector<nlohmann::json>& calls() const { return recorder_.calls(); }

private:
    JsonLinesRecorder recorder_;
    VisibilityCallback onVisibilityChanged_;
    bool initialized_ = false;
    bool initializationFails_ = false;
};

}  // namespace gl
