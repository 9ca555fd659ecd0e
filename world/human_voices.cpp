#include "world/human_voices.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

void HumanVoices::OnHumanSpawn() {
    totalHumans += 1;
    const int steps = humanThreshold == 0 ? 0 : totalHumans / humanThreshold;
    if (!voicesSource) {
        gl::logLine(gl::concat("HumanVoices on '", sceneObject().name(),
                               "': voicesSource is not set; the crowd stays silent"));
        return;
    }
    voicesSource->setVolume(volIncrements * float(steps));
}

}  // namespace game
