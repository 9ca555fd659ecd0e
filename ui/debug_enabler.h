#pragma once
// A hidden multi-click switch on an interface element. It counts clicks on its object and tells
// a single, a double and a triple click apart by a window of timeLimit game seconds in which the
// next click must come: the first click of a series fires onAtLeastOneClick at once, a series
// that ends after one or two clicks fires onSingleClick or onDoubleClick timeLimit after its last
// click, and the third click fires onTripleClick at once and ends the series. What the clicks
// switch is up to the listeners content binds.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/routine.h"

#include <cstdint>

namespace game {

// Which pointer button content means; kept for content, the clicks of any button count.
enum class PointerButton { Left, Right, Middle };

class DebugEnabler : public gl::Component {
public:
    // Events without arguments whose listeners content binds.
    using OnAtLeastOneClick = gl::ContentEvent;
    using OnSingleClick = gl::ContentEvent;
    using OnDoubleClick = gl::ContentEvent;
    using OnTripleClick = gl::ContentEvent;

    float timeLimit = 0.25f;                     // game seconds in which the next click must come
    PointerButton button = PointerButton::Left;  // not read by the component
    OnAtLeastOneClick onAtLeastOneClick;         // at the first click of a series
    OnSingleClick onSingleClick;                 // when a series ends after one click
    OnDoubleClick onDoubleClick;                 // when a series ends after two clicks
    OnTripleClick onTripleClick;                 // at the third click of a series
    int32_t clickCount = 0;                      // clicks in the current series, 0 to 2
    gl::RoutineId delayedClick = 0;              // the pending single or double report, or 0

    // The click handler, bound to the object's pointer clicks at start-up.
    void onClick();
    // Does nothing; a target for listeners.
    void OnTripleClickEvent();

protected:
    void start() override;
    void onDisable() override;

private:
    gl::Routine report(const gl::ContentEvent& event, float delay);
    void startReport(const gl::ContentEvent& event);
    void stopReport();
};

}  // namespace game
