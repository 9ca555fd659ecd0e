// Crates, bonus chests and keys in a real engine: physics contacts with feet, the stomp's sweep,
// the saved coin bank and key count, the HUD, the analytics box events and the level's tally.
#include "legs/player_script.h"
#include "legs/steping_input_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/fb_manager.h"
#include "services/local_sound_player.h"
#include "services/preference_manager.h"
#include "state/game_manager.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/ui_manager.h"
#include "tests/support/game_test_engine.h"
#include "ui/game_play_screen.h"
#include "world/bonus_chest.h"
#include "world/collectable_crate.h"
#include "world/collectable_key.h"
#include "world/empty_crate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace game::test {
namespace {

constexpr double kFrame = 0.02;  // s, one frame and one physics step
// How long a broken box made by box() stays, unless a test changes it.
constexpr float kTimeToDestroy = 2.0f;

GameTestSettings screenSettings() {
    GameTestSettings settings;
    settings.screen = {1080, 1920};
    return settings;
}

// Holds the engine and the pointers that buildRegistry fills. A test calls buildRegistry once,
// then places boxes, keys and feet, and steps; until that call the pointers are null.
class CratesTest : public ::testing::Test {
protected:
    CratesTest() : gameEngine_(screenSettings()) {
        // Written before any box can name it. The template has no components, because icons()
        // counts its copies by name alone.
        gameEngine_.writeContent("templates/CoinIcon.json", R"({"object": {"name": "CoinIcon"}})");
    }

    // The registry with its managers, the legs at x = -3 and 3 with full health 100, and a HUD
    // whose key image starts hidden. `tune` sees the level before its start runs.
    void buildRegistry(const std::function<void(Level&)>& tune = {}) {
        gl::Scene& scene = engine_.scene();
        auto& registry = scene.createObject("Registry").addComponent<ReferenceManager>();
        game_ = &scene.createObject("GameManager").addComponent<GameManager>();
        auto& ui = scene.createObject("UiManager").addComponent<UiManager>();
        // Created, numbered and tuned before the first step, because the level's start reads what
        // `tune` sets.
        level_ = &scene.createObject("Level").addComponent<Level>();
        level_->myLevelNumber = 1;
        if (tune) tune(*level_);
        registry.gameManager = game_;
        registry.uiManager = &ui;
        registry.fBManager = &scene.createObject("Analytics").addComponent<FBManager>();

        // The player's scripts, the end point and the legs refer to one another, so none may start
        // until all are wired.
        scene.beginBatch();
        gl::SceneObject& player = scene.createObject("Player");
        legs_ = &player.addComponent<StepingInputController>();
        player_ = &player.addComponent<PlayerScript>();
        player_->totalHealth = 100;
        gl::SceneObject& end = scene.createObject("End");  // far ahead, never reached
        end.transform().setPosition({0, 0, 1000});
        player_->EndPosition = &end;
        legs_->leftLeg = &scene.createObject("LeftLeg");
        legs_->leftLeg->transform().setPosition({-3, 0, 0});
        legs_->rightLeg = &scene.createObject("RightLeg");
        legs_->rightLeg->transform().setPosition({3, 0, 0});
        scene.endBatch();
        // The game manager is where the boxes' side reaches the legs and the player's health.
        game_->inputController = legs_;
        game_->playerScript = player_;

        gl::SceneObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<gl::Canvas>().setReferenceResolution({1080, 1920});
        hud_ = &scene.createObject("Hud", &canvas).addComponent<GamePlayScreen>();
        gl::SceneObject& coins = scene.createObject("Coins", &canvas);
        coins.addComponent<gl::RectTransform>();
        hud_->coinsText = &coins.addComponent<gl::Text>();
        gl::SceneObject& keys = scene.createObject("Keys", &canvas);
        keys.addComponent<gl::RectTransform>();
        hud_->keysImage = &keys.addComponent<gl::Image>();
        // Hidden, so that a key making it visible can be seen.
        keys.setActive(false);
        ui.gamePlayScreen = hud_;
        // Lets the starts run, so that the tests begin with a level and a HUD that are ready.
        engine_.step(kFrame);
    }

    // A 1 m box with a mesh, an inactive broken model and an inactive effect (a chest gets a
    // lid with a mesh as its first child), the icon "CoinIcon" where the type has one.
    template <class Box>
    Box& box(const gl::Vec3& at, const std::function<void(Box&)>& tune = {}) {
        // Built in a batch, so the script starts with its references and the test's tuning in
        // place.
        gl::Scene& scene = engine_.scene();
        scene.beginBatch();
        gl::SceneObject& object = scene.createObject("Box");
        object.transform().setPosition(at);
        object.addComponent<gl::BoxCollider>().setSize({1, 1, 1});
        object.addComponent<gl::MeshRenderer>();
        // Created before the other children, because the chest test looks for the lid at child(0).
        if constexpr (std::is_same_v<Box, BonusChest>)
            scene.createObject("Lid", &object).addComponent<gl::MeshRenderer>();
        // This and the effect start inactive; a box that breaks switches both on.
        gl::SceneObject& broken = scene.createObject("Broken", &object);
        broken.setActive(false);
        gl::SceneObject& effect = scene.createObject("Effect", &object);
        effect.setActive(false);
        auto& sounds = object.addComponent<LocalSoundPlayer>();
        sounds.clips = {"Break0", "Break1", "Coin"};
        Box& script = object.addComponent<Box>();
        script.soundPlayer = &sounds;
        script.destroyedCrate = &broken;
        script.Particles = &effect;
        script.timeToDestroy = kTimeToDestroy;
        // EmptyCrate has no icon member, so the line must not even compile for it.
        if constexpr (!std::is_same_v<Box, EmptyCrate>) script.icon.name = "CoinIcon";
        // Last, so that a test can override any of the fields above.
        if (tune) tune(script);
        scene.endBatch();
        return script;
    }

    // A foot part: a 1 m box on a kinematic body, as the legs carry them.
    gl::SceneObject& foot(const std::string& name, const std::string& tag, const gl::Vec3& at) {
        // With a crate at height 0 its top is at 0.5, and a foot placed at 0.8 reaches down to
        // 0.3, so the two overlap by 0.2 from the first step. A foot stays in the scene until the
        // test destroys it.
        gl::SceneObject& part = engine_.scene().createObject(name);
        part.setTag(tag);
        part.transform().setPosition(at);
        part.addComponent<gl::BoxCollider>().setSize({1, 1, 1});
        part.addComponent<gl::Rigidbody>().setKinematic(true);
        return part;
    }

    // A trigger without a body of its own; the foot's kinematic body is what makes the overlap
    // register.
    CollectableKey& key(const gl::Vec3& at) {
        gl::SceneObject& object = engine_.scene().createObject("Key");
        object.transform().setPosition(at);
        auto& zone = object.addComponent<gl::BoxCollider>();
        zone.setSize({1, 1, 1});
        zone.setTrigger(true);
        auto& sounds = object.addComponent<LocalSoundPlayer>();
        sounds.clips = {"Key"};
        auto& key = object.addComponent<CollectableKey>();
        key.soundPlayer = &sounds;
        return key;
    }

    // Rounds to the nearest whole frame, so a quotient of 14.9999 still gives 15 steps.
    void run(double seconds) { engine_.run(int(seconds / kFrame + 0.5), kFrame); }

    // Looks at root objects only, which is where the popped icons are put. Icons of earlier cases
    // are counted too, so tests compare with the number before.
    int icons() {
        int n = 0;
        for (const gl::SceneObject* root : engine_.scene().roots()) n += root->name() == "CoinIcon";
        return n;
    }

    // The box types in the order they were logged, from the start of the test; a loop over cases
    // has to skip the ones it has already seen.
    std::vector<std::string> boxEvents() const {
        std::vector<std::string> out;
        for (const auto& call : analytics_->calls())
            if (call.value("call", "") == "logEvent" && call.value("name", "") == "Boxes Destroyed")
                out.push_back(call["parameters"].value("BoxType", ""));
        return out;
    }

    // Declared first, because the members below are initialised from it.
    GameTestEngine gameEngine_;
    const gl::LocalAnalytics* analytics_ = &gameEngine_.analytics();
    gl::Engine& engine_ = gameEngine_.engine();
    GameManager* game_ = nullptr;
    Level* level_ = nullptr;
    StepingInputController* legs_ = nullptr;
    PlayerScript* player_ = nullptr;
    GamePlayScreen* hud_ = nullptr;
};

using Strings = std::vector<std::string>;

// --- collectable crates -------------------------------------------------------------------

struct FootCase {
    std::string tag;
    bool isHealth;
    // Whether this tag is expected to break the crate.
    bool breaks;
};

TEST_F(CratesTest, AFootRestingOnACrateBreaksItOnceIntoItsPrize) {
    const FootCase cases[] = {
        {"FeetKill", false, true}, {"FeetJumpTrigger", false, true}, {"FeetTop", false, true},
        {"FeetKill", true, true},  {"FeetJumpTrigger", true, true},  {"FeetTop", true, true},
        {"Ground", false, false},  {"Untagged", true, false},
    };
    buildRegistry();
    float x = 0;
    for (const FootCase& c : cases) {
        SCOPED_TRACE(c.tag + (c.isHealth ? " on a health crate" : " on a coin crate"));
        // The bank is saved outside the scene, so each case sets it anew.
        PreferenceManager::TotalCoins(10);
        // With 30 to add this would be 120, so the case also shows the limit at totalHealth, 100.
        player_->currentHealth = 90;
        const size_t eventsBefore = boxEvents().size();
        const int iconsBefore = icons();
        // Feet and unbroken crates of earlier cases stay where they are; ten apart they cannot
        // touch the new ones.
        x += 10;
        CollectableCrate& crate = box<CollectableCrate>({x, 0, 20}, [&](CollectableCrate& k) {
            k.isHealth = c.isHealth;
            k.healthToAdd = 30;
            k.coinsToAdd = 5;  // never read: a coin crate gives one coin
        });
        const gl::Ref<gl::SceneObject> object(crate.sceneObject());
        foot("Foot", c.tag, {x, 0.8f, 20});  // overlapping the crate's top from the start
        engine_.step(kFrame);
        EXPECT_EQ(crate.isDestroyed, c.breaks) << "breaks on the first step of contact";
        run(0.5);  // many more steps of contact change nothing

        // Only about half a second has passed of the two that the broken crate stays.
        ASSERT_TRUE(object);
        EXPECT_EQ(crate.isDestroyed, c.breaks);
        EXPECT_EQ(crate.destroyedCrate->activeSelf(), c.breaks);
        EXPECT_EQ(crate.Particles->activeSelf(), c.breaks);
        EXPECT_EQ(object->getComponent<gl::MeshRenderer>()->enabled(), !c.breaks);
        EXPECT_EQ(icons() - iconsBefore, c.breaks ? 1 : 0);
        const Strings all = boxEvents();
        // Keeps what this case added to the running list.
        const Strings events(all.begin() + long(eventsBefore), all.end());
        if (!c.breaks) {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(PreferenceManager::TotalCoins(), 10);
            // A crate that did not break has no removal to wait for.
            continue;
        }
        EXPECT_EQ(events, Strings{c.isHealth ? "Health" : "Coin"});
        // One coin whatever coinsToAdd says: 10 becomes 11, not 15.
        EXPECT_EQ(PreferenceManager::TotalCoins(), c.isHealth ? 10 : 11);
        EXPECT_FLOAT_EQ(player_->currentHealth, c.isHealth ? 100.0f : 90.0f);
        if (!c.isHealth) {
            EXPECT_EQ(hud_->coinsText->text(), "11");
        }
        run(kTimeToDestroy);
        EXPECT_FALSE(object) << "the broken crate stays only timeToDestroy seconds";
    }
}

TEST_F(CratesTest, TheStompBreaksCratesInRangeButNeverPaysTwice) {
    buildRegistry();
    PreferenceManager::TotalCoins(0);
    CollectableCrate& stepped = box<CollectableCrate>({0, 0, 2});
    CollectableCrate& swept = box<CollectableCrate>({1, 0, -2});
    EmptyCrate& empty = box<EmptyCrate>({-1, 0, 1});
    CollectableCrate& far = box<CollectableCrate>({0, 0, 30});
    foot("Foot", "FeetKill", {0, 0.8f, 2});
    run(0.1);  // the step breaks the first crate
    // The swept crate must still be whole here, or the count after the stomp would prove nothing.
    ASSERT_EQ(PreferenceManager::TotalCoins(), 1);

    // The three near boxes are within 4.5 of either leg and of the player, so a range of 5 takes
    // them in and leaves out the one 30 away.
    legs_->stompRange = 5;
    legs_->OnStompImpact();
    legs_->OnStompImpact();  // a second impact finds only broken crates

    EXPECT_TRUE(stepped.isDestroyed && swept.isDestroyed && empty.isDestroyed);
    EXPECT_FALSE(far.isDestroyed);
    // One coin from the step and one from the swept crate; the empty one pays nothing, and paying
    // the stepped crate again would make 3.
    EXPECT_EQ(PreferenceManager::TotalCoins(), 2);
    Strings events = boxEvents();
    // Sorted, because the order in which the sweep meets the boxes is not what is tested.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Strings{"Coin", "Coin", "Empty"}));
}

TEST_F(CratesTest, AnEmptyCrateGivesNothingAndSurvivesMissingContent) {
    buildRegistry();
    PreferenceManager::TotalCoins(4);
    // Takes away both the sounds and a usable delay, to show that the crate still breaks, is
    // reported and goes.
    EmptyCrate& crate = box<EmptyCrate>({0, 0, 5}, [](EmptyCrate& k) {
        k.soundPlayer->clips.clear();
        k.timeToDestroy = std::numeric_limits<float>::quiet_NaN();
    });
    // Taken while the crate is alive; after the run the `crate` reference may no longer be used.
    const gl::Ref<gl::SceneObject> object(crate.sceneObject());
    gl::LogCapture log;
    foot("Foot", "FeetTop", {0, 0.8f, 5});
    run(0.1);

    EXPECT_FALSE(object) << "a delay that is not a number removes the crate at once";
    EXPECT_EQ(PreferenceManager::TotalCoins(), 4);
    EXPECT_EQ(boxEvents(), Strings{"Empty"});
    EXPECT_EQ(icons(), 0);
    EXPECT_TRUE(log.contains("timeToDestroy nan"));
    EXPECT_TRUE(log.contains("soundPlayer has no clips"));
}

// --- bonus chests -------------------------------------------------------------------------

struct ChestCase {
    int coins;
    int bankBefore;
    int keysBefore;
    int bankAfter;
    int keysAfter;
    int pops;
};

// The chests are opened by a direct call, without a foot, so the state right after the call and
// before any frame can be read.
TEST_F(CratesTest, OpeningAChestCreditsAtOncePopsLaterAndUsesAKey) {
    const ChestCase cases[] = {
        {4, 10, 3, 14, 2, 4},
        {0, 10, 3, 10, 2, 0},   // nothing credited, nothing popped, still a key and a count
        {-3, 10, 1, 10, 0, 0},  // a bad deal takes nothing away
        {2, 5, 0, 7, 0, 2},     // the key count stays at 0
        {5000, 0, 2, 5000, 1, BonusChest::kMostCoinPops},  // credited in full, pops capped
    };
    buildRegistry([](Level& level) { level.isBonusLevel = true; });
    // More than the five chests opened here, so the last one does not end the round.
    level_->TotalCrates = 10;
    int opened = 0;
    float x = 0;
    for (const ChestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        PreferenceManager::TotalCoins(c.bankBefore);
        PreferenceManager::CollectedKeys(c.keysBefore);
        // The level's tally and the icons run on from case to case, so each case looks at the
        // difference.
        const int tallyBefore = level_->TotalNumberOfCoinsCollected;
        const int iconsBefore = icons();
        BonusChest& chest =
            box<BonusChest>({x += 10, 0, 0}, [&](BonusChest& b) { b.coinsToAdd = c.coins; });
        const gl::Ref<gl::SceneObject> object(chest.sceneObject());
        chest.OnCreateStepped();
        ++opened;

        EXPECT_EQ(PreferenceManager::TotalCoins(), c.bankAfter) << "credited before any pop";
        EXPECT_EQ(icons(), iconsBefore);
        EXPECT_EQ(PreferenceManager::CollectedKeys(), c.keysAfter);
        EXPECT_EQ(level_->TotalCratesDestroyed, opened);
        // A deal of -3 adds nothing to the tally, just as it takes nothing from the bank.
        EXPECT_EQ(level_->TotalNumberOfCoinsCollected - tallyBefore, std::max(c.coins, 0));
        EXPECT_FALSE(object->getComponent<gl::MeshRenderer>()->enabled());
        // The lid has a renderer of its own, which has to be hidden along with the chest's.
        EXPECT_FALSE(object->child(0)->getComponent<gl::MeshRenderer>()->enabled());
        EXPECT_TRUE(chest.destroyedCrate->activeSelf() && chest.Particles->activeSelf());

        // Long enough for the last pop, yet shorter than timeToDestroy, so the chest is still
        // there for the second call.
        run(BonusChest::kCoinPopSpan + 0.1);
        EXPECT_EQ(icons() - iconsBefore, c.pops);
        chest.OnCreateStepped();  // already open: nothing more
        EXPECT_EQ(PreferenceManager::TotalCoins(), c.bankAfter);
        EXPECT_EQ(level_->TotalCratesDestroyed, opened);
    }
    // One event for each chest, those with nothing to pay included, and none for the second calls.
    EXPECT_EQ(boxEvents(), Strings(std::size(cases), "Coin"));
}

TEST_F(CratesTest, TheLevelsDealIsWhatAFootOpeningAChestPays) {
    gl::SceneObject* chestObject = nullptr;
    // The chest is made inside the tuning, because the level must hold it and its coins before its
    // start runs.
    buildRegistry([&](Level& level) {
        level.isBonusLevel = true;
        level.ChestCoins = {25};
        chestObject = &box<BonusChest>({0, 0, 5}).sceneObject();
        level.BonusChests = {chestObject};
        // This chest is the only one, so opening it is also the end of the round.
        level.TotalCrates = 1;
    });
    run(0.1);  // the deal comes one frame after the level starts
    BonusChest& chest = *chestObject->getComponent<BonusChest>();
    ASSERT_EQ(chest.coinsToAdd, 25);
    PreferenceManager::TotalCoins(0);
    PreferenceManager::CollectedKeys(3);
    // Set by hand, so that the change to false at the end has something to change.
    game_->isGameRunning = true;

    foot("Foot", "FeetJumpTrigger", {0, 0.8f, 5});
    run(0.1);
    EXPECT_TRUE(chest.isDestroyed);
    EXPECT_EQ(PreferenceManager::TotalCoins(), 25);
    // Opening used one of the three keys.
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 2);
    EXPECT_FALSE(game_->isGameRunning) << "the last chest ends the round";
}

TEST_F(CratesTest, PopsStillDueWhenTheChestGoesAreSkipped) {
    buildRegistry();
    PreferenceManager::TotalCoins(0);
    BonusChest& chest = box<BonusChest>({0, 0, 5}, [](BonusChest& b) {
        // 40 pops over 1.5 s put about 8 of them in the first 0.3 s, so most are still due when
        // the chest is removed.
        b.coinsToAdd = 40;
        b.timeToDestroy = 0.3f;
    });
    const gl::Ref<gl::SceneObject> object(chest.sceneObject());
    chest.OnCreateStepped();
    run(0.4);
    ASSERT_FALSE(object);
    // The icons that are already out stay in the scene; this is the number that must not grow.
    const int shown = icons();
    EXPECT_LT(shown, 40) << "40 pops over 1.5 s cannot all fall in the first 0.3 s";
    run(BonusChest::kCoinPopSpan);
    EXPECT_EQ(icons(), shown);
    // The bank was credited in full at the opening, so the skipped pops cost the player nothing.
    EXPECT_EQ(PreferenceManager::TotalCoins(), 40);
}

// --- keys ---------------------------------------------------------------------------------

TEST_F(CratesTest, TheJumpColliderCollectsAKeyUpToThree) {
    buildRegistry();
    // No keys become 1, two become 3, and three stay 3, though the key is still taken and the
    // image shown.
    for (const int before : {0, 2, 3}) {
        SCOPED_TRACE(testing::Message() << before << " keys before");
        PreferenceManager::CollectedKeys(before);
        hud_->keysImage->sceneObject().setActive(false);
        CollectableKey& k = key({0, 0, 8});
        const gl::Ref<gl::SceneObject> object(k.sceneObject());
        gl::LogCapture log;
        // Both boxes reach into the key's zone from the start, so the two contacts come in the
        // same step.
        gl::SceneObject& right = foot("RightFootJump", "FeetJumpTrigger", {0.2f, 0, 8});
        gl::SceneObject& left = foot("LeftFootJump", "FeetJumpTrigger", {-0.2f, 0, 8});
        run(0.1);

        EXPECT_FALSE(object);
        EXPECT_EQ(PreferenceManager::CollectedKeys(), std::min(before + 1, 3))
            << "both feet entering together still collect one key";
        EXPECT_TRUE(hud_->keysImage->sceneObject().activeSelf());
        // Either foot may be the one that is handled first.
        EXPECT_TRUE(log.contains("KeyCollected By :RightFootJump") ||
                    log.contains("KeyCollected By :LeftFootJump"));
        // Left in place, the feet would already be touching the next case's key.
        engine_.scene().destroy(right);
        engine_.scene().destroy(left);
        run(kFrame);
    }
}

TEST_F(CratesTest, OtherPartsOfAFootLeaveAKeyLying) {
    buildRegistry();
    PreferenceManager::CollectedKeys(1);
    CollectableKey& k = key({0, 0, 8});
    const gl::Ref<gl::SceneObject> object(k.sceneObject());
    // Both parts overlap the key's zone, so only their tags can be the reason that it stays.
    foot("Sole", "FeetKill", {0, 0, 8});
    foot("Top", "FeetTop", {0, 0.3f, 8});
    run(0.2);
    EXPECT_TRUE(object);
    EXPECT_EQ(PreferenceManager::CollectedKeys(), 1);
    // Still hidden, as buildRegistry left it.
    EXPECT_FALSE(hud_->keysImage->sceneObject().activeSelf());
}

}  // namespace
}  // namespace game::test
