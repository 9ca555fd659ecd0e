#pragma once
// A headless engine with the interface system and one canvas whose reference resolution equals
// the screen (one canvas unit = one pixel), for tests that place elements by pixel.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gl {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiFixture() : ui(engine.addSystem(std::make_unique<UiSystem>(engine))) {
        ui.setScreenSize({1080, 1920});
        SceneObject& root = engine.scene().createObject("Canvas");
        canvas = &root.addComponent<Canvas>();
    }

    // An element anchored at the canvas's bottom-left corner, covering [min, min + size] px.
    SceneObject& element(const std::string& name, Vec2 min, Vec2 size,
                         SceneObject* parent = nullptr) {
        SceneObject& o =
            engine.scene().createObject(name, parent ? parent : &canvas->sceneObject());
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(min);
        return o;
    }
    Image& imageAt(const std::string& name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        return element(name, min, size, parent).addComponent<Image>();
    }

    void queue(InputEvent::Type type, Vec2 at, int finger = 0) {
        engine.input().queue({type, at, finger});
    }
    void frame() { engine.step(kFrame); }

    Engine engine;
    UiSystem& ui;
    Canvas* canvas = nullptr;
};

}  // namespace gl
