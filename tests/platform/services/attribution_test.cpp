/*
 * Checks the local attribution recorder and the secret type that guards its app token. A config is
 * made first, adjusted through the recorder, and then handed to start, which either begins or
 * refuses; each of these calls leaves a record. The real token stays readable through the config,
 * while files and logs may hold only its masked form. The remaining tests cover refused starts,
 * the permission needed to silence logging, and the exact shape of the mask.
 */
#include "platform/services/attribution.h"

#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace gl {
namespace {

// A token made at run time, so finding it anywhere means it leaked from this run.
std::string freshToken() {
    std::random_device device;
    std::string token;
    const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The array's size counts the terminating zero, so one is subtracted to pick only among the 36
    // letters and digits.
    for (int i = 0; i < 12; ++i) token += alphabet[device() % (sizeof alphabet - 1)];
    return token;
}

TEST(LocalAttribution, StartsInTheGamesOrderWithTheTokenNeverInTheClear) {
    test_support::TempFolder folder;
    LogCapture log;
    Engine engine;
    SceneObject& parent = engine.scene().createObject("Linker");
    SceneObject& initializer = engine.scene().createObject("AdjustInitializer", &parent);
    const std::string token = freshToken();

    LocalAttribution sdk(folder / "attribution.jsonl");
    AttributionConfig config =
        sdk.makeConfig(SecretText(token), AttributionEnvironment::Production, true);
    sdk.setLogLevel(config, AttributionLogLevel::Info);
    sdk.setSendInBackground(config, true);
    // The holder is created under the initializer's parent, making the two siblings.
    SceneObject& holder = engine.scene().createObject("Adjust", initializer.parent());
    AttributionComponent& component = sdk.attachComponent(holder);
    sdk.start(config);

    EXPECT_TRUE(sdk.started());
    // The component must be reachable through the ordinary lookup on its object, as the same
    // instance that was returned.
    EXPECT_EQ(holder.getComponent<AttributionComponent>(), &component);
    EXPECT_EQ(component.typeName(), "AttributionComponent");
    EXPECT_EQ(config.appToken.reveal(), token);  // the SDK itself still gets the real token

    const std::string file = test_support::readFile(folder / "attribution.jsonl");
    EXPECT_EQ(file.find(token), std::string::npos);
    // The mask may show the first two characters, so the other ten are searched for separately; a
    // leak of just the tail would slip past the search for the whole token.
    EXPECT_EQ(file.find(token.substr(2)), std::string::npos);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    // The masked form must appear in the log, which shows that the token was reported and not
    // merely left out.
    EXPECT_TRUE(log.contains(config.appToken.masked()));

    std::vector<std::string> calls;
    for (const auto& call : sdk.calls()) calls.push_back(call["call"]);
    // The order is part of the contract: settings have to reach the config before start reads it.
    EXPECT_EQ(calls, (std::vector<std::string>{"makeConfig", "setLogLevel", "setSendInBackground",
                                               "attachComponent", "start"}));
    // The start record repeats the config's final settings, so that one line shows what the run
    // actually began with.
    const auto& start = sdk.calls().back();
    EXPECT_EQ(start["environment"], "production");
    EXPECT_EQ(start["logLevel"], "info");
    EXPECT_EQ(start["sendInBackground"], true);
    EXPECT_EQ(start["appToken"], config.appToken.masked());
}

TEST(LocalAttribution, RefusesASecondStartAndAMissingToken) {
    test_support::TempFolder folder;
    LogCapture log;
    LocalAttribution sdk(folder / "attribution.jsonl");
    AttributionConfig empty =
        sdk.makeConfig(SecretText(""), AttributionEnvironment::Sandbox, false);
    // With an empty token nothing starts, and the refusal is not final: the same recorder starts
    // normally below once it gets a real one.
    sdk.start(empty);
    EXPECT_FALSE(sdk.started());
    EXPECT_TRUE(log.contains("no app token"));

    AttributionConfig config =
        sdk.makeConfig(SecretText(freshToken()), AttributionEnvironment::Sandbox, false);
    sdk.start(config);
    // The second start changes nothing, but it is still recorded, with the reason it was ignored.
    sdk.start(config);
    EXPECT_TRUE(sdk.started());
    EXPECT_TRUE(log.contains("already started"));
    EXPECT_EQ(sdk.calls().back()["ignored"], "already started");
}

TEST(LocalAttribution, SuppressNeedsThePermissionOfTheConfig) {
    test_support::TempFolder folder;
    LocalAttribution sdk(folder / "attribution.jsonl");
    AttributionConfig strict =
        sdk.makeConfig(SecretText("t"), AttributionEnvironment::Sandbox, false);
    AttributionConfig lenient =
        sdk.makeConfig(SecretText("t"), AttributionEnvironment::Sandbox, true);
    // The last argument of makeConfig is the permission to suppress logging. Without it the
    // request falls back to Assert, the level the strict config ends with; with it the level is
    // taken as asked.
    sdk.setLogLevel(strict, AttributionLogLevel::Suppress);
    sdk.setLogLevel(lenient, AttributionLogLevel::Suppress);
    EXPECT_EQ(strict.logLevel, AttributionLogLevel::Assert);
    EXPECT_EQ(lenient.logLevel, AttributionLogLevel::Suppress);
}

TEST(SecretText, MaskShowsAtMostTwoCharactersAndTheLength) {
    struct Case {
        std::string secret;
        std::string masked;
    };
    // The number in brackets is the full length. Eight characters show the first two, three show
    // none, and a newline among the visible ones is replaced by a question mark but still counted.
    const Case cases[] = {
        {"", "(empty)"},
        {"abc", "\u2026(3)"},  // too short to show any of it
        {"abcdefgh", "ab\u2026(8)"},
        {"x\nyzzzzzzzzz", "x?\u2026(12)"},  // nothing that could break a line
        {"{android app token}", "{a\u2026(19)"},
    };
    for (const auto& c : cases) EXPECT_EQ(SecretText(c.secret).masked(), c.masked) << c.secret;
    EXPECT_EQ(parseAttributionEnvironment("production"), AttributionEnvironment::Production);
    // Matching is case-sensitive, and an unknown name gives no value instead of quietly choosing
    // an environment.
    EXPECT_EQ(parseAttributionEnvironment("Production"), std::nullopt);
}

}  // namespace
}  // namespace gl
