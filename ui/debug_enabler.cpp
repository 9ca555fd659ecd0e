#include "ui/debug_enabler.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/ui/pointer_trigger.h"

#include <cmath>

namespace game {

void DebugEnabler::start() {
    gl::SceneObject& self = sceneObject();
    gl::PointerTrigger* trigger = self.getComponent<gl::PointerTrigger>();
    if (!trigger) trigger = &self.addComponent<gl::PointerTrigger>();
    // The trigger may outlive this component; a click after that reaches no one.
    gl::Ref<DebugEnabler> enabler(this);
    trigger->onPointerClick.push_back([enabler] {
        if (enabler) enabler->onClick();
    });
}

void DebugEnabler::onDisable() {
    // Hiding the object ends its routines, and with them a pending report; the series ends with
    // it, so the next click after showing the object again is a first click.
    stopReport();
    clickCount = 0;
}

void DebugEnabler::onClick() {
    const int32_t n = clickCount;
    clickCount = n + 1;
    switch (n) {
        case 0:
            startReport(onSingleClick);
            onAtLeastOneClick.invoke();
            break;
        case 1:
            stopReport();
            startReport(onDoubleClick);  // the window restarts at the second click
            break;
        default:
            stopReport();
            onTripleClick.invoke();
            clickCount = 0;
            break;
    }
}

void DebugEnabler::OnTripleClickEvent() {}

void DebugEnabler::startReport(const gl::ContentEvent& event) {
    float delay = timeLimit;
    if (!std::isfinite(delay) || delay < 0.0f) {
        // A NaN or endless window would hold the series open for good.
        gl::logLine(gl::concat("DebugEnabler: timeLimit ", gl::formatGeneral(delay),
                               " is not a usable window; a series ends at the next frame"));
        delay = 0.0f;
    }
    delayedClick = startRoutine(report(event, delay));
}

void DebugEnabler::stopReport() {
    if (delayedClick != 0) stopRoutine(delayedClick);
    delayedClick = 0;
}

gl::Routine DebugEnabler::report(const gl::ContentEvent& event, float delay) {
    co_await gl::WaitSeconds{delay};
    clickCount = 0;
    delayedClick = 0;
    event.invoke();
}

}  // namespace game
