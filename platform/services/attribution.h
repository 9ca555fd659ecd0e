#pragma once
// The mobile attribution SDK as the game starts it, and the local back end that stands in for
// it: every call becomes one JSON line in attribution.jsonl of the data folder and stays in
// memory for the program's report. The app token is a secret: it is recorded and logged masked.
#include "platform/core/component.h"
#include "platform/services/json_lines_recorder.h"
#include "platform/services/secret_text.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace gl {

class SceneObject;

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

std::string_view toString(AttributionEnvironment environment);
std::string_view toString(AttributionLogLevel level);
// "sandbox" / "production", as a setting names them; nothing for anything else.
std::optional<AttributionEnvironment> parseAttributionEnvironment(std::string_view text);

struct AttributionConfig {
    SecretText appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    // Without it a request for Suppress falls back to Assert, the quietest level otherwise.
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

// The SDK's presence in the scene: the object its life hangs on. The local back end has no
// per-frame work for it.
class AttributionComponent final : public Component {};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual AttributionConfig makeConfig(SecretText appToken, AttributionEnvironment environment,
                                         bool allowSuppressLogLevel) = 0;
    virtual void setLogLevel(AttributionConfig& config, AttributionLogLevel level) = 0;
    virtual void setSendInBackground(AttributionConfig& config, bool send) = 0;
    virtual AttributionComponent& attachComponent(SceneObject& object) = 0;
    // Starting twice, or without a token, is logged and ignored.
    virtual void start(const AttributionConfig& config) = 0;
    virtual bool started() const = 0;
};

class LocalAttribution final : public AttributionSdk {
public:
    explicit LocalAttribution(std::filesystem::path recordFile);

    AttributionConfig makeConfig(SecretText appToken, AttributionEnvironment environment,
                                 bool allowSuppressLogLevel) override;
    void setLogLevel(AttributionConfig& config, AttributionLogLevel level) override;
    void setSendInBackground(AttributionConfig& config, bool send) override;
    AttributionComponent& attachComponent(SceneObject& object) override;
    void start(const AttributionConfig& config) override;
    bool started() const override { return started_; }

    const std::vector<nlohmann::json>& calls() const { return recorder_.calls(); }

private:
    JsonLinesRecorder recorder_;
    bool started_ = false;
};

}  // namespace gl
