/*
 * Runs the analytics, attribution and clock components against the engine's local services and
 * checks the calls these record as JSON. A manager has done its start-up by the time makeManager
 * returns, so a failing or absent SDK has to be arranged before that; events sent later are
 * appended to the same call list. The SDK can also call back when it covers the game, which shows
 * in the engine's time scale.
 */
#include "tests/state/game_state_fixture.h"

#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "services/adjust_initializer.h"
#include "services/fb_manager.h"
#include "services/time_manager.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game::test {
namespace {

// sdk_ refers to the recorder held by gameEngine_, not to the pointer in services_, so it can
// still be read after a test clears that pointer.
class Analytics : public GameStateTest {
protected:
    Analytics() : sdk_(gameEngine_.analytics()) {}
    FBManager& makeManager() {
        auto& manager = addObjectWith<FBManager>("Analytics");
        engine_.run(1, 0.02);
        return manager;
    }
    // Each comparison adds 1 when true, so a call that was not made counts as 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : sdk_.calls()) n += c["call"] == call;
        return n;
    }
    gl::LocalAnalytics& sdk_;
};

TEST_F(Analytics, CreationInitialisesThenActivates) {
    makeManager();
    ASSERT_EQ(sdk_.calls().size(), 2u);
    EXPECT_EQ(sdk_.calls()[0]["call"], "initialize");
    EXPECT_EQ(sdk_.calls()[1]["call"], "activateApp");
}

// Both managers are alive and share one SDK; the second finds it initialised and skips that step.
TEST_F(Analytics, ASecondManagerOnlyActivatesAgain) {
    makeManager();
    makeManager();
    EXPECT_EQ(count("initialize"), 1);
    EXPECT_EQ(count("activateApp"), 2);
}

// A failed start skips activateApp but does not block later events: the stomp event still reaches
// the SDK.
TEST_F(Analytics, AFailedStartIsLoggedAndEventsStillGo) {
    sdk_.setInitializationFails(true);
    gl::LogCapture log;
    FBManager& manager = makeManager();
    EXPECT_TRUE(log.contains("failed to initialise"));
    EXPECT_EQ(count("activateApp"), 0);
    manager.FBStompPressedEvent();
    EXPECT_EQ(count("logEvent"), 1);
}

// Summed events carry the value 1.0; for the others the valueToSum key must be absent, not 0.
TEST_F(Analytics, EachEventHasItsNameValueAndParameters) {
    FBManager& manager = makeManager();
    struct Case {
        std::function<void()> send;
        const char* name;
        bool summed;
        nlohmann::json parameters;
    };
    const Case cases[] = {
        {[&] { manager.FBLevelReplayEvent("3"); }, "Level Replay", false, {{"LevelNumber", "3"}}},
        {[&] { manager.FBEnemiesKilledInLevelEvent("2"); },
         "Enemy Killed",
         true,
         {{"LevelNumber", "2"}}},
        {[&] { manager.FBStompPressedEvent(); }, "Stomp Pressed", true, nlohmann::json::object()},
        {[&] { manager.FBLevelCompleteEvent("5"); },
         "Level Achieved",
         false,
         {{"LevelNumber", "5"}}},
        {[&] { manager.FBBoxesDestroyedEvent("Health"); },
         "Boxes Destroyed",
         true,
         {{"BoxType", "Health"}}},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the line count below covers this event alone.
        gl::LogCapture log;
        c.send();
        const auto& call = sdk_.calls().back();
        EXPECT_EQ(call["name"], c.name);
        EXPECT_EQ(call["parameters"], c.parameters) << c.name;
        EXPECT_EQ(call.contains("valueToSum"), c.summed) << c.name;
        if (c.summed) {
            EXPECT_EQ(call["valueToSum"], 1.0) << c.name;
        }
        EXPECT_EQ(log.lines().size(), 1u) << "one log line per event: " << c.name;
    }
}

TEST_F(Analytics, TheSdkCoveringTheGameFreezesIt) {
    makeManager();
    sdk_.changeVisibility(false);
    EXPECT_EQ(engine_.time().timeScale(), 0.0f);
    sdk_.changeVisibility(true);
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
}

// The SDK outlives the manager. One frame after destroy lets the removal finish, and the callback
// must then leave the time scale at 1.
TEST_F(Analytics, ACallbackAfterTheManagerIsGoneIsIgnored) {
    FBManager& manager = makeManager();
    engine_.scene().destroy(manager.sceneObject());
    engine_.run(1, 0.02);
    sdk_.changeVisibility(false);
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
}

TEST_F(Analytics, WithoutAnSdkEventsAreOnlyLogged) {
    // Cleared before the manager exists, so both its start-up and the event meet a null service.
    services_->analytics = nullptr;
    gl::LogCapture log;
    FBManager& manager = makeManager();
    manager.FBBoxesDestroyedEvent("Coin");
    EXPECT_TRUE(log.contains("no analytics SDK"));
    EXPECT_TRUE(log.contains("Boxes Destroyed"));
    EXPECT_TRUE(sdk_.calls().empty());
}

// The initializer gets a parent of its own so that the object made for the SDK can be found next
// to it, as children()[1].
TEST_F(Analytics, AttributionStartsInProductionBesideTheInitializer) {
    const gl::LocalAttribution& attribution = gameEngine_.attribution();
    gl::SceneObject& parent = engine_.scene().createObject("Services");
    auto& initializer =
        engine_.scene().createObject("Attribution", &parent).addComponent<AdjustInitializer>();
    initializer.android_app_token = "abcdefghijkl";
    engine_.run(1, 0.02);
    ASSERT_TRUE(attribution.started());
    const auto& start = attribution.calls().back();
    EXPECT_EQ(start["call"], "start");
    EXPECT_EQ(start["environment"], "production");
    EXPECT_EQ(start["logLevel"], "info");
    EXPECT_EQ(start["sendInBackground"], true);
    ASSERT_EQ(parent.children().size(), 2u) << "the SDK's object is a sibling";
    EXPECT_NE(parent.children()[1]->getComponent<gl::AttributionComponent>(), nullptr);
}

// The clock counts from its first frame: 11 frames have run at the first check, yet the reading is
// 10 * 0.02 = 0.2 s. The ten frames at time scale 0 add nothing to either reading.
TEST_F(Analytics, TimeManagerReadingsStandStillWhileTheGameIsFrozen) {
    auto& clock = addObjectWith<TimeManager>("Clock");
    engine_.run(1, 0.02);
    engine_.run(10, 0.02);
    EXPECT_NEAR(clock.GetTimeSinceGameLaunch(), 0.2f, 1e-4f);
    clock.SetAdWatchedTime();
    engine_.time().setTimeScale(0.0f);
    engine_.run(10, 0.02);
    EXPECT_NEAR(clock.GetTimeSinceLastAdWatched(), 0.0f, 1e-6f);
    EXPECT_NEAR(clock.timeSinceLaunch, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace game::test
