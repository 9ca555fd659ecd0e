/*
 * Checks which registry and which analytics manager the game ends up with as scenes load, reload
 * and lose objects, and how the reset event, the pointer flag and the game manager's start behave.
 * The registry, the event and the flag are statics that outlive a scene, so many tests ask what is
 * left in them after an object goes. Tests build and wire objects first and then run a frame, in
 * which the components wake and register.
 */
#include "tests/state/game_state_fixture.h"

#include "platform/core/log.h"
#include "services/fb_manager.h"
#include "state/reference_linker.h"

namespace game::test {
namespace {

using Registry = GameStateTest;

TEST_F(Registry, TheFirstOfTwoRegistriesStaysRegistered) {
    auto& first = addObjectWith<ReferenceManager>("First");
    auto& second = addObjectWith<ReferenceManager>("Second");
    engine_.run(1, 0.02);
    EXPECT_EQ(ReferenceManager::instance.get(), &first);
    // The second registry never held the static, so its going must not clear it; otherwise the
    // game would lose a registry that is still alive.
    engine_.scene().destroy(second.sceneObject());
    engine_.run(1, 0.02);
    EXPECT_EQ(ReferenceManager::instance.get(), &first);
}

// The analytics manager lives on the persistent linker made by the first scene; each later
// scene's registry takes it in place of the one its own content wired.
TEST_F(Registry, ANewSceneTakesThePersistentAnalyticsManager) {
    FBManager* persistent = nullptr;
    FBManager* sceneOwn = nullptr;
    ReferenceManager* secondRegistry = nullptr;
    // The builders run only when their scene loads, and fill the pointers above through the
    // captured references. They must therefore be read after the load, not before.
    engine_.setBuildList({
        {"Splash",
         [&](gl::Scene& scene) {
             gl::SceneObject& linkerObject = scene.createObject("ReferenceLinker");
             persistent = &linkerObject.addComponent<FBManager>();
             linkerObject.addComponent<ReferenceLinker>().fBManager = persistent;
             scene.createObject("Registry").addComponent<ReferenceManager>();
         }},
        {"Level1",
         [&](gl::Scene& scene) {
             gl::SceneObject& own = scene.createObject("OwnAnalytics");
             sceneOwn = &own.addComponent<FBManager>();
             secondRegistry = &scene.createObject("Registry").addComponent<ReferenceManager>();
             secondRegistry->fBManager = sceneOwn;
         }},
    });
    ASSERT_TRUE(engine_.loadScene(0));
    // loadScene only asks for the scene. Here the change is made at once; further down, the frames
    // that follow the request carry it out.
    engine_.loadPendingScene();
    engine_.run(1, 0.02);
    ReferenceManager* firstRegistry = ReferenceManager::instance.get();
    ASSERT_NE(firstRegistry, nullptr);
    EXPECT_EQ(firstRegistry->fBManager.get(), persistent);

    ASSERT_TRUE(engine_.loadScene(1));
    engine_.run(2, 0.02);
    // The first registry to wake keeps the place, so finding the second one here shows that the
    // first gave it up when its scene went.
    EXPECT_EQ(ReferenceManager::instance.get(), secondRegistry);
    EXPECT_EQ(secondRegistry->fBManager.get(), persistent);
    EXPECT_EQ(registeredAnalytics(), persistent);
}

// Every reload builds another linker with its own analytics manager. If the newcomers stayed,
// three replays would leave four linkers; one must remain, and it must be the one from the first
// load.
TEST_F(Registry, ReloadingASceneWithItsOwnLinkerKeepsTheFirstOne) {
    engine_.setBuildList({{"Level1", [](gl::Scene& scene) {
                               gl::SceneObject& linker = scene.createObject("ReferenceLinker");
                               linker.addComponent<ReferenceLinker>().fBManager =
                                   &linker.addComponent<FBManager>();
                           }}});
    ASSERT_TRUE(engine_.loadScene(0));
    engine_.loadPendingScene();
    engine_.run(1, 0.02);
    gl::Ref<ReferenceLinker> first(engine_.scene().findComponent<ReferenceLinker>());
    ASSERT_TRUE(first);
    for (int replay = 0; replay < 3; ++replay) {
        ASSERT_TRUE(engine_.loadScene(0));
        engine_.run(2, 0.02);
    }
    const auto linkers = engine_.scene().findComponents<ReferenceLinker>();
    ASSERT_EQ(linkers.size(), 1u);
    EXPECT_EQ(linkers[0], first.get());
}

// The counterpart of the scene change above: with no linker to take a manager from, the registry
// must leave the wired one alone and not replace it with null.
TEST_F(Registry, WithoutALinkerTheContentsAnalyticsManagerIsKept) {
    auto& registry = addObjectWith<ReferenceManager>("Registry");
    auto& own = addObjectWith<FBManager>("Analytics");
    registry.fBManager = own;
    engine_.run(1, 0.02);
    EXPECT_EQ(registeredAnalytics(), &own);
}

// Goes through three states in turn: no registry, a registry with nothing wired, and a registry
// destroyed again. The lookup has to give null in the first two, and the static must be empty
// after the last.
TEST_F(Registry, NoRegistryMeansNoAnalytics) {
    EXPECT_EQ(registeredAnalytics(), nullptr);
    auto& registry = addObjectWith<ReferenceManager>("Registry");
    engine_.run(1, 0.02);
    EXPECT_EQ(registeredAnalytics(), nullptr) << "a registry without an analytics manager";
    engine_.scene().destroy(registry.sceneObject());
    engine_.run(1, 0.02);
    EXPECT_FALSE(ReferenceManager::instance);
}

// Only an object at the root of the scene can be kept across loads, so the linker leaves its
// object as it is and logs the reason.
TEST_F(Registry, ALinkerBelowAnotherObjectIsNotMadePersistentAndSaysSo) {
    gl::LogCapture log;
    gl::SceneObject& parent = engine_.scene().createObject("Holder");
    gl::SceneObject& child = engine_.scene().createObject("ReferenceLinker", &parent);
    child.addComponent<ReferenceLinker>();
    engine_.run(1, 0.02);
    EXPECT_FALSE(child.persistent());
    EXPECT_TRUE(log.contains("not on a root object"));
}

// Listeners of the level reset subscribe while enabled, as the progress bar and line tools do.
class ResetListener : public gl::Component {
public:
    int resets = 0;
    // The event is static and outlives the scene, so each subscription needs the matching removal
    // in onDisable; without it the event would go on calling a listener that is switched off.
    void onEnable() override { UiManager::OnLevelReset.subscribe(this, &ResetListener::OnReset); }
    void onDisable() override {
        UiManager::OnLevelReset.unsubscribe(this, &ResetListener::OnReset);
    }
    void OnReset() { ++resets; }
};

// Switching off the component and switching off its object must both end the subscription. The
// frame comes first so that all three have subscribed and there is something to end.
TEST_F(Registry, ResetLevelCallsOnlyTheEnabledListeners) {
    auto& ui = addObjectWith<UiManager>("Ui");
    auto& enabled = addObjectWith<ResetListener>("Enabled");
    auto& disabled = addObjectWith<ResetListener>("Disabled");
    auto& hidden = addObjectWith<ResetListener>("Hidden");
    engine_.run(1, 0.02);
    disabled.setEnabled(false);
    hidden.sceneObject().setActive(false);
    ui.ResetLevel();
    EXPECT_EQ(enabled.resets, 1);
    EXPECT_EQ(disabled.resets, 0);
    EXPECT_EQ(hidden.resets, 0);

    disabled.setEnabled(true);
    ui.ResetLevel();
    EXPECT_EQ(enabled.resets, 2);
    EXPECT_EQ(disabled.resets, 1) << "enabled again, it hears the event again";
}

TEST_F(Registry, ResetLevelWithoutListenersDoesNothing) {
    auto& ui = addObjectWith<UiManager>("Ui");
    engine_.run(1, 0.02);
    ui.ResetLevel();
    // A count of 0 also shows that no listener from an earlier test is left in the static event.
    EXPECT_EQ(UiManager::OnLevelReset.listenerCount(), 0u);
}

TEST_F(Registry, PointerEnterAndExitSetTheFlag) {
    auto& ui = addObjectWith<UiManager>("Ui");
    ui.PointeEnter();
    EXPECT_TRUE(UiManager::isPointerOverUI);
    ui.PointerExit();
    EXPECT_FALSE(UiManager::isPointerOverUI);
}

TEST_F(Registry, GameManagerStartRunsTheGameWithOneFinger) {
    auto& game = addObjectWith<GameManager>("GameManager");
    // Checked first because the last line proves something only if multi-touch was on before the
    // game manager started.
    ASSERT_TRUE(engine_.input().multiTouchEnabled());
    EXPECT_FALSE(game.isGameRunning);
    engine_.run(1, 0.02);
    EXPECT_TRUE(game.isGameRunning);
    EXPECT_FALSE(engine_.input().multiTouchEnabled());
}

TEST_F(Registry, StopAllEnemiesWithNoHumansDoesNothing) {
    auto& game = addObjectWith<GameManager>("GameManager");
    engine_.run(1, 0.02);
    // Capturing begins after the start frame, so lines logged while starting do not count against
    // the call.
    gl::LogCapture log;
    game.StopAllEnemies();
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace game::test
