/*
 * Tests the components that slide panels and buttons in and out of view. A panel is shown to jump
 * to its off-screen start and slide in after its delay, and SlideOut then sends it away and
 * applies the hide or destroy flags. The button instead moves on GoDown and GoUp between its
 * recorded start and a target object. Positions are compared at rest and during delays, and a few
 * tests check how sliding interacts with paused game time and with other components.
 */
#include "tests/ui/motion_fixture.h"
#include "ui/motion/panel_slide_in_anim.h"
#include "ui/motion/panel_slide_up_anim.h"
#include "ui/motion/scale_size_alpha.h"
#include "ui/motion/setting_button_tween.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using SlideTest = MotionTest;

struct SlideOutCase {
    const char* name;
    bool shouldDisable;
    bool shouldDestroy;
    bool existsAfter;
    bool shownAfter;
};

// Used by both slide-out tests, so the sideways and the upward panel must treat the flags alike;
// when both are set the panel is hidden and survives.
const SlideOutCase kSlideOutCases[] = {
    {"stays", false, false, true, true},
    {"hides", true, false, true, false},
    {"destroys", false, true, false, false},
    {"hiding wins over destroying", true, true, true, false},
};

TEST_F(SlideTest, PanelSlidesInFromTheResetPointAndOutToItsMirror) {
    for (const SlideOutCase& c : kSlideOutCases) {
        SCOPED_TRACE(c.name);
        // The x of 40 is dropped, since the slide runs from -500 through 0 to 500, while the y of
        // 70 has to be kept throughout.
        auto& slide = hiddenWith<PanelSlideInAnim>("Panel", {40, 70});
        slide.shouldDisable = c.shouldDisable;
        slide.shouldDestroy = c.shouldDestroy;
        gl::Ref<gl::SceneObject> panel(slide.sceneObject());
        panel->setActive(true);  // the first showing comes before the start step
        expectNear(localOf(slide), {-500, 70, 0});
        run(0.6);
        expectNear(localOf(slide), {0, 70, 0});
        slide.SlideOut();
        run(0.6);
        EXPECT_EQ(bool(panel), c.existsAfter);
        // A destroyed panel takes slide with it, so nothing below may run for that case.
        if (!panel) continue;
        expectNear(localOf(slide), {500, 70, 0});
        EXPECT_EQ(panel->activeSelf(), c.shownAfter);
        engine_.scene().destroy(*panel);
        frames(1);
    }
}

TEST_F(SlideTest, SlideInMovesItsTargetAndWaitsOutItsDelay) {
    gl::SceneObject& card = element("Card", {10, 20});
    auto& slide = hiddenWith<PanelSlideInAnim>("Controller");
    slide.targetTransform = card.getComponent<gl::RectTransform>();
    slide.delayToAnimate = 0.3f;
    slide.targetPointX = 200.0f;
    slide.tweenType = gl::Ease::Linear;
    slide.sceneObject().setActive(true);
    EXPECT_FLOAT_EQ(card.transform().localPosition().x, -500.0f);
    // The card has already jumped to its start point but must wait there until the 0.3 s delay is
    // over.
    run(0.3);
    EXPECT_FLOAT_EQ(card.transform().localPosition().x, -500.0f);
    run(0.6);
    expectNear(card.transform().localPosition(), {200, 20, 0});
    // The controller itself must not move when it slides another object.
    expectNear(localOf(slide), {0, 0, 0});
}

// Reinitialize picks its panels by object name: one containing "Tut_Panel" is hidden and its tween
// stopped, while the shop panel stays up and goes on sliding. Renaming a tutorial panel would
// change this.
TEST_F(SlideTest, ReinitializeHidesOnlyTutorialPanelsAndStopsTheirSlide) {
    for (const char* name : {"Tut_Panel_3", "Shop_Panel"}) {
        SCOPED_TRACE(name);
        const bool tutorial = std::string(name).find("Tut_Panel") != std::string::npos;
        auto& slide = hiddenWith<PanelSlideInAnim>(name);
        slide.sceneObject().setActive(true);
        run(0.1);
        slide.Reinitialize();
        EXPECT_EQ(slide.sceneObject().activeSelf(), !tutorial);
        EXPECT_EQ(tweens_->isTweening(slide.sceneObject()), !tutorial);
    }
}

// The outcome of showing a panel while the game is paused; a restingY of -600 means the slide
// never left its start point.
struct PausedStartCase {
    const char* name;
    bool isPausePanel;
    bool shouldPlayOnPause;
    float restingY;
    float timeScale;
};

// The start delay runs on game time: a real-time slide does not help while the game is paused,
// but a pause panel lets time run first.
TEST_F(SlideTest, StartDelayWaitsForGameTimeUnlessThePanelUnpauses) {
    const PausedStartCase cases[] = {
        {"paused", false, false, -600.0f, 0.0f},
        {"paused, real-time slide", false, true, -600.0f, 0.0f},
        {"pause panel", true, false, 300.0f, 1.0f},
    };
    for (const PausedStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case because a pause panel leaves the time scale at 1.
        pause();
        auto& slide = hiddenWith<PanelSlideUpAnim>("PausePanel", {25, 0});
        slide.delayToAnimate = 0.2f;
        slide.targetPointY = 300.0f;
        slide.isPausePanel = c.isPausePanel;
        slide.shouldPlayOnPause = c.shouldPlayOnPause;
        slide.sceneObject().setActive(true);
        run(1.0);
        expectNear(localOf(slide), {25, c.restingY, 0});
        EXPECT_EQ(timeScale(), c.timeScale);
        engine_.scene().destroy(slide.sceneObject());
        frames(1);
    }
}

TEST_F(SlideTest, PanelSlidesUpAndBackDownToWhereItCameFrom) {
    for (const SlideOutCase& c : kSlideOutCases) {
        SCOPED_TRACE(c.name);
        gl::SceneObject& elsewhere = element("Elsewhere", {5, 5});
        auto& slide = hiddenWith<PanelSlideUpAnim>("Panel", {30, 80});
        // Set to another object on purpose: the panel must swap in its own rectangle, leaving this
        // one at (5, 5).
        slide.targetTransform = elsewhere.getComponent<gl::RectTransform>();  // replaced by own
        slide.shouldDisable = c.shouldDisable;
        slide.shouldDestroy = c.shouldDestroy;
        gl::Ref<gl::SceneObject> panel(slide.sceneObject());
        panel->setActive(true);
        expectNear(localOf(slide), {30, -600, 0});
        run(0.6);
        expectNear(localOf(slide), {30, 0, 0});
        EXPECT_EQ(slide.targetTransform.get(), panel->getComponent<gl::RectTransform>());
        slide.SlideOut();
        run(0.6);
        expectNear(elsewhere.transform().localPosition(), {5, 5, 0});
        EXPECT_EQ(bool(panel), c.existsAfter);
        if (!panel) continue;
        // Sliding out returns to the start at -600, not to a mirrored point as the sideways panel
        // does.
        expectNear(localOf(slide), {30, -600, 0});
        EXPECT_EQ(panel->activeSelf(), c.shownAfter);
        engine_.scene().destroy(*panel);
        frames(1);
    }
}

TEST_F(SlideTest, SlideUpOutTakesItsPopAnimationAlong) {
    auto& slide = hiddenWith<PanelSlideUpAnim>("PausePanel");
    auto& pop = hiddenWith<ScaleSizeAlpha>("Window");
    pop.isAttachedWithTarget = true;
    pop.scaleVectorUp = gl::Vec3(1.0f);
    pop.scaleVectorDown = gl::Vec3(0.2f);
    pop.timeToStay = 0.5f;
    slide.scaleAnim = pop;
    slide.sceneObject().setActive(true);
    pop.sceneObject().setActive(true);
    run(1.0);
    expectNear(scaleOf(pop), gl::Vec3(1.0f));
    // The pop was not told to shrink by itself, so its 0.5 s stay counts from this call. It is
    // still full size at 0.4 s, and by 1.1 s it has shrunk and hidden.
    slide.SlideOut();
    run(0.4);
    expectNear(scaleOf(pop), gl::Vec3(1.0f));  // still staying
    run(0.7);
    expectNear(scaleOf(pop), gl::Vec3(0.2f));
    EXPECT_FALSE(pop.sceneObject().activeSelf());
}

TEST_F(SlideTest, SettingsButtonDropsOntoItsTargetAndGoesBackUp) {
    gl::SceneObject& slot = element("Slot", {0, -100});
    auto& button = hiddenWith<SettingButtonTween>("Sound", {0, 50});
    button.target = slot;
    button.timeToTween = 0.3f;
    button.delay = 0.2f;
    button.delayUp = 0.1f;
    button.sceneObject().setActive(true);
    frames(1);  // the start step takes the start position
    const gl::Vec3 start = button.transform().position();
    // Hidden again on purpose: GoDown has to work from an inactive button and show it once its 0.2
    // s delay is over.
    button.sceneObject().setActive(false);

    button.GoDown();
    run(0.1);
    // The slot moves during that delay, and the button must land on its new place, so the target's
    // position may not be fixed when GoDown is called.
    slot.transform().setPosition(slot.transform().position() + gl::Vec3(7, 0, 0));  // moves
    EXPECT_FALSE(button.sceneObject().activeSelf());
    run(0.5);
    EXPECT_TRUE(button.sceneObject().activeSelf());
    expectNear(button.transform().position(), slot.transform().position());

    button.GoUp();
    // Covers the 0.1 s delay and the 0.3 s move back to the recorded start, after which the button
    // hides itself.
    run(0.5);
    expectNear(button.transform().position(), start);
    EXPECT_FALSE(button.sceneObject().activeSelf());
}

}  // namespace
}  // namespace game::test
