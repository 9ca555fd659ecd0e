/*
 * Plays synthetic pointer input over a click-counting switch and checks which of its four events
 * fire, and when. The fixture puts the switch on an image and binds its events to a listener that
 * logs names with real times. Input is only queued at first and takes effect when a frame runs, so
 * one click costs two frames. A parameterised test replays whole timelines of clicks, with game
 * time running or paused. The plain tests after it cover the counter, the pending report, a shared
 * pointer trigger, hiding, a NaN window and removal.
 */
#include "ui/debug_enabler.h"

#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/ui/pointer_trigger.h"
#include "ui_screen_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace game::test {
namespace {

// Where the enabler's events end up: each call is logged with the real time it came at.
struct Heard {
    std::string event;
    double at = 0.0;  // real seconds
};

// Receives the switch's events as scene content would. The calls arrive by registered type and
// operation name, so a new method here is heard only once registerListener names it too.
class ClickListener : public gl::Component {
public:
    std::vector<Heard> heard;
    void AtLeastOne() { note("atLeastOne"); }
    void Single() { note("single"); }
    void Double() { note("double"); }
    void Triple() { note("triple"); }

private:
    // Unscaled time keeps running at time scale 0, so events heard during a pause still get
    // distinct times.
    void note(const char* event) { heard.push_back({event, time().unscaledTime()}); }
};

void registerListener() {
    // gtest builds a new fixture for each test while the type registry is shared, so the static
    // initialiser makes the definition run once, however many fixtures call this.
    static const bool done = [] {
        gl::ComponentTypes::instance()
            .define<ClickListener>("DebugEnablerTestListener")
            .operation("AtLeastOne", &ClickListener::AtLeastOne)
            .operation("Single", &ClickListener::Single)
            .operation("Double", &ClickListener::Double)
            .operation("Triple", &ClickListener::Triple);
        return true;
    }();
    (void)done;
}

constexpr gl::Vec2 kAt{300, 400};

class DebugEnablerTest : public UiScreenTest {
protected:
    DebugEnablerTest() {
        // The listener's type goes into the registry first, because the bindings below refer to it
        // by name.
        registerListener();
        buildCore();
        gl::Image& image = imageAt("Switch", kAt);
        image.sceneObject().getComponent<gl::RectTransform>()->setSizeDelta({200, 200});
        switchObject = &image.sceneObject();
        enabler = &switchObject->addComponent<DebugEnabler>();
        listener = &engine_.scene().createObject("Listener").addComponent<ClickListener>();
        bind(enabler->onAtLeastOneClick, "AtLeastOne");
        bind(enabler->onSingleClick, "Single");
        bind(enabler->onDoubleClick, "Double");
        bind(enabler->onTripleClick, "Triple");
        // The enabler has to be started before any click is queued. Taking base after this frame
        // makes all series times count from a switch that is ready.
        frame();  // starts the enabler
        base = now();
    }

    // Adds a call that finds its target by object, component type name and operation name, with no
    // arguments. The type name must match the one in registerListener.
    void bind(gl::ContentEvent& event, const std::string& operation) {
        event.add({gl::Ref<gl::SceneObject>(&listener->sceneObject()),
                   "DebugEnablerTestListener",
                   operation,
                   {}});
    }
    void frame() { engine_.run(1, kFrame); }
    double now() const { return engine_.time().unscaledTime(); }
    // A click over the switch: pressed in one frame, released (and so clicked) in the next.
    void press() {
        // The move comes first, so the pointer is already over the switch when the button goes
        // down.
        engine_.input().queue({gl::InputEvent::Type::PointerMove, kAt, 0});
        engine_.input().queue({gl::InputEvent::Type::PointerDown, kAt, 0});
    }
    void release() { engine_.input().queue({gl::InputEvent::Type::PointerUp, kAt, 0}); }
    // Takes two frames, 0.04 s at the 0.02 s frame, so three calls in a row stay well inside the
    // default window of 0.25 s.
    void click() {
        press();
        frame();
        release();
        frame();
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const Heard& h : listener->heard) out.push_back(h.event);
        return out;
    }

    gl::SceneObject* switchObject = nullptr;
    DebugEnabler* enabler = nullptr;
    ClickListener* listener = nullptr;
    // Real time at which the fixture was ready; the series tests subtract it from the clock and
    // from the logged times.
    double base = 0.0;
};

// One pattern of clicks: the real times of the clicks (seconds after the first), the time scale
// while clicking, when time runs again (real seconds; negative: it is never paused) and what is
// heard, with the real time each event comes at.
struct ClickSeries {
    // Also becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters and digits.
    const char* name;
    // In ascending order and never empty: the last entry helps to set how long the run lasts.
    std::vector<double> clicks;
    float timeScale;
    // Matters for series with time scale 0. The window does not run down during the pause, so a
    // click at 0.04 with a resume at 1.0 reports its single at 1.0 + 0.25 = 1.25.
    double resumeAt;
    // A single or double is due one window after the last click, a triple at the third click
    // itself. Clicks at 0.04 and 0.24 give a double at 0.24 + 0.25 = 0.49; one more at 0.44 gives
    // a triple at 0.44.
    std::vector<Heard> expected;
};

// gtest calls this to print the parameter in its messages; without it a failing row would show up
// as raw bytes.
void PrintTo(const ClickSeries& s, std::ostream* os) {
    *os << s.name;
}

class DebugEnablerSeriesTest : public DebugEnablerTest,
                               public ::testing::WithParamInterface<ClickSeries> {};

// Runs frame by frame, queuing input just before the frame that should see it, then compares the
// listener's whole log with the expected one.
TEST_P(DebugEnablerSeriesTest, HearsTheEventsOfTheSeriesAtTheirTimes) {
    const ClickSeries& series = GetParam();
    engine_.time().setTimeScale(series.timeScale);
    // The extra 1.5 s is several windows long, so a surplus or late report would still be logged
    // and break the count below.
    const double end = std::max(series.clicks.back(), series.resumeAt) + 1.5;
    // The frame a click is released in is the one whose real time is the click's.
    auto due = [&](double at, double frameTime) { return std::abs(at - frameTime) < kFrame / 2; };
    std::vector<double> clickedAt;
    bool resumed = false;
    while (now() - base < end) {
        // Time, relative to base, of the frame about to run. For a click at 0.04 the first pass
        // has next = 0.02 and queues the press, since the click is one frame further on; the
        // second has next = 0.04 and queues the release.
        const double next = now() + kFrame - base;
        for (double c : series.clicks) {
            if (due(c, next + kFrame)) press();
            if (due(c, next)) release();
        }
        // The scale changes before the frame that reaches resumeAt, so that frame already advances
        // game time. The half frame of slack absorbs rounding in the summed frame times.
        if (series.resumeAt >= 0.0 && !resumed && next >= series.resumeAt - kFrame / 2) {
            engine_.time().setTimeScale(1.0f);
            resumed = true;
        }
        frame();
    }
    const auto& heard = listener->heard;
    // Must stop the test on a mismatch, because the loop below indexes expected by the positions
    // in heard.
    ASSERT_EQ(heard.size(), series.expected.size()) << ::testing::PrintToString(events());
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].event, series.expected[i].event) << "event " << i;
        // The window of 0.25 s is no whole number of 0.02 s frames: a report due at 0.29 can only
        // come in a frame near it, such as 0.28 or 0.30. One and a half frames, 0.03 s, allow for
        // that.
        EXPECT_NEAR(heard[i].at - base, series.expected[i].at, 1.5 * kFrame)
            << heard[i].event << " (event " << i << ")";
    }
    EXPECT_EQ(enabler->clickCount, 0) << "every series has ended";
    EXPECT_EQ(enabler->delayedClick, 0u) << "no report is left pending";
}

// The first click at 0.04 s: the first frame after the enabler started holds the press.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DebugEnablerSeriesTest,
    ::testing::Values(
        ClickSeries{"OneClick", {0.04}, 1.0f, -1.0, {{"atLeastOne", 0.04}, {"single", 0.29}}},
        ClickSeries{
            "TwoQuickClicks", {0.04, 0.24}, 1.0f, -1.0, {{"atLeastOne", 0.04}, {"double", 0.49}}},
        ClickSeries{"ThreeQuickClicks",
                    {0.04, 0.24, 0.44},
                    1.0f,
                    -1.0,
                    {{"atLeastOne", 0.04}, {"triple", 0.44}}},
        ClickSeries{
            "FourthQuickClickStartsANewSeries",
            {0.04, 0.24, 0.44, 0.64},
            1.0f,
            -1.0,
            {{"atLeastOne", 0.04}, {"triple", 0.44}, {"atLeastOne", 0.64}, {"single", 0.89}}},
        ClickSeries{"ClicksTooFarApartAreSingles",
                    {0.04, 0.34, 0.64},
                    1.0f,
                    -1.0,
                    {{"atLeastOne", 0.04},
                     {"single", 0.29},
                     {"atLeastOne", 0.34},
                     {"single", 0.59},
                     {"atLeastOne", 0.64},
                     {"single", 0.89}}},
        ClickSeries{
            "TwoQuickThenALateOne",
            {0.04, 0.24, 0.54},
            1.0f,
            -1.0,
            {{"atLeastOne", 0.04}, {"double", 0.49}, {"atLeastOne", 0.54}, {"single", 0.79}}},
        ClickSeries{"PausedSingleWaitsForTime",
                    {0.04},
                    0.0f,
                    1.0,
                    {{"atLeastOne", 0.04}, {"single", 1.25}}},
        ClickSeries{"PausedDoubleWaitsForTime",
                    {0.04, 0.24},
                    0.0f,
                    1.0,
                    {{"atLeastOne", 0.04}, {"double", 1.25}}},
        ClickSeries{"PausedClicksFarApartStillCount",
                    {0.04, 0.54},
                    0.0f,
                    1.0,
                    {{"atLeastOne", 0.04}, {"double", 1.25}}},
        ClickSeries{"PausedTripleComesAtOnce",
                    {0.04, 0.24, 0.44},
                    0.0f,
                    1.0,
                    {{"atLeastOne", 0.04}, {"triple", 0.44}}}),
    [](const ::testing::TestParamInfo<ClickSeries>& row) { return std::string(row.param.name); });

TEST_F(DebugEnablerTest, FieldsAreRegisteredInOrderWithTheirDefaults) {
    const gl::ComponentType* type = gl::ComponentTypes::instance().find("DebugEnabler");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const gl::Field& f : type->fields) names.push_back(f.name);
    // The order counts as well as the names. delayedClick is not among them: it is run-time state,
    // checked directly on the fresh object below.
    EXPECT_EQ(names,
              (std::vector<std::string>{"timeLimit", "button", "onAtLeastOneClick", "onSingleClick",
                                        "onDoubleClick", "onTripleClick", "clickCount"}));
    EXPECT_NE(type->operation("onClick"), nullptr);
    EXPECT_NE(type->operation("OnTripleClickEvent"), nullptr);
    const DebugEnabler fresh;
    EXPECT_FLOAT_EQ(fresh.timeLimit, 0.25f);
    EXPECT_EQ(fresh.button, PointerButton::Left);
    EXPECT_EQ(fresh.clickCount, 0);
    EXPECT_EQ(fresh.delayedClick, 0u);
    EXPECT_TRUE(fresh.onTripleClick.empty());
}

TEST_F(DebugEnablerTest, CountsUpBetweenClicksAndKeepsOneReportPending) {
    click();
    EXPECT_EQ(enabler->clickCount, 1);
    const gl::RoutineId first = enabler->delayedClick;
    // Zero means that no report is pending, so a non-zero id shows that the first click scheduled
    // one.
    EXPECT_NE(first, 0u);
    click();
    EXPECT_EQ(enabler->clickCount, 2);
    EXPECT_NE(enabler->delayedClick, 0u);
    EXPECT_NE(enabler->delayedClick, first) << "the window restarts at the second click";
    click();
    // The third click closes the series on the spot: the counter and the pending id are back to
    // zero without waiting for the window, and no single or double follows.
    EXPECT_EQ(enabler->clickCount, 0);
    EXPECT_EQ(enabler->delayedClick, 0u);
    EXPECT_EQ(events(), (std::vector<std::string>{"atLeastOne", "triple"}));
}

TEST_F(DebugEnablerTest, UsesTheObjectsPointerTriggerAndKeepsItsOtherEntries) {
    gl::Image& image = imageAt("Other", {700, 400});
    image.sceneObject().getComponent<gl::RectTransform>()->setSizeDelta({200, 200});
    // The trigger and its own entry exist before the enabler starts, so the enabler has to join
    // them rather than add a second trigger.
    auto& trigger = image.sceneObject().addComponent<gl::PointerTrigger>();
    int ownClicks = 0;
    trigger.onPointerClick.push_back([&ownClicks] { ++ownClicks; });
    auto& other = image.sceneObject().addComponent<DebugEnabler>();
    other.onAtLeastOneClick.add({gl::Ref<gl::SceneObject>(&listener->sceneObject()),
                                 "DebugEnablerTestListener",
                                 "AtLeastOne",
                                 {}});
    frame();
    EXPECT_EQ(image.sceneObject().getComponents<gl::PointerTrigger>().size(), 1u);
    // One entry is the lambda above, the other was added by the enabler when it started.
    ASSERT_EQ(trigger.onPointerClick.size(), 2u);
    // Queued by hand because press and release aim at kAt. The two images are 400 apart and 200
    // wide, so they cannot overlap.
    engine_.input().queue({gl::InputEvent::Type::PointerMove, {700, 400}, 0});
    engine_.input().queue({gl::InputEvent::Type::PointerDown, {700, 400}, 0});
    frame();
    engine_.input().queue({gl::InputEvent::Type::PointerUp, {700, 400}, 0});
    frame();
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(other.clickCount, 1);
    // Both switches report to the same listener, so a single entry also shows that the first
    // switch stayed silent.
    EXPECT_EQ(events(), (std::vector<std::string>{"atLeastOne"}));
    EXPECT_EQ(enabler->clickCount, 0) << "a click elsewhere is not the switch's";
    // The switch itself had none and got one.
    EXPECT_EQ(switchObject->getComponents<gl::PointerTrigger>().size(), 1u);
}

TEST_F(DebugEnablerTest, HidingTheSwitchEndsTheSeries) {
    click();
    click();
    ASSERT_EQ(enabler->clickCount, 2);
    switchObject->setActive(false);
    // Checked with no frame in between: deactivating the object clears the count and the pending
    // report at once.
    EXPECT_EQ(enabler->clickCount, 0);
    EXPECT_EQ(enabler->delayedClick, 0u);
    // Twice the window, so a report that had survived the hiding would be logged by now.
    run(0.5);
    switchObject->setActive(true);
    frame();
    click();  // a first click again, not a third
    EXPECT_EQ(events(), (std::vector<std::string>{"atLeastOne", "atLeastOne"}));
    // Longer than the 0.25 s window, so the new series ends as a single.
    run(0.3);
    EXPECT_EQ(events(), (std::vector<std::string>{"atLeastOne", "atLeastOne", "single"}));
}

TEST_F(DebugEnablerTest, AWindowThatIsNotANumberIsReportedAndEndsTheSeriesNextFrame) {
    enabler->timeLimit = std::numeric_limits<float>::quiet_NaN();
    // Captures from before the click, since the message is expected by the time the click has been
    // handled.
    gl::LogCapture log;
    click();
    EXPECT_TRUE(log.contains(
        "DebugEnabler: timeLimit NaN is not a usable window; a series ends at the next frame"))
        << ::testing::PrintToString(log.lines());
    // One more frame is enough to end the series: the single arrives without any window to wait
    // for.
    frame();
    EXPECT_EQ(events(), (std::vector<std::string>{"atLeastOne", "single"}));
    EXPECT_EQ(enabler->clickCount, 0);
}

TEST_F(DebugEnablerTest, AClickAfterTheSwitchIsGoneReachesNoOne) {
    // Removes the component alone. The object and its trigger stay, so the click still lands on
    // the trigger; enabler itself must not be used from here on.
    engine_.scene().destroy(*enabler);
    frame();
    click();
    run(0.5);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(switchObject->getComponents<gl::PointerTrigger>().size(), 1u);
}

}  // namespace
}  // namespace game::test
