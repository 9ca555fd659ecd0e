#pragma once
// A component that can hold the game's time scale where it set it (the tutorial freezes the
// game while one of its steps shows). The stomp's slow-motion recovery leaves the time scale
// alone while the scene's holder holds it.
#include "platform/core/component.h"

namespace game {

class TimeScaleHolder : public gl::Component {
public:
    virtual bool holdsTimeScale() const = 0;
};

}  // namespace game
