#pragma once
// Sits on the persistent "ReferenceLinker" object and hands the analytics manager, which must
// live as long as the program, to each scene's registry.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class FBManager;

class ReferenceLinker : public gl::Component {
public:
    gl::Ref<FBManager> fBManager;

    void onCreate() override;
};

}  // namespace game
