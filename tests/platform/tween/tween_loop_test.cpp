// Loops, delays and leg timing, driven frame by frame.
#include "tween_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace gl::test {
namespace {

struct LoopCase {
    std::string name;
    std::function<void(const TweenHandle&)> loop;
    int legs;       // legs until completion
    bool pingPong;  // odd legs end on the target, even ones back on the start
};

class LoopCounts : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// A 0.2 s leg is 10 frames: leg k ends on frame 10 k.
TEST_P(LoopCounts, TurningPointsAndTotalDuration) {
    const LoopCase& c = GetParam();
    SceneObject& obj = make("mover");
    int completedOnFrame = -1;
    int frame = 0;
    TweenHandle h = tweens.moveLocalAxis(obj, TweenAxis::X, 1.0f, 0.2f);
    c.loop(h);
    h.onComplete([&] {
        EXPECT_EQ(completedOnFrame, -1) << "completed twice";
        completedOnFrame = frame;
    });

    std::vector<float> x{0.0f};  // x[f]: after frame f
    for (frame = 1; frame <= 10 * c.legs + 20; ++frame) {
        frames(1);
        x.push_back(obj.transform().localPosition().x);
    }

    for (int leg = 1; leg <= c.legs; ++leg) {
        const bool backLeg = c.pingPong && leg % 2 == 0;
        EXPECT_NEAR(x[size_t(10 * leg - 5)], 0.5f, 1e-4f) << "middle of leg " << leg;
        EXPECT_EQ(x[size_t(10 * leg)], backLeg ? 0.0f : 1.0f) << "end of leg " << leg;
        if (leg < c.legs) {
            // The next leg goes back (ping-pong) or restarts from the start (repeat).
            const float next = c.pingPong ? (backLeg ? 0.1f : 0.9f) : 0.1f;
            EXPECT_NEAR(x[size_t(10 * leg + 1)], next, 1e-4f) << "start of leg " << leg + 1;
        }
    }
    EXPECT_EQ(completedOnFrame, 10 * c.legs);
    EXPECT_EQ(x.back(), x[size_t(10 * c.legs)]) << "it moved after completing";
    EXPECT_FALSE(h.active());
    EXPECT_EQ(tweens.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopCounts,
    ::testing::Values(LoopCase{"Once", [](const TweenHandle&) {}, 1, false},
                      LoopCase{"PingPongOne", [](const TweenHandle& h) { h.pingPong(1); }, 2, true},
                      LoopCase{"PingPongThree", [](const TweenHandle& h) { h.pingPong(3); }, 6,
                               true},
                      LoopCase{"RepeatZero", [](const TweenHandle& h) { h.repeat(0); }, 1, false},
                      LoopCase{"RepeatOne", [](const TweenHandle& h) { h.repeat(1); }, 1, false},
                      LoopCase{"RepeatThree", [](const TweenHandle& h) { h.repeat(3); }, 3, false}),
    [](const auto& param) { return param.param.name; });

TEST_F(TweenFixture, EndlessLoopsNeverComplete) {
    SceneObject& a = make("a");
    SceneObject& b = make("b");
    bool completed = false;
    tweens.moveLocalAxis(a, TweenAxis::X, 1.0f, 0.2f).pingPong(0).onComplete([&] {
        completed = true;
    });
    tweens.moveLocalAxis(b, TweenAxis::X, 1.0f, 0.2f).repeat(-1).onComplete([&] {
        completed = true;
    });
    frames(1005);  // 100.5 legs
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.count(), 2);
    EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-3f);  // halfway through leg 101
    EXPECT_NEAR(b.transform().localPosition().x, 0.5f, 1e-3f);
}

TEST_F(TweenFixture, AFrameLongerThanALegCarriesIntoTheNextLegs) {
    SceneObject& obj = make("mover");
    int completions = 0;
    // Legs of 0.1 s: out, back, out, back; 0.4 s in all.
    tweens.moveLocalAxis(obj, TweenAxis::X, 1.0f, 0.1f).pingPong(2).onComplete([&] {
        ++completions;
    });
    engine.step(0.25);  // halfway through the third leg (out)
    EXPECT_NEAR(obj.transform().localPosition().x, 0.5f, 1e-3f);
    engine.step(0.12);  // 0.37: 70 % of the way back on the last leg
    EXPECT_NEAR(obj.transform().localPosition().x, 0.3f, 1e-3f);
    EXPECT_EQ(completions, 0);
    engine.step(0.1);
    EXPECT_EQ(obj.transform().localPosition().x, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, DelayWaitsThenReadsTheStartValue) {
    SceneObject& obj = make("mover");
    bool completed = false;
    tweens.moveLocal(obj, Vec3(10, 0, 0), 0.2f).delay(0.1f).onComplete([&] { completed = true; });
    frames(3);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(0.0f)) << "moved during its delay";
    obj.transform().setLocalPosition(Vec3(0, 4, 0));  // moved by someone else meanwhile
    frames(2);                                        // delay over, the tween starts here
    frames(5);                                        // half of the move
    EXPECT_NEAR(obj.transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(obj.transform().localPosition().y, 2.0f, 1e-3f);
    frames(4);
    EXPECT_FALSE(completed);
    frames(1);  // 0.1 + 0.2 s
    EXPECT_TRUE(completed);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenFixture, EaseShapesTheLegAndShakeEndsOnTheStart) {
    SceneObject& quad = make("quad");
    SceneObject& shake = make("shake");
    tweens.moveLocalAxis(quad, TweenAxis::X, 1.0f, 0.2f).ease(Ease::OutQuad);
    tweens.scaleLocal(shake, Vec3(2.0f), 0.4f).ease(Ease::Shake);
    frames(5);  // quad halfway, shake a quarter
    EXPECT_NEAR(quad.transform().localPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(shake.transform().localScale().x, 2.0f, 1e-5f);
    frames(10);  // shake at three quarters: as far the other way
    EXPECT_NEAR(shake.transform().localScale().x, 0.0f, 1e-5f);
    frames(5);
    EXPECT_EQ(shake.transform().localScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace gl::test
