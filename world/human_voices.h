#pragma once
// The crowd's voices: one looping source whose volume grows in steps with the number of units
// spawned in the scene (by every spawner).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class AudioSource;
}

namespace game {

class HumanVoices : public gl::Component {
public:
    // Volume (0..1) added per step of the crowd.
    float volIncrements = 0.0f;
    // Units per step (> 0; 0 keeps the crowd silent).
    int humanThreshold = 0;
    // The crowd-voices source; its clip and looping come with the content.
    gl::Ref<gl::AudioSource> voicesSource;
    // Units spawned in the scene so far.
    int totalHumans = 0;

    // One more unit in the scene: the volume follows the whole steps reached.
    void OnHumanSpawn();
};

}  // namespace game
