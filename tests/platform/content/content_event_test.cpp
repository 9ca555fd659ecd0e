/*
 * Fires an event loaded from a scene file and reads which operations ran from the Listener
 * journal. The scene has a Button whose Probe holds four calls, directed in turn at two Listeners
 * under Panel. The tests invoke the event with its targets intact, then with an object or a
 * component destroyed, and expect the remaining calls to run in their order.
 */
#include "content_fixture.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

class ContentEvents : public ContentTest {
protected:
    void SetUp() override {
        write("scenes/button.json", R"({"objects": [
          {"name": "Button", "components": [{"type": "Probe", "fields": {"onHit": [
             {"object": "Panel/Left", "component": "Listener", "operation": "Say",
              "argument": "hi"},
             {"object": "Panel/Right", "component": "Listener", "operation": "Add", "argument": 4},
             {"object": "Panel/Left", "component": "Listener", "operation": "Ping"},
             {"object": "Panel/Right", "component": "Listener", "operation": "Add", "argument": 2.0}
          ]}}]},
          {"name": "Panel", "children": [
             {"name": "Left", "components": [{"type": "Listener"}]},
             {"name": "Right", "components": [{"type": "Listener"}]}]}
        ]})");
        // Button stands before Panel in the file, so its calls refer to objects that come later.
        // The 2.0 is a whole number and reaches the int operation as 2.
        ASSERT_TRUE(library_->loadScene("scenes/button.json")) << formatErrors(library_->errors());
        button_ = find("Button")->getComponent<Probe>();
        ASSERT_NE(button_, nullptr);
    }
    // Owned by the scene; valid as long as Button is not destroyed.
    Probe* button_ = nullptr;
};

TEST_F(ContentEvents, CallsEachOperationInOrderWithItsArgument) {
    button_->onHit.invoke();
    EXPECT_EQ(Listener::journal(), (std::vector<std::string>{"Left.Say(hi)", "Right.Add(4)",
                                                             "Left.Ping", "Right.Add(2)"}));
}

TEST_F(ContentEvents, SkipsAndLogsATargetThatIsGoneAndCallsTheRest) {
    engine_.scene().destroy(*find("Panel/Left"));
    // The frame is run before the invoke, so that the event meets a target that is already gone.
    engine_.step(0.02);
    LogCapture log;
    button_->onHit.invoke();
    EXPECT_EQ(Listener::journal(), (std::vector<std::string>{"Right.Add(4)", "Right.Add(2)"}));
    EXPECT_TRUE(log.contains("Listener.Say skipped: its target object is gone"));
    EXPECT_TRUE(log.contains("Listener.Ping skipped"));
}

TEST_F(ContentEvents, SkipsAndLogsATargetThatLostItsComponent) {
    engine_.scene().destroy(*find("Panel/Right")->getComponent<Listener>());
    engine_.step(0.02);
    LogCapture log;
    button_->onHit.invoke();
    EXPECT_EQ(Listener::journal(), (std::vector<std::string>{"Left.Say(hi)", "Left.Ping"}));
    // The object still exists here, so the message names it, unlike the one for a destroyed
    // object.
    EXPECT_TRUE(log.contains("Listener.Add skipped: Right has no Listener"));
}

}  // namespace
}  // namespace gl::test
