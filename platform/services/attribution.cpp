/*
 * Records how the attribution SDK is set up and started, with a config that the caller holds and
 * passes back in. A config is made first, then adjusted by the setters, and starting reads it
 * without keeping it, so a later change to it does not alter a start already made. The one state
 * kept besides the records is whether a start has succeeded.
 */
#include "platform/services/attribution.h"

#include "platform/core/component_types.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace gl {

std::string_view toString(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::string_view toString(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "info";
}

std::optional<AttributionEnvironment> parseAttributionEnvironment(std::string_view text) {
    // The match is exact: "Production" or an empty text gives nothing, and the caller picks the
    // default.
    if (text == "sandbox") return AttributionEnvironment::Sandbox;
    if (text == "production") return AttributionEnvironment::Production;
    return std::nullopt;
}

LocalAttribution::LocalAttribution(std::filesystem::path recordFile)
    : recorder_(std::move(recordFile)) {}

AttributionConfig LocalAttribution::makeConfig(SecretText appToken,
                                               AttributionEnvironment environment,
                                               bool allowSuppressLogLevel) {
    // Recorded before the token is moved into the config below, since the masked form must be read
    // while the parameter still holds it.
    recorder_.record({{"call", "makeConfig"},
                      {"appToken", appToken.masked()},
                      {"environment", toString(environment)},
                      {"allowSuppressLogLevel", allowSuppressLogLevel}});
    AttributionConfig config;
    config.appToken = std::move(appToken);
    config.environment = environment;
    config.allowSuppressLogLevel = allowSuppressLogLevel;
    return config;
}

void LocalAttribution::setLogLevel(AttributionConfig& config, AttributionLogLevel level) {
    if (level == AttributionLogLevel::Suppress && !config.allowSuppressLogLevel)
        level = AttributionLogLevel::Assert;
    config.logLevel = level;
    // The level recorded is the one in effect: Suppress asked for without permission shows up here
    // as "assert".
    recorder_.record({{"call", "setLogLevel"}, {"level", toString(level)}});
}

void LocalAttribution::setSendInBackground(AttributionConfig& config, bool send) {
    config.sendInBackground = send;
    recorder_.record({{"call", "setSendInBackground"}, {"send", send}});
}

AttributionComponent& LocalAttribution::attachComponent(SceneObject& object) {
    // Registered so a scene dump names it; defining twice is harmless.
    ComponentTypes::instance().define<AttributionComponent>("AttributionComponent");
    recorder_.record({{"call", "attachComponent"}, {"object", object.name()}});
    return object.addComponent<AttributionComponent>();
}

void LocalAttribution::start(const AttributionConfig& config) {
    nlohmann::json call{{"call", "start"},
                        {"appToken", config.appToken.masked()},
                        {"environment", toString(config.environment)},
                        {"logLevel", toString(config.logLevel)},
                        {"sendInBackground", config.sendInBackground}};
    // Checked before the token, so a second start is reported as a repeat even when its config has
    // no token.
    if (started_) {
        logLine("attribution: already started; the second start is ignored");
        call["ignored"] = "already started";
    } else if (config.appToken.empty()) {
        logLine("attribution: no app token set; not started");
        call["ignored"] = "no app token";
    } else {
        // Nothing sets this back. A start refused for want of a token leaves it false, so a later
        // one with a token can still succeed.
        started_ = true;
        logNote(concat("attribution: started (app token ", config.appToken.masked(), ", ",
                       toString(config.environment), ")"));
    }
    // The state after the call, not its outcome: a repeated start records true here along with its
    // "ignored" reason.
    call["started"] = started_;
    recorder_.record(std::move(call));
}

}  // namespace gl
