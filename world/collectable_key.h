#pragma once
// A key lying on the path, on an object with a trigger collider: the jump collider of a foot
// that enters it collects it into the saved key count (at most 3) that opens the bonus level.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class LocalSoundPlayer;

class CollectableKey : public gl::Component {
public:
    gl::Ref<LocalSoundPlayer> soundPlayer;  // clip 0 plays on collection

    void onTriggerEnter(gl::Collider& other) override;

private:
    // Both feet may enter within one physics step, before the removal at the frame's end.
    bool collected_ = false;
};

}  // namespace game
