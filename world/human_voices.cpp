/*
 * Raises the crowd's volume in whole steps: with humanThreshold 10 and volIncrements 0.1, unit 25
 * gives 0.2.
 */
#include "world/human_voices.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

void HumanVoices::OnHumanSpawn() {
    totalHumans += 1;
    const int steps = humanThreshold == 0 ? 0 : totalHumans / humanThreshold;
    voicesSource->setVolume(volIncrements * float(steps));
}

}  // namespace game
