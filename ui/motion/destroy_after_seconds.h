#pragma once
// Removes its own object a while after it is shown (or after Trigger, for copies that learn
// their lifetime later, like a one-shot sound told its clip's length): destroys it, or only
// hides it when disableOnly.
#include "platform/core/component.h"

namespace game {

class DestroyAfterSeconds : public gl::Component {
public:
    float delay = 0.0f;  // game seconds from Trigger to the end
    bool disableOnly = false;
    bool forceActivation = false;  // showing does not trigger; someone calls Trigger

    // Starts the countdown again from now. A destroy already handed to the scene stays.
    void Trigger();
    void Disable();

protected:
    void onEnable() override;
};

}  // namespace game
