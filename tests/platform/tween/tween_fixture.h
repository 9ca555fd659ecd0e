#pragma once
// An engine with a tween system, stepped frame by frame at 0.02 s.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_targets.h"

#include <gtest/gtest.h>

#include <memory>

namespace gl::test {

constexpr double kFrame = 0.02;

class TweenFixture : public ::testing::Test {
protected:
    Engine engine;
    TweenSystem& tweens = engine.addSystem(std::make_unique<TweenSystem>(engine));

    SceneObject& make(const char* name, SceneObject* parent = nullptr) {
        return engine.scene().createObject(name, parent);
    }
    void frames(int n) { engine.run(n, kFrame); }
};

// Stand-ins for the interface components that carry a colour or an anchored position.
class TestTint : public Component, public TweenColorTarget {
public:
    Color color = Color::white();
    Color tweenColor() const override { return color; }
    void setTweenColor(const Color& c) override { color = c; }
};

class TestRect : public Component, public TweenAnchoredTarget {
public:
    Vec2 anchored{0.0f};
    Vec2 tweenAnchoredPosition() const override { return anchored; }
    void setTweenAnchoredPosition(const Vec2& p) override { anchored = p; }
};

}  // namespace gl::test
