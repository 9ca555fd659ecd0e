#include "tools/string_manager.h"

#include "platform/core/log.h"
#include "tests/tools/tools_scene.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Type = gl::InputEvent::Type;

class StringManagerTest : public ToolsScene {};

// A box in front of the camera with a StringManager; "Drag" is logged each held frame of a
// press that began on it.
TEST_F(StringManagerTest, LogsDragEachHeldFrameOfAPressThatBeganOnItsCollider) {
    gl::SceneObject& knot = box("Knot", {0, 0, 0}, "Untagged");
    knot.addComponent<StringManager>();
    box("Other", {4, 0, 0}, "Untagged");
    frames(1);
    const auto drags = [](const gl::LogCapture& log) {
        int n = 0;
        for (const std::string& l : log.lines()) n += l == "Drag";
        return n;
    };
    {
        gl::LogCapture log;
        frameWith(Type::PointerDown, screenOf({4, 0, 0}));
        frameWith(Type::PointerMove, screenOf({0, 0, 0}));
        frames(2);
        frameWith(Type::PointerUp, screenOf({0, 0, 0}));
        EXPECT_EQ(drags(log), 0);
    }
    gl::LogCapture log;
    frameWith(Type::PointerDown, screenOf({0, 0, 0}));
    frameWith(Type::PointerMove, screenOf({2, 0, 0}));  // off it, still dragging
    frames(2);
    frameWith(Type::PointerUp, screenOf({2, 0, 0}));
    frames(2);
    EXPECT_EQ(drags(log), 4);
}

}  // namespace
}  // namespace game::test
