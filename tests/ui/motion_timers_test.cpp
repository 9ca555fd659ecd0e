/*
 * Checks timed and toggling scene components by stepping simulated time and looking at what
 * becomes of their objects. A timer test puts the component on a hidden object, writes its fields
 * and only then activates the object, so the component first runs with its settings in place. Time
 * then advances through run and frames, mostly to a point just before the deadline and then just
 * past it. Objects that may be destroyed are watched through a gl::Ref, which tests false once its
 * object is gone; the plain timer reference must not be used after that.
 */
#include "platform/core/component_types.h"
#include "tests/ui/motion_fixture.h"
#include "ui/motion/destroy.h"
#include "ui/motion/destroy_after_seconds.h"
#include "ui/motion/destroy_in.h"
#include "ui/motion/image_fade.h"
#include "ui/motion/toggle_game_object.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::test {
namespace {

using TimerTest = MotionTest;

// The first two flags are copied into the timer, the last two are what must hold after 0.6 s.
// shownAfter is compared only if the object survived, so it has no effect for a destroyed one.
struct CountdownCase {
    const char* name;
    bool disableOnly;
    bool forceActivation;
    bool existsAfter;
    bool shownAfter;
};

TEST_F(TimerTest, DestroyAfterSecondsEndsItsObjectTheWayItIsSetUp) {
    const CountdownCase cases[] = {
        {"destroys when shown", false, false, false, false},
        {"only hides when shown", true, false, true, false},
        {"waits for Trigger", false, true, true, true},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& timer = hiddenWith<DestroyAfterSeconds>("Copy");
        timer.delay = 0.5f;
        timer.disableOnly = c.disableOnly;
        timer.forceActivation = c.forceActivation;
        gl::Ref<gl::SceneObject> copy(timer.sceneObject());
        copy->setActive(true);
        // 0.4 s falls short of the 0.5 s delay; the later 0.2 s brings the total to 0.6 s, past
        // it.
        run(0.4);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->activeSelf());
        run(0.2);
        EXPECT_EQ(bool(copy), c.existsAfter);
        if (!copy) continue;
        EXPECT_EQ(copy->activeSelf(), c.shownAfter);
        // A survivor is removed before the next case creates another object with the same name.
        engine_.scene().destroy(*copy);
        frames(1);
    }
}

// The second Trigger comes at 0.2 s with a delay of 5 s, yet the object must be gone at 0.6 s. A
// restarted countdown would have kept it until 5.2 s.
TEST_F(TimerTest, ATriggerAfterTheDestroyWasHandedOverDoesNotExtendTheLife) {
    auto& timer = hiddenWith<DestroyAfterSeconds>("Copy");
    timer.delay = 0.5f;
    gl::Ref<gl::SceneObject> copy(timer.sceneObject());
    copy->setActive(true);
    run(0.2);
    timer.delay = 5.0f;
    timer.Trigger();
    run(0.4);
    EXPECT_FALSE(copy);
}

// The first countdown would end at 0.5 s, but the Trigger at 0.3 s moves the end to 0.8 s. The
// object must therefore still show at 0.7 s and be hidden at 0.9 s.
TEST_F(TimerTest, HidingTimerRestartsItsCountdownOnEachTrigger) {
    auto& timer = hiddenWith<DestroyAfterSeconds>("Hint");
    timer.delay = 0.5f;
    timer.disableOnly = true;
    timer.sceneObject().setActive(true);
    run(0.3);
    timer.Trigger();
    run(0.4);
    EXPECT_TRUE(timer.sceneObject().activeSelf()) << "the first countdown was not cancelled";
    run(0.2);
    EXPECT_FALSE(timer.sceneObject().activeSelf());
}

// The audio manager knows the timer only by its registered name: it writes `delay` and calls
// `Trigger` on each one-shot copy made with forceActivation.
TEST_F(TimerTest, OneShotCopyLivesAsLongAsTheDelayWrittenByName) {
    const gl::ComponentType* type = gl::ComponentTypes::instance().find("DestroyAfterSeconds");
    ASSERT_NE(type, nullptr);
    const gl::Field* delay = type->field("delay");
    const gl::Operation* trigger = type->operation("Trigger");
    ASSERT_TRUE(delay && trigger);
    // The delay is written below through a static_cast to float*, which is valid only for a field
    // of this kind.
    ASSERT_EQ(delay->type.kind, gl::FieldKind::Float);

    auto& timer = hiddenWith<DestroyAfterSeconds>("OneShot");
    timer.delay = 0.1f;  // the template's own value, never used
    timer.forceActivation = true;
    gl::Ref<gl::SceneObject> copy(timer.sceneObject());
    copy->setActive(true);
    *static_cast<float*>(delay->locate(timer)) = 1.0f;
    (*trigger)(timer, {});
    // Counted from the Trigger, 0.9 s is inside the 1 s written by name and 1.1 s is past it.
    run(0.9);
    EXPECT_TRUE(copy);
    run(0.2);
    EXPECT_FALSE(copy);
}

// Comparisons with NaN are false, so a plain "elapsed >= delay" would never come true. One frame
// must be enough to end the object.
TEST_F(TimerTest, NotANumberDelayIsLoggedAndEndsAtOnce) {
    gl::LogCapture log;
    auto& timer = hiddenWith<DestroyAfterSeconds>("Copy");
    timer.delay = std::numeric_limits<float>::quiet_NaN();
    gl::Ref<gl::SceneObject> copy(timer.sceneObject());
    copy->setActive(true);
    frames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(log.contains("DestroyAfterSeconds on 'Copy': delay"));
}

TEST_F(TimerTest, DestroyInAndDestroyEndTheirObjectAfterTheirTime) {
    for (bool timedByScene : {false, true}) {
        SCOPED_TRACE(timedByScene ? "Destroy" : "DestroyIn");
        gl::SceneObject& object = hiddenElement("Decoration");
        if (timedByScene)
            object.addComponent<Destroy>().timeToDestroy = 0.5f;
        else
            object.addComponent<DestroyIn>().timeToDestroy = 0.5f;
        gl::Ref<gl::SceneObject> ref(object);
        object.setActive(true);
        frames(1);
        // The countdown has to survive this call, so it cannot depend on a tween that is cancelled
        // along with the object's others.
        tweens_->cancel(object);  // another component stopping this object's tweens
        run(0.4);
        EXPECT_TRUE(ref);
        run(0.2);
        EXPECT_FALSE(ref);
    }
}

TEST_F(TimerTest, ToggleTwiceReturnsTheTargetToItsFirstState) {
    auto& toggle = engine_.scene().createObject("Button").addComponent<ToggleGameObject>();
    for (bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown first" : "hidden first");
        gl::SceneObject& panel = engine_.scene().createObject("Panel");
        panel.setActive(shownFirst);
        toggle.targetObject = panel;
        toggle.OnToogle();
        EXPECT_EQ(panel.activeSelf(), !shownFirst);
        toggle.OnToogle();
        EXPECT_EQ(panel.activeSelf(), shownFirst);
    }
    // A hidden parent does not count: the target's own flag decides.
    gl::SceneObject& parent = engine_.scene().createObject("Parent");
    // The child's own flag stays true under the hidden parent, so the toggle must turn it off.
    // Deciding by visibility in the hierarchy would switch it on instead.
    gl::SceneObject& child = engine_.scene().createObject("Child", &parent);
    parent.setActive(false);
    toggle.targetObject = child;
    toggle.OnToogle();
    EXPECT_FALSE(child.activeSelf());

    gl::LogCapture log;
    toggle.targetObject.reset();
    toggle.OnToogle();
    EXPECT_TRUE(log.contains("no targetObject"));
}

// Two clocks are at work: the alpha falls from 1 to 0 over one real second, while hiding the image
// waits for game time. At time scale 0 the image therefore ends fully transparent but still
// active.
TEST_F(TimerTest, ImageFadeFadesInRealTimeAndHidesAfterGameTime) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        engine_.time().setTimeScale(paused ? 0.0f : 1.0f);
        gl::Image& image = imageAt("Flash");
        auto& fade = hiddenWith<Image_Fade>("Fader");
        fade.imgToFade = image;
        fade.duration = 1.0f;
        fade.sceneObject().setActive(true);
        run(0.5);
        EXPECT_NEAR(image.fadeAlpha(), 0.5f, 0.05f);
        EXPECT_TRUE(image.sceneObject().activeSelf());
        run(0.6);
        EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.0f);
        EXPECT_EQ(image.sceneObject().activeSelf(), paused);
    }
}

}  // namespace
}  // namespace game::test
