/*
 * Drives a GamePlayScreen on a small HUD built in the test engine and checks what its texts,
 * badge, progress bar and tap marker show. The fixture wires the fields before a frame has run, so
 * a test can still change them and then call frame() to let the screen start. After that a test
 * calls one of the screen's update methods and steps time, because pulses, badge steps and the
 * progress fill finish over later frames. Checks made straight after a call cover what must happen
 * at once; those after run() cover what the animation does.
 */
#include "ui/game_play_screen.h"

#include "tests/ui/ui_screen_fixture.h"
#include "ui/progress_bar.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Keeps raw pointers to the HUD's parts beside the references the screen holds, so a test can
// clear a field on the screen and still own a way to reach the object.
class GamePlayScreenTest : public UiScreenTest {
protected:
    GamePlayScreenTest() {
        buildCore();
        hud = &engine_.scene().createObject("HUD", canvas_).addComponent<GamePlayScreen>();
        coins = &textAt("Coins");
        health = &textAt("Health");
        combo = &textAt("Combo");
        badge = &imageAt("Badge");
        hud->coinsText = coins;
        hud->healthBarText = health;
        hud->comboMultiplier = combo;
        hud->multiplierImage = badge;
        // Five sprites give indices 0 to 4; the badge tests rely on "star" being first and "chest"
        // last.
        hud->multiplierImagesList = {"star", "heart", "coin", "key", "chest"};
        uiManager_->gamePlayScreen = hud;
    }

    void frame() { engine_.step(kFrame); }
    // Returns an empty name when the badge has no sprite, so a comparison fails with a readable
    // message instead of dereferencing null.
    std::string badgeSprite() const { return badge->sprite() ? badge->sprite()->name : ""; }

    GamePlayScreen* hud = nullptr;
    gl::Text* coins = nullptr;
    gl::Text* health = nullptr;
    gl::Text* combo = nullptr;
    gl::Image* badge = nullptr;
};

TEST_F(GamePlayScreenTest, StartShowsTheCoinBankAndTheFirstBadge) {
    store_->set("CoinsCount", 54);
    // A leftover index of 3 shows that starting rewinds the badge to 0 rather than keeping the
    // value it finds.
    hud->currentMultiImageIndex = 3;
    frame();
    EXPECT_EQ(coins->text(), "54");
    EXPECT_EQ(coins->color(), gl::Color::white());  // no pulse at start
    EXPECT_EQ(hud->currentMultiImageIndex, 0);
    EXPECT_EQ(badgeSprite(), "star");
}

TEST_F(GamePlayScreenTest, CoinUpdatePulsesGreenAndEndsWhite) {
    frame();
    hud->UpdateCoinText(55, true);
    EXPECT_EQ(coins->text(), "55");
    EXPECT_EQ(coins->color(), gl::Color::green());
    engine_.run(4, kFrame);  // near the swell's peak
    EXPECT_GT(coins->transform().localScale().x, 1.1f);
    run(0.4);
    EXPECT_EQ(coins->color(), gl::Color::white());
    EXPECT_EQ(coins->transform().localScale(), gl::Vec3(1.0f));
}

TEST_F(GamePlayScreenTest, SecondCoinUpdateCancelsTheFirstPulse) {
    frame();
    hud->UpdateCoinText(55, true);
    run(0.1);
    hud->UpdateCoinText(56, true);
    // The new pulse starts again from normal size, although the first one was 0.1 s into its
    // swell.
    EXPECT_EQ(coins->transform().localScale(), gl::Vec3(1.0f));
    run(0.34);  // past the end of the first pulse: its white reset never ran
    EXPECT_EQ(coins->color(), gl::Color::green());
    run(0.1);  // 0.44 s after the second update
    EXPECT_EQ(coins->color(), gl::Color::white());
    EXPECT_EQ(coins->text(), "56");
}

// The limit works at the top end: 150 shows as 100, while -5 is shown as it is. Whole values print
// without decimals and 7.5 keeps its fraction. Without a shake the text stays white.
TEST_F(GamePlayScreenTest, HealthShowsAtMostOneHundredTintedByDirection) {
    struct Case {
        float value;
        bool shake;
        bool increase;
        const char* shown;
        gl::Color tint;
    };
    const Case cases[] = {
        {150, true, true, "100", gl::Color::green()},
        {-5, true, false, "-5", gl::Color::red()},
        {7.5f, true, false, "7.5", gl::Color::red()},
        {42, false, false, "42", gl::Color::white()},
    };
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        hud->UpdateHealthBar(c.value, c.shake, c.increase);
        EXPECT_EQ(health->text(), c.shown);
        EXPECT_EQ(health->color(), c.tint);
        EXPECT_EQ(health->transform().localScale(), gl::Vec3(1.0f));
        // Lets the pulse finish, so the next case starts from a white text at normal scale.
        run(0.5);
        EXPECT_EQ(health->color(), gl::Color::white());
    }
}

// The old text stays up while the pulse grows and is swapped between 0.28 s and 0.32 s; the red
// tint is gone by 0.44 s.
TEST_F(GamePlayScreenTest, ComboTextChangesAtThePulsePeak) {
    frame();
    combo->setText("x1");
    hud->OnComboChanged("x1.5", true);
    EXPECT_EQ(combo->text(), "x1");
    EXPECT_EQ(combo->color(), gl::Color::red());
    run(0.28);
    EXPECT_EQ(combo->text(), "x1");
    run(0.04);
    EXPECT_EQ(combo->text(), "x1.5");
    run(0.12);
    EXPECT_EQ(combo->color(), gl::Color::white());
}

// A pulse needs both a different text and the shake flag. "x2" over "x2" fails the first condition
// and "x3" without shake the second, yet "x3" must still be written, and at once.
TEST_F(GamePlayScreenTest, ComboTextWithoutChangeOrShakeIsSetWithoutPulse) {
    frame();
    combo->setText("x2");
    hud->OnComboChanged("x2", true);
    EXPECT_FALSE(tweens_->isTweening(combo->sceneObject()));
    EXPECT_EQ(combo->color(), gl::Color::white());
    hud->OnComboChanged("x3", false);
    EXPECT_EQ(combo->text(), "x3");
    EXPECT_FALSE(tweens_->isTweening(combo->sceneObject()));
}

TEST_F(GamePlayScreenTest, BadgeAdvancesAtThePeakAndStopsAtTheLastSprite) {
    frame();
    hud->OnComboChangedSprite(false);
    run(0.2);
    EXPECT_EQ(badgeSprite(), "star");
    run(0.12);
    EXPECT_EQ(hud->currentMultiImageIndex, 1);
    EXPECT_EQ(badgeSprite(), "heart");
    // Five more steps from index 1 reach 2, 3 and 4, and the last two must leave it at 4 instead
    // of running past the list.
    for (int step = 0; step < 5; ++step) {
        hud->OnComboChangedSprite(false);
        run(0.5);
    }
    EXPECT_EQ(hud->currentMultiImageIndex, 4);
    EXPECT_EQ(badgeSprite(), "chest");
}

// A reset rewinds the index at once but does not cancel a step already under way. That step adds
// one to the index it finds when it lands, so the result is 0 + 1 = 1, not the 3 it was heading
// for when it began at 2.
TEST_F(GamePlayScreenTest, ResetDuringAStepShowsFirstBadgeThenTheStepLands) {
    frame();
    hud->OnComboChangedSprite(false);
    // Two calls in the same frame both count, which is why the index is 2 afterwards.
    hud->OnComboChangedSprite(false);
    run(0.5);
    ASSERT_EQ(hud->currentMultiImageIndex, 2);
    hud->OnComboChangedSprite(false);
    run(0.1);
    hud->OnComboChangedSprite(true);
    EXPECT_EQ(hud->currentMultiImageIndex, 0);
    EXPECT_EQ(badgeSprite(), "star");
    run(0.3);
    EXPECT_EQ(hud->currentMultiImageIndex, 1);
    EXPECT_EQ(badgeSprite(), "heart");
}

TEST_F(GamePlayScreenTest, EmptyBadgeListLeavesTheBadgeAlone) {
    // Cleared before the first frame, because starting the screen also picks a badge from this
    // list.
    hud->multiplierImagesList.clear();
    badge->setSprite(ui_->sprites().get("bolt"));
    frame();
    hud->OnComboChangedSprite(false);
    run(0.5);
    EXPECT_EQ(hud->currentMultiImageIndex, 0);
    EXPECT_EQ(badgeSprite(), "bolt");
}

TEST_F(GamePlayScreenTest, ProgressTipJumpsWhileTheFillCatchesUp) {
    gl::SceneObject& barObject = element("Bar", {540, 1800});
    gl::Image& filler = imageAt("Filler");
    filler.setType(gl::ImageType::Filled);
    filler.setFillAmount(0.0f);
    ProgressBar& bar = barObject.addComponent<ProgressBar>();
    bar.progressBarFiller = filler;
    bar.speed = 0.2f;
    gl::RectTransform& tip = *element("Tip", {30, 40}).getComponent<gl::RectTransform>();
    tip.setAnchors({0.1f, 0.25f}, {0.1f, 0.75f});
    hud->levelProgressBar = bar;
    hud->tipMarket = tip;
    frame();

    // The tip's two x anchors jump to 0.5 while its y anchors stay at 0.25 and 0.75. The fill
    // starts from 0 and covers 0.1 in the first frame, which is 0.2 of the 0.5 gap, then closes in
    // on 0.5 until canFill drops.
    hud->UpdateLevelProgressBar(0.5f);
    EXPECT_EQ(tip.anchorMin(), gl::Vec2(0.5f, 0.25f));
    EXPECT_EQ(tip.anchorMax(), gl::Vec2(0.5f, 0.75f));
    EXPECT_EQ(tip.anchoredPosition(), gl::Vec2(0.0f));
    frame();
    EXPECT_NEAR(filler.fillAmount(), 0.1f, 1e-6);
    engine_.run(30, kFrame);
    EXPECT_NEAR(filler.fillAmount(), 0.5f, 0.005f);
    EXPECT_FALSE(bar.canFill);
}

TEST_F(GamePlayScreenTest, KeyIconShowsOnPickup) {
    gl::Image& keyIcon = imageAt("Key");
    keyIcon.sceneObject().setActive(false);
    hud->keysImage = keyIcon;
    // No frame has run yet, so the icon must be shown by this call itself and not by the screen's
    // start.
    hud->UpdateKeys();
    EXPECT_TRUE(keyIcon.sceneObject().activeSelf());
}

TEST_F(GamePlayScreenTest, TapMarkerGoesToThePointerPlusOffsetAndHides) {
    gl::SceneObject& marker = element("TapPointer", {0, 0});
    marker.setActive(false);
    hud->tapPointer = marker.getComponent<gl::RectTransform>();
    hud->pointerOffset = {20, -30, 10};
    // The queued move is taken in by the next frame. The marker then lands at 400 + 20 = 420 and
    // 700 - 30 = 670; the offset's z of 10 does not shift it on screen.
    engine_.input().queue({gl::InputEvent::Type::PointerMove, {400, 700}, 0});
    frame();
    hud->SetTapPointerPosition();
    EXPECT_TRUE(marker.activeSelf());
    const gl::Vec2 at = hud->tapPointer->screenPosition();
    EXPECT_NEAR(at.x, 420, 0.01);
    EXPECT_NEAR(at.y, 670, 0.01);
    hud->DisableTapPointer();
    EXPECT_FALSE(marker.activeSelf());
}

TEST_F(GamePlayScreenTest, StompReportsTheEventAndSurvivesAMissingLegRig) {
    frame();
    // Capturing begins after the first frame, so the messages checked below come from OnStomp and
    // not from the screen's start.
    gl::LogCapture log;
    hud->OnStomp();
    ASSERT_EQ(loggedEvents().size(), 1u);
    EXPECT_EQ(loggedEvents()[0].first, "Stomp Pressed");
    EXPECT_TRUE(log.contains("inputController"));
    EXPECT_TRUE(log.contains("CamZoomEffect"));
}

TEST_F(GamePlayScreenTest, MissingTextsAreReportedNotDereferenced) {
    // Cleared before the first frame, so the start, which writes the coin text, has to cope with
    // the gap as well as the two update calls.
    hud->coinsText.reset();
    hud->healthBarText.reset();
    gl::LogCapture log;
    frame();
    hud->UpdateCoinText(3, true);
    hud->UpdateHealthBar(3, true, true);
    EXPECT_TRUE(log.contains("coinsText is not set"));
    EXPECT_TRUE(log.contains("healthBarText is not set"));
}

}  // namespace
}  // namespace game::test
