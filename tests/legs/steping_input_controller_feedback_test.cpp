/*
 * Checks what the legs do to the world and to their own materials: stomp kills and crate breaking,
 * the next-leg highlight, and the damage and health flashes. Stomp tests go through LegEffects,
 * whose Stomp() stands for the animation's impact and reaches the controller when
 * CanSendStompMessage is set. Colour tests call the controller directly and read "_Next" and
 * "_Flash" from the two leg materials. Both build on LegsScene, which supplies the legs, the level
 * state and the helpers that tap and advance time.
 */
#include "legs_scene.h"

#include "legs/leg_effects.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "services/local_sound_player.h"
#include "world/collectable_crate.h"
#include "world/human_script.h"

namespace game::testing {
namespace {

class StompTest : public LegsScene {
protected:
    StompTest() {
        legs->stompRange = 3;
        leftLeg->transform().setPosition({-2, 0, 10});
        rightLeg->transform().setPosition({2, 0, 10});  // midpoint (0, 0, 10)
        gl::SceneObject& relay = engine.scene().createObject("Relay");
        effects = &relay.addComponent<LegEffects>();
        effects->steppingController = legs;
        effects->CanSendStompMessage = true;
    }
    // The collider has a radius of 0.5, so a body reaches half a unit closer to the stomp than its
    // position does.
    HumanScript& humanAt(gl::Vec3 at) {
        gl::SceneObject& o = engine.scene().createObject("Human");
        o.transform().setPosition(at);
        o.addComponent<gl::SphereCollider>().setRadius(0.5f);
        return o.addComponent<HumanScript>();
    }
    LegEffects* effects = nullptr;
};

// With range 3 around (0, 0, 10), the near human is about 1.4 away. The two survivors stand 6 and
// 5 away, which stays outside even after taking off their 0.5 radius.
TEST_F(StompTest, ImpactKillsWithinRangeOfTheMidpointAndInTheColumnAbove) {
    HumanScript& near = humanAt({1, 0, 11});
    HumanScript& high = humanAt({0, 60, 10});  // far above, inside the column
    HumanScript& aside = humanAt({6, 0, 10});
    HumanScript& beyondLeg = humanAt({0, 0, 15});
    frames(1);
    legs->OnStomp();
    EXPECT_FALSE(near.isDead) << "the kills wait for the animation's impact";
    effects->Stomp();
    EXPECT_TRUE(near.isDead);
    EXPECT_TRUE(high.isDead);
    EXPECT_FALSE(aside.isDead);
    EXPECT_FALSE(beyondLeg.isDead);
}

TEST_F(StompTest, ImpactBreaksCratesAndOnlyRelayedImpactsCount) {
    gl::SceneObject& crateObject = engine.scene().createObject("Crate");
    crateObject.transform().setPosition({0, 0, 9});
    crateObject.addComponent<gl::BoxCollider>();
    gl::SceneObject& broken = engine.scene().createObject("Broken", &crateObject);
    // Starts hidden, so finding it active later proves that the crate broke.
    broken.setActive(false);
    gl::SceneObject& effect = engine.scene().createObject("Effect", &crateObject);
    effect.setActive(false);
    auto& sounds = crateObject.addComponent<LocalSoundPlayer>();
    sounds.clips = {"Break0", "Break1", "Coin"};
    auto& crate = crateObject.addComponent<CollectableCrate>();
    crate.destroyedCrate = broken;
    crate.Particles = effect;
    crate.soundPlayer = sounds;
    frames(1);

    // The refused stomp has to come first: once the crate is broken, a stomp that does nothing
    // could not be told from one that was let through.
    effects->CanSendStompMessage = false;
    effects->Stomp();
    EXPECT_FALSE(broken.activeSelf()) << "a LegEffects that may not report does nothing";
    effects->CanSendStompMessage = true;
    effects->Stomp();
    EXPECT_TRUE(broken.activeSelf());
}

// The human dies from the stomp, yet the kill flag stays false. The following step therefore
// counts as one without a kill and drops the multiplier from 2 to 1.
TEST_F(StompTest, StompKillDoesNotFeedTheCombo) {
    humanAt({1, 0, 10});
    frames(1);
    level->currentMulti = 2.0f;
    effects->Stomp();
    EXPECT_FALSE(game->hasKilledHuman);
    tapAt({-2, 0, 14});
    finishStep();
    EXPECT_FLOAT_EQ(level->currentMulti, 1.0f);
}

TEST_F(StompTest, NonPositiveRangeHitsNothingAndSaysSo) {
    // Stands exactly on the midpoint, so a positive range would reach it.
    HumanScript& near = humanAt({0, 0, 10});
    frames(1);
    gl::LogCapture log;
    legs->stompRange = 0;
    effects->Stomp();
    EXPECT_FALSE(near.isDead);
    EXPECT_TRUE(log.contains("stompRange"));
}

using LegColorsTest = LegsScene;

// Falls back to clear when no flash was ever set, which keeps that case apart from the black left
// by a flash that has ended.
gl::Color flashOf(const gl::MaterialPtr& m) {
    return m->getColor("_Flash", gl::Color::clear());
}

TEST_F(LegColorsTest, HighlightShowsTheLegThatStepsNext) {
    EXPECT_FLOAT_EQ(leftMaterial->getFloat("_Next", -1), 1.0f) << "set at start: left first";
    EXPECT_FLOAT_EQ(rightMaterial->getFloat("_Next", -1), 0.0f);
    tapAt({-2, 0, 6});
    finishStep();
    EXPECT_FLOAT_EQ(leftMaterial->getFloat("_Next", -1), 0.0f);
    EXPECT_FLOAT_EQ(rightMaterial->getFloat("_Next", -1), 1.0f);
}

// The second hit at 0.3 s moves the end from 0.5 s to 0.8 s. The check at 0.7 s fails if the first
// hit's timer still clears the flash, and the one at 0.9 s fails if nothing does.
TEST_F(LegColorsTest, DamageFlashLastsFromTheLatestHitOnThatLegOnly) {
    legs->flashDurationDamage = 0.5f;
    legs->OnDamageTaken(false);
    EXPECT_EQ(flashOf(leftMaterial), gl::Color::red());
    seconds(0.3);
    legs->OnDamageTaken(false);
    seconds(0.4);  // 0.7 s: 0.4 s after the second hit
    EXPECT_EQ(flashOf(leftMaterial), gl::Color::red());
    EXPECT_NE(flashOf(rightMaterial), gl::Color::red());
    seconds(0.2);  // 0.9 s
    EXPECT_EQ(flashOf(leftMaterial), gl::Color::black());
}

TEST_F(LegColorsTest, HealthFlashesBothAndTheNextLegClearsAtLanding) {
    // Long enough to outlast the step, so a flash that is gone after the landing was cleared by
    // the landing and not by its timer.
    legs->flashDurationHealth = 5;
    legs->OnHealthCollected();
    EXPECT_EQ(flashOf(leftMaterial), gl::Color::green());
    EXPECT_EQ(flashOf(rightMaterial), gl::Color::green());
    tapAt({-2, 0, 6});
    finishStep();
    EXPECT_EQ(flashOf(rightMaterial), gl::Color::black()) << "the right leg steps next";
    EXPECT_EQ(flashOf(leftMaterial), gl::Color::green()) << "its timer still runs";
}

TEST_F(LegColorsTest, FlashAfterTheLegsWereHiddenStillClears) {
    legs->flashDurationDamage = 0.2f;
    legs->OnDamageTaken(true);
    legs->sceneObject().setActive(false);  // ends the running reset routine
    legs->sceneObject().setActive(true);
    // Needs a new reset routine. If the controller still took the ended one for running, the right
    // leg would stay red.
    legs->OnDamageTaken(true);
    seconds(0.4);
    EXPECT_EQ(flashOf(rightMaterial), gl::Color::black());
}

}  // namespace
}  // namespace game::testing
