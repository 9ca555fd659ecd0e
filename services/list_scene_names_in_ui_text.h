#pragma once
// An on-screen list of the build's scenes: fills the UI text on its own object, one catalogue
// record a line, when created.
#include "platform/core/component.h"

namespace game {

class ListSceneNamesInUiText : public gl::Component {
protected:
    void onCreate() override;
};

}  // namespace game
