#pragma once
// On a leg object that plays the stomp animation: shows the stomp's particles for a while and
// relays the animation's impact moment to the stepping controller.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace game {

class StepingInputController;

class LegEffects : public gl::Component {
public:
    gl::Ref<gl::SceneObject> StompParticles;
    // Seconds StompParticles stays shown after each ShowStompEffect.
    float DisableStompTime = 0.0f;
    gl::Ref<StepingInputController> steppingController;
    // Only components with this set report the impact, so one stomp kills once.
    bool CanSendStompMessage = false;

    // Animation events of the stomp (content).
    void ShowStompEffect();
    void Stomp();

    // Scheduled by ShowStompEffect; registered so the scheduled call can find it.
    void DisableStompEffect();
};

}  // namespace game
