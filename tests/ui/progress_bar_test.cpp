/*
 * Checks how a progress bar moves its filler image towards a target, ticks the haptics, reacts to
 * a level reset and shakes. makeBar builds the bar and points the shared filler and flash pointers
 * at its images, so a test calls it before reading them. A test then sets a target, steps the
 * engine frame by frame and reads the fill back, since setting a target moves nothing by itself.
 * Tests that build several bars in a loop destroy each one and step a frame before building the
 * next.
 */
#include "ui/progress_bar.h"

#include "tests/ui/ui_screen_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

class ProgressBarTest : public UiScreenTest {
protected:
    ProgressBar& makeBar(float speed, float startingProgress = 0.0f) {
        gl::SceneObject& object = element("ProgressBar", {540, 1800});
        filler = &imageAt("Filler");
        filler->setType(gl::ImageType::Filled);
        flashImage = &imageAt("Flash");
        flashText = &textAt("FlashText");
        // A width scale other than one lets the scale and shake tests tell the bar's own scale
        // from a default of one.
        object.transform().setLocalScale({2, 1, 1});
        ProgressBar& bar = object.addComponent<ProgressBar>();
        bar.speed = speed;
        bar.startingProgress = startingProgress;
        bar.progressBarFiller = filler;
        bar.ImageToFlash = flashImage;
        bar.TextToFlash = flashText;
        // Fields are set after creation, as the content loader does; show it again so the
        // enable step reads them.
        object.setActive(false);
        object.setActive(true);
        return bar;
    }
    void frame() { engine_.step(kFrame); }

    gl::Image* filler = nullptr;
    gl::Image* flashImage = nullptr;
    gl::Text* flashText = nullptr;
};

TEST_F(ProgressBarTest, EnableShowsStartingFillAndTakesScale) {
    ProgressBar& bar = makeBar(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.25f);
    EXPECT_FALSE(bar.canFill);
    EXPECT_EQ(bar.currentScale, gl::Vec3(2, 1, 1));
}

TEST_F(ProgressBarTest, CoversItsShareOfTheRemainingDistanceEachFrame) {
    struct Case {
        float speed, target;
        std::vector<float> fillAfterEachFrame;
        bool stillFilling;
    };
    const Case cases[] = {
        {1.0f, 0.6f, {0.6f}, false},  // speed one reaches the target and stops in one frame
        {0.5f, 1.0f, {0.5f, 0.75f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        ProgressBar& bar = makeBar(c.speed);
        bar.SetProgressBar(c.target);
        EXPECT_FLOAT_EQ(filler->fillAmount(), 0.0f);  // nothing moves until the frame update
        for (float fill : c.fillAfterEachFrame) {
            frame();
            EXPECT_FLOAT_EQ(filler->fillAmount(), fill);
        }
        EXPECT_EQ(bar.canFill, c.stillFilling);
        EXPECT_FLOAT_EQ(bar.GetCurrentProgress(), c.target);
        engine_.scene().destroy(bar.sceneObject());
        frame();
    }
}

TEST_F(ProgressBarTest, StopsWhenRoundedFillMatchesTargetShortOfIt) {
    // 0.125 rounds to 12 (a half goes to the even neighbour), so the bar stops at the first
    // frame whose fill rounds to 12 too, and is not snapped onto the target.
    ProgressBar& bar = makeBar(0.5f, 0.1f);
    // Half of the 0.025 between 0.1 and 0.125 gives 0.1125, and half of the 0.0125 then left gives
    // 0.11875.
    bar.SetProgressBar(0.125f);
    frame();
    EXPECT_NEAR(filler->fillAmount(), 0.1125f, 1e-6);  // 11.25 rounds to 11: still moving
    EXPECT_TRUE(bar.canFill);
    frame();
    EXPECT_NEAR(filler->fillAmount(), 0.11875f, 1e-6);  // 11.875 rounds to 12: stop
    EXPECT_FALSE(bar.canFill);
    // One more frame shows that the bar really rests 0.00625 short of its target.
    frame();
    EXPECT_NEAR(filler->fillAmount(), 0.11875f, 1e-6);
}

TEST_F(ProgressBarTest, HapticTickEachMovingFrameOnlyWhenVibrationIsExactlyOne) {
    struct Case {
        bool storeVibration;
        int stored;
        bool hasHaptic;
        size_t ticks;
    };
    const Case cases[] = {
        {false, 0, true, 3},  // absent reads as on
        {true, 1, true, 3},  {true, 0, true, 0}, {true, 2, true, 0}, {true, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " haptic " << c.hasHaptic);
        // The store is shared by the cases, so the absent case has to remove the key an earlier
        // case may have left.
        if (c.storeVibration)
            store_->set("VibrationState", c.stored);
        else
            store_->remove("VibrationState");
        // The haptics record keeps growing from case to case, so each case counts from the size it
        // finds.
        const size_t before = haptics_.record().size();
        ProgressBar& bar = makeBar(0.0f);  // speed 0: never arrives, ticks every frame
        bar.hasHaptic = c.hasHaptic;
        bar.SetProgressBar(0.5f);
        engine_.run(3, kFrame);
        EXPECT_EQ(haptics_.record().size() - before, c.ticks);
        EXPECT_TRUE(bar.canFill);
        // The ticks follow canFill rather than a visible change: at speed 0 the fill stays at 0
        // and the haptics still fire.
        EXPECT_FLOAT_EQ(filler->fillAmount(), 0.0f);
        // A bar that never arrives would go on ticking if it were left alive, and would add to the
        // next case's count.
        engine_.scene().destroy(bar.sceneObject());
        frame();
    }
}

TEST_F(ProgressBarTest, VibrationOffStillMovesTheFill) {
    store_->set("VibrationState", 0);
    ProgressBar& bar = makeBar(0.5f);
    bar.hasHaptic = true;
    bar.SetProgressBar(1.0f);
    frame();
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.5f);
    EXPECT_TRUE(haptics_.record().empty());
}

TEST_F(ProgressBarTest, LevelResetStopsTheFillAndLaterTargetsStartFromStartingFill) {
    ProgressBar& bar = makeBar(0.5f, 0.2f);
    bar.SetProgressBar(1.0f);
    frame();
    ASSERT_GT(filler->fillAmount(), 0.2f);
    UiManager::OnLevelReset.raise();
    EXPECT_FALSE(bar.canFill);
    // The bar's own fillAmount is the target and drops to 0, while the image goes back to the
    // starting fill.
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.2f);
    // With canFill cleared, this frame must not draw the image from 0.2 down towards the zero
    // target.
    frame();
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.2f);
    bar.SetProgressBar(0.6f);
    frame();
    // 0.2 plus half of the 0.4 left is 0.4. Had the fill stayed at the 0.6 reached before the
    // reset, there would be no distance left to cover.
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.4f);
}

TEST_F(ProgressBarTest, HiddenBarDoesNotHearLevelReset) {
    ProgressBar& bar = makeBar(1.0f, 0.1f);
    bar.SetProgressBar(0.9f);
    frame();
    bar.sceneObject().setActive(false);
    UiManager::OnLevelReset.raise();
    // A reset that was heard would have put the image back to 0.1 and the target to 0.
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.9f);
}

TEST_F(ProgressBarTest, TargetThatIsNotANumberIsRefused) {
    ProgressBar& bar = makeBar(1.0f);
    bar.SetProgressBar(0.3f);
    gl::LogCapture log;
    bar.SetProgressBar(std::nanf(""));
    EXPECT_TRUE(log.contains("not a number"));
    // The refusal comes before the target is replaced, so the earlier 0.3 survives and the next
    // frame still reaches it.
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.3f);
    frame();
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.3f);
    EXPECT_FALSE(bar.canFill);
}

TEST_F(ProgressBarTest, ShakeSwellsThreeTimesAndBlinksThenRestores) {
    ProgressBar& bar = makeBar(0.5f);
    bar.ShakeOnDecrease();
    engine_.run(4, kFrame);  // 0.08 s into the first 0.15 s swell (linear)
    EXPECT_GT(bar.transform().localScale().x, 2.0f);
    EXPECT_GT(flashImage->color().r, 0.0f);  // blinking towards red
    EXPECT_LT(flashText->color().g, 1.0f);
    run(1.0);
    EXPECT_EQ(bar.transform().localScale(), gl::Vec3(2, 1, 1));
    EXPECT_EQ(flashImage->color(), (gl::Color{0, 0, 0, 0}));
    EXPECT_EQ(flashText->color(), gl::Color::white());
    EXPECT_FALSE(tweens_->isTweening(bar.sceneObject()));
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.0f);  // the shake leaves the fill alone
}

TEST_F(ProgressBarTest, SecondShakeRestartsFromTheBarsScaleAndRunsItsFullLength) {
    ProgressBar& bar = makeBar(0.5f);
    bar.ShakeOnDecrease();
    run(0.2);
    bar.ShakeOnDecrease();
    // The restart puts the scale back at once. Taking the scale found in mid-shake as the new base
    // could leave the bar at the wrong size for good.
    EXPECT_EQ(bar.transform().localScale(), gl::Vec3(2, 1, 1));
    run(0.8);  // the first shake would have ended by now; the second is still swelling
    EXPECT_TRUE(tweens_->isTweening(bar.sceneObject()));
    // Now 1.0 s into the second shake, which was still running at 0.8 s.
    run(0.2);
    EXPECT_FALSE(tweens_->isTweening(bar.sceneObject()));
    EXPECT_EQ(bar.transform().localScale(), gl::Vec3(2, 1, 1));
    EXPECT_EQ(flashImage->color(), (gl::Color{0, 0, 0, 0}));
    EXPECT_EQ(flashText->color(), gl::Color::white());
}

}  // namespace
}  // namespace game::test
