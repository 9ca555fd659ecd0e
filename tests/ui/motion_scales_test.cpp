/*
 * Tests the motion components that scale, rotate or scroll their object. Most are built hidden
 * with their fields set, then shown, since showing is what starts their delay and tween; the
 * others start on a direct call or simply by being in the scene. Time is then stepped and the
 * transform compared with expected values, either at chosen moments or as the least and greatest
 * scale over a span. The checks also pin what happens at the end of a motion and when an object is
 * hidden halfway: whether it stays, hides, is destroyed, or leaves a tween running.
 */
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"
#include "tests/ui/motion_fixture.h"
#include "ui/motion/animate_line.h"
#include "ui/motion/rotate_me.h"
#include "ui/motion/rotate_tween.h"
#include "ui/motion/scale_repeate.h"
#include "ui/motion/scale_size_alpha.h"
#include "ui/motion/size_tween.h"
#include "ui/motion/text_scale_animation.h"
#include "ui/motion/ui_shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game::test {
namespace {

using ScaleTest = MotionTest;

// The two scales lie on either side of 1 and differ in x and y, so reading x alone is enough to
// tell them apart.
const gl::Vec3 kUp{2.0f, 2.0f, 1.0f};
const gl::Vec3 kDown{0.5f, 0.5f, 1.0f};

// Shared setup for ScaleSizeAlpha: makePop returns a hidden component that resets to kDown when
// shown and then grows its own object to kUp. Tests change further fields before calling
// setActive(true), because that call starts the work.
class PopTest : public MotionTest {
protected:
    ScaleSizeAlpha& makePop() {
        auto& pop = hiddenWith<ScaleSizeAlpha>("Pop");
        pop.isAttachedWithTarget = true;
        pop.scaleVectorUp = kUp;
        pop.scaleVectorDown = kDown;
        pop.shouldReset = true;
        return pop;
    }
};

TEST_F(PopTest, GrowsAfterItsDelayFromTheResetScale) {
    ScaleSizeAlpha& pop = makePop();
    pop.delay = 0.3f;
    pop.sceneObject().setActive(true);
    // The reset happens within the activation itself, before a frame runs, so the object is not
    // seen at its old scale.
    expectNear(scaleOf(pop), kDown);
    EXPECT_FALSE(pop.isReady);
    // Just short of the 0.3 s delay: neither the grow nor isReady may have moved yet.
    run(0.28);
    expectNear(scaleOf(pop), kDown);
    EXPECT_FALSE(pop.isReady);
    run(0.6);
    expectNear(scaleOf(pop), kUp);
    EXPECT_TRUE(pop.isReady);
    EXPECT_TRUE(pop.sceneObject().activeSelf());
}

TEST_F(PopTest, GrowsAnotherObjectsRectangleWhenNotAttached) {
    gl::SceneObject& window = element("Window", {0, 0});
    ScaleSizeAlpha& pop = makePop();
    pop.isAttachedWithTarget = false;
    // With isAttachedWithTarget off, the grow goes to this rectangle instead of the component's
    // own.
    pop.targetTransform = window.getComponent<gl::RectTransform>();
    pop.sceneObject().setActive(true);
    run(0.7);
    expectNear(window.transform().localScale(), kUp);
    expectNear(scaleOf(pop), kDown);  // the reset still applies to its own object

    gl::LogCapture log;
    pop.targetTransform.reset();
    // Hiding and showing again starts a second run, this time with no target. It must log the
    // object's name and carry on rather than dereference the empty reference.
    pop.sceneObject().setActive(false);
    pop.sceneObject().setActive(true);
    run(0.7);
    EXPECT_TRUE(log.contains("ScaleSizeAlpha on 'Pop': no targetTransform to grow"));
}

// One way for a grow to end. When existsAfter is false the object is gone, so shownAfter and
// scaleAfter are not looked at.
struct GrowEndCase {
    const char* name;
    bool shouldDisable;
    bool shoulDestroy;
    bool shouldGoScaleDown;
    bool existsAfter;
    bool shownAfter;
    gl::Vec3 scaleAfter;
};

TEST_F(PopTest, EndOfTheGrowHidesDestroysOrShrinksAway) {
    const GrowEndCase cases[] = {
        {"stays", false, false, false, true, true, kUp},
        {"hides", true, false, false, true, false, kUp},
        {"destroys", false, true, false, false, false, kUp},
        {"shrinks away after its stay", false, false, true, true, false, kDown},
    };
    for (const GrowEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleSizeAlpha& pop = makePop();
        pop.shouldDisable = c.shouldDisable;
        pop.shoulDestroy = c.shoulDestroy;
        pop.shouldGoScaleDown = c.shouldGoScaleDown;
        pop.timeToStay = 1.0f;
        gl::Ref<gl::SceneObject> object(pop.sceneObject());
        object->setActive(true);
        run(0.7);
        // The shrinking case is still full size at 0.7 s because it stays for 1 s first. By 2.3 s
        // it has shrunk to kDown and hidden itself, although shouldDisable is off.
        if (c.shouldGoScaleDown) {
            expectNear(scaleOf(pop), kUp);
            EXPECT_TRUE(object->activeSelf());
            run(1.6);
        }
        EXPECT_EQ(bool(object), c.existsAfter);
        // Once the object is destroyed, pop is a dangling reference, so the loop must leave before
        // the checks below touch it.
        if (!object) continue;
        EXPECT_EQ(object->activeSelf(), c.shownAfter);
        expectNear(scaleOf(pop), c.scaleAfter);
        engine_.scene().destroy(*object);
        frames(1);
    }
}

// Hiding the object after its first grow does not stop the breathing: its scale must still reach
// both ends while it is inactive.
TEST_F(PopTest, RepeatBreathesBetweenBothScalesEvenOnceHidden) {
    for (bool hideAfterGrow : {false, true}) {
        SCOPED_TRACE(hideAfterGrow ? "hidden after the first grow" : "shown");
        ScaleSizeAlpha& pop = makePop();
        pop.shouldRepeat = true;
        pop.shouldDisable = hideAfterGrow;
        pop.sceneObject().setActive(true);
        EXPECT_FLOAT_EQ(scaleSpan(pop, 0.7).second, kUp.x);
        EXPECT_EQ(pop.sceneObject().activeSelf(), !hideAfterGrow);
        // The window is long enough to touch both scales; the extremes are compared because the
        // exact frame of each turn is not fixed.
        const auto [least, greatest] = scaleSpan(pop, 1.2);
        EXPECT_FLOAT_EQ(least, kDown.x);
        EXPECT_FLOAT_EQ(greatest, kUp.x);
        engine_.scene().destroy(pop.sceneObject());
        frames(1);
    }
}

// A pause panel stops the game once it has popped in; its stay and shrink run on its own
// real-time clock, so it can still leave.
TEST_F(PopTest, PausePanelPausesAfterTheGrowAndStillScalesDown) {
    // Time is already stopped when the panel is shown. Showing it puts the scale back to 1 so the
    // grow can play, and the end of the grow sets it to 0 again.
    pause();
    ScaleSizeAlpha& pop = makePop();
    pop.isPausePanel = true;
    pop.playOnPause = true;
    pop.shouldGoScaleDown = true;
    pop.timeToStay = 0.5f;
    pop.sceneObject().setActive(true);
    EXPECT_EQ(timeScale(), 1.0f);
    run(0.7);
    EXPECT_EQ(timeScale(), 0.0f);
    // Covers the 0.5 s stay and the shrink, both while game time stands still.
    run(1.1);
    expectNear(scaleOf(pop), kDown);
    EXPECT_FALSE(pop.sceneObject().activeSelf());
}

struct FadeCase {
    const char* name;
    bool shouldIncrease;
    float startAlpha;  // set when the grow starts
    float step;        // alpha per physics step while changing
    float lowest;      // where it comes to rest
    float highest;
};

// The sprite begins at alpha 0.5, which neither case starts from, so the first frame with another
// value marks the start of the grow. From there every change between frames must equal one fade
// step, and the alpha must come to rest just past its threshold: between 0.9 and 0.95 fading in,
// between -0.07 and 0 fading out. The colour's red part must not change.
TEST_F(PopTest, SpriteFadesAStepPerPhysicsStepUntilItsThreshold) {
    const FadeCase cases[] = {
        {"fades in", true, 0.0f, ScaleSizeAlpha::kFadeInStep, 0.9f - 1e-4f, 0.95f + 1e-4f},
        {"fades out", false, 1.0f, -ScaleSizeAlpha::kFadeOutStep, -0.07f, 0.0f},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        gl::Image& sprite = imageAt("Glow");
        sprite.setColor({0.2f, 0.4f, 0.6f, 0.5f});
        ScaleSizeAlpha& pop = makePop();
        pop.shouldChangeAPlha = true;
        pop.shouldIncrease = c.shouldIncrease;
        pop.sprite = sprite;
        pop.sceneObject().setActive(true);
        // Until the delay is over nothing fades; the grow start sets the first alpha.
        std::vector<float> alphas;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            alphas.push_back(sprite.color().a);
        }
        EXPECT_FLOAT_EQ(alphas.front(), 0.5f);
        EXPECT_FLOAT_EQ(sprite.color().r, 0.2f);
        size_t first = 0;
        while (first < alphas.size() && alphas[first] == 0.5f) ++first;
        ASSERT_LT(first, alphas.size());
        EXPECT_FLOAT_EQ(alphas[first], c.startAlpha);
        int changingSteps = 0;
        for (size_t i = first + 1; i < alphas.size(); ++i) {
            const float change = alphas[i] - alphas[i - 1];
            // Frames without a change are skipped: not each frame need carry a physics step, and
            // the alpha holds still once it has come to rest.
            if (std::abs(change) < 1e-6f) continue;
            ++changingSteps;
            EXPECT_NEAR(change, c.step, 1e-5f) << "at frame " << i;
        }
        EXPECT_GE(sprite.color().a, c.lowest);
        EXPECT_LE(sprite.color().a, c.highest);
        // Makes sure the loop really compared a run of steps and did not skip its way to the end.
        EXPECT_GE(changingSteps, 12);
        engine_.scene().destroy(pop.sceneObject());
        frames(1);
    }
}

TEST_F(ScaleTest, ScaleRepeateGrowsAfterItsDelayAndBreathesWhileShown) {
    auto& breathe = hiddenWith<ScaleRepeate>("Badge");
    breathe.scaleVectorUp = kUp;
    breathe.scaleVectorDown = kDown;
    breathe.delay = 0.3f;
    breathe.shouldRepeat = true;
    // The test places the object at the small scale itself, so the first span can show that
    // nothing grows during the 0.3 s delay.
    breathe.transform().setLocalScale(kDown);
    breathe.sceneObject().setActive(true);
    EXPECT_FLOAT_EQ(scaleSpan(breathe, 0.3).second, kDown.x);
    EXPECT_FLOAT_EQ(scaleSpan(breathe, 0.6).second, kUp.x);
    EXPECT_FLOAT_EQ(scaleSpan(breathe, 0.6).first, kDown.x);

    // Hidden and shown again during the delay: one breathe, not two.
    breathe.sceneObject().setActive(false);
    EXPECT_FALSE(tweens_->isTweening(breathe.sceneObject()));
    breathe.sceneObject().setActive(true);
    // Stops inside the 0.3 s delay. The start pending from this showing must be dropped, or it
    // would begin a second tween beside the one from the next showing.
    run(0.1);
    breathe.sceneObject().setActive(false);
    breathe.sceneObject().setActive(true);
    run(0.5);
    // Counts the tweens of the whole engine, which works because this badge is the one thing
    // moving here.
    EXPECT_EQ(tweens_->count(), 1);
}

// With both flags set, the end of the grow starts the shrink and then hides the object, and hiding
// cancels that shrink. The scale therefore rests at kUp, unlike ScaleSizeAlpha, which goes on
// breathing while hidden.
TEST_F(ScaleTest, ScaleRepeateThatHidesDropsTheShrinkItStarted) {
    auto& grow = hiddenWith<ScaleRepeate>("Badge");
    grow.scaleVectorUp = kUp;
    grow.scaleVectorDown = kDown;
    grow.shouldRepeat = true;
    grow.shouldDisable = true;
    grow.sceneObject().setActive(true);
    run(1.0);
    EXPECT_FALSE(grow.sceneObject().activeSelf());
    expectNear(scaleOf(grow), kUp);
    EXPECT_FALSE(tweens_->isTweening(grow.sceneObject()));
}

class TextPopTest : public MotionTest {
protected:
    // SizeUp of 1 and SizeShake of 1.3 make the shake swing 0.3 to either side, so its extremes
    // are 1.3 and 0.7.
    TextScaleAnimation& makeText(bool hasHeptic) {
        auto& text = hiddenWith<TextScaleAnimation>("Great");
        text.SizeDown = gl::Vec3(0.0f);
        text.SizeUp = gl::Vec3(1.0f);
        text.SizeShake = gl::Vec3(1.3f);
        text.tweenShakeType = gl::Ease::Shake;
        text.speed = 0.3f;
        text.hasHeptic = hasHeptic;
        return text;
    }
};

TEST_F(TextPopTest, PopsShakesShrinksAndHides) {
    struct Case {
        bool hasHeptic;
        int vibration;
        size_t pulses;
    };
    // A pulse needs hasHeptic and a stored vibration setting of exactly 1; 0 and 2 both count as
    // off.
    for (const Case c : {Case{true, 1, 1}, Case{true, 0, 0}, Case{true, 2, 0}, Case{false, 1, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << "haptic " << c.hasHeptic << ", vibration " << c.vibration);
        PreferenceManager::CanVibrate(c.vibration);
        // The record keeps growing over the cases, so each one compares against the count it
        // started with.
        const size_t before = haptics_.record().size();
        TextScaleAnimation& text = makeText(c.hasHeptic);
        // An odd starting scale proves that showing the text sets it to SizeDown.
        text.transform().setLocalScale(gl::Vec3(5.0f));
        text.sceneObject().setActive(true);
        expectNear(scaleOf(text), gl::Vec3(0.0f));
        // Ends shortly before the 0.3 s grow does, so the text is below full size and the shake
        // has not begun.
        EXPECT_LT(scaleSpan(text, 0.28).second, 1.0f);
        EXPECT_EQ(haptics_.record().size(), before) << "the pulse comes with the shake";
        // The end of the grow, then two shakes out to SizeShake, through SizeUp to the other
        // side and back.
        const auto [least, greatest] = scaleSpan(text, 0.66);
        EXPECT_NEAR(greatest, 1.3f, 0.02f);
        EXPECT_NEAR(least, 0.7f, 0.02f);
        ASSERT_EQ(haptics_.record().size() - before, c.pulses);
        if (c.pulses) {
            EXPECT_EQ(haptics_.record().back().pulse, gl::HapticPulse::Heavy);
        }
        EXPECT_TRUE(text.sceneObject().activeSelf());
        run(0.4);  // the wait and the quick shrink
        expectNear(scaleOf(text), gl::Vec3(0.0f));
        EXPECT_FALSE(text.sceneObject().activeSelf());
    }
}

TEST_F(TextPopTest, HidingStopsThePopWhereItIs) {
    PreferenceManager::CanVibrate(1);
    TextScaleAnimation& text = makeText(true);
    text.sceneObject().setActive(true);
    // About halfway through the 0.3 s grow. Hiding must freeze the scale there and drop the stages
    // that would follow, including the shake with its pulse.
    run(0.16);
    text.sceneObject().setActive(false);
    const gl::Vec3 stopped = scaleOf(text);
    run(2.0);
    expectNear(scaleOf(text), stopped, 1e-6f);
    EXPECT_TRUE(haptics_.record().empty());
}

// A count of 0 still gives one grow, the same as 1, and 3 gives three in a row.
TEST_F(ScaleTest, ShakeItGrowsFromScaleDownOncePerRepeat) {
    struct Case {
        int repeateCount;
        int grows;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.repeateCount);
        auto& shake = engine_.scene().createObject("Stomp").addComponent<UIShake>();
        shake.scaleDown = kDown;
        shake.scaleUp = kUp;
        shake.timeToShate = 0.2f;
        shake.repeateCount = c.repeateCount;
        shake.ShakeIt();
        expectNear(scaleOf(shake), kDown);
        int restarts = 0;
        float last = kDown.x;
        for (int i = 0; i < 50; ++i) {
            frames(1);
            // A restart shows as a drop from near 2.0 back towards 0.5, about 1.5 in one frame,
            // whereas a grow does not fall by that much. The first grow has no drop before it,
            // hence restarts + 1 below.
            if (scaleOf(shake).x < last - 0.5f) ++restarts;
            last = scaleOf(shake).x;
        }
        EXPECT_EQ(restarts + 1, c.grows);
        expectNear(scaleOf(shake), kUp);
    }
}

TEST_F(ScaleTest, SizeTweenGrowsBackToTheScaleItWasShownWith) {
    auto& grow = hiddenWith<SizeTween>("Coin");
    grow.resetVector = gl::Vec3(0.0f);
    grow.speedMin = 0.4f;
    grow.speedMax = 0.6f;
    // The scale at the moment of showing is stored in myScale before the reset to zero, and it
    // becomes the size to grow back to.
    grow.transform().setLocalScale(gl::Vec3(3.0f));
    grow.sceneObject().setActive(true);
    expectNear(scaleOf(grow), gl::Vec3(0.0f));
    expectNear(grow.myScale, gl::Vec3(3.0f));
    // The two checks at 0.36 s and 0.66 s bracket the range from 0.4 to 0.6, so they hold for
    // whichever value in it is used.
    run(0.36);
    EXPECT_LT(scaleOf(grow).x, 3.0f);
    run(0.3);
    expectNear(scaleOf(grow), gl::Vec3(3.0f));

    // Shown again mid-grow it keeps the scale reached as its new size.
    grow.sceneObject().setActive(false);
    // Stands in for a grow cut short at half size: the next showing takes 1.5 as its goal and
    // forgets the earlier 3.
    grow.transform().setLocalScale(gl::Vec3(1.5f));
    grow.sceneObject().setActive(true);
    run(0.7);
    expectNear(scaleOf(grow), gl::Vec3(1.5f));
}

// Turns the forward axis by the local rotation and measures its angle in the x-z plane. No
// rotation gives 0 and a quarter turn about y gives (1, 0, 0), so 90. Results run from -180 to
// 180, so whole turns do not show.
float yawOf(const gl::Component& c) {
    const gl::Vec3 forward = c.transform().localRotation() * gl::Vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST_F(ScaleTest, RotateTweenTurnsWithoutEndUntilTheSettingStopsIt) {
    auto& plate = engine_.scene().createObject("Plate").addComponent<RotateTween>();
    // A speed of 2 means two seconds per turn: 0.5 s gives 90 degrees, and 2.5 s gives 450, which
    // reads as 90 again.
    plate.speed = 2.0f;
    run(0.5);
    EXPECT_NEAR(yawOf(plate), 90.0f, 3.0f);
    run(2.0);  // past a full turn it keeps going
    EXPECT_NEAR(yawOf(plate), 90.0f, 3.0f);
    plate.OnPlateMovementSetting(false);
    const float stopped = yawOf(plate);
    run(0.5);
    EXPECT_FLOAT_EQ(yawOf(plate), stopped);
    plate.OnPlateMovementSetting(true);
    run(0.5);
    // A quarter turn on from about 90 ends near 180, where the reading can flip to -180. The
    // difference is then about 90 or 270, and both pass.
    EXPECT_GT(std::abs(yawOf(plate) - stopped), 45.0f);
}

TEST_F(ScaleTest, RotateMeSpinsAboutItsOwnZ) {
    auto& spinner = engine_.scene().createObject("Loader").addComponent<RotateMe>();
    const gl::Quat tilted = gl::angleAxis(90.0f, gl::Vec3(0, 1, 0));
    spinner.transform().setLocalRotation(tilted);
    run(1.0);
    // Multiplying the 20 degree turn on the right applies it about the object's own tilted z axis;
    // the other order would spin it about the parent's.
    const gl::Quat expected = tilted * gl::angleAxis(20.0f, gl::Vec3(0, 0, 1));
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(spinner.transform().localRotation(), expected)), 1.0f, 1e-5f);
    // The timer reads -1 after one second, so it is not held at zero.
    EXPECT_NEAR(spinner.timer, -1.0f, 1e-4f);
}

// The x offset falls by 0.2 in 0.1 s: 0.3 becomes 0.1, and the next step to -0.1 wraps round to
// 0.9. The y offset is left alone, and clearing canAnimate freezes x where it is.
TEST_F(ScaleTest, AnimateLineScrollsTheDashesAndWrapsTheOffset) {
    gl::SceneObject& object = engine_.scene().createObject("Trail");
    auto& line = object.addComponent<gl::LineRenderer>();
    line.setTextureOffset({0.3f, 0.25f});
    auto& scroll = object.addComponent<AnimateLine>();
    scroll.canAnimate = true;
    run(0.1);
    EXPECT_EQ(scroll._material.get(), &line);
    EXPECT_NEAR(line.textureOffset().x, 0.1f, 1e-4f);
    run(0.1);
    EXPECT_NEAR(line.textureOffset().x, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(line.textureOffset().y, 0.25f);
    scroll.canAnimate = false;
    run(0.5);
    EXPECT_NEAR(line.textureOffset().x, 0.9f, 1e-4f);

    gl::LogCapture log;
    // Without a LineRenderer on the object the component reports that by name and does not scroll.
    engine_.scene().createObject("Bare").addComponent<AnimateLine>().canAnimate = true;
    run(0.1);
    EXPECT_TRUE(log.contains("AnimateLine on 'Bare': no LineRenderer"));
}

}  // namespace
}  // namespace game::test
