#pragma once
// The interface test engine for the motion components: objects are built hidden so the fields
// can be set before the showing that starts their work, as content does. Timers schedule their
// operations by name, which the shared engine has registered.
#include "tests/ui/ui_screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace game::test {

class MotionTest : public UiScreenTest {
protected:
    // A hidden interface element at local (x, y), so that local x/y is its anchored position.
    gl::SceneObject& hiddenElement(const std::string& name, gl::Vec2 at = {0, 0}) {
        gl::SceneObject& o = element(name, at);
        o.setActive(false);
        return o;
    }
    template <class T>
    T& hiddenWith(const std::string& name, gl::Vec2 at = {0, 0}) {
        return hiddenElement(name, at).addComponent<T>();
    }
    static gl::Vec3 scaleOf(const gl::Component& c) { return c.transform().localScale(); }
    static gl::Vec3 localOf(const gl::Component& c) { return c.transform().localPosition(); }

    void frames(int n) { engine_.run(n, kFrame); }
    // The least and the greatest x scale of `c` seen frame by frame over `seconds`: stages that
    // chain through completion callbacks drift by a frame each, so extremes are what to check.
    std::pair<float, float> scaleSpan(const gl::Component& c, double seconds) {
        std::pair<float, float> span{scaleOf(c).x, scaleOf(c).x};
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            frames(1);
            span.first = std::min(span.first, scaleOf(c).x);
            span.second = std::max(span.second, scaleOf(c).x);
        }
        return span;
    }
    void pause() { engine_.time().setTimeScale(0.0f); }
    float timeScale() const { return engine_.time().timeScale(); }
};

inline void expectNear(const gl::Vec3& actual, const gl::Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game::test
