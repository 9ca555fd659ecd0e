#pragma once
// The registry's links to the legs' own components, which the game state holds by name only. Each
// is null when the scene has no registry or a link on the way is missing or destroyed.
namespace game {

class CameraShake;
class CamZoomEffect;
class GameRegistry;
class PlayerScript;
class RotationPoinManager;
class StepingInputController;

PlayerScript* playerOf(const GameRegistry& registry);
StepingInputController* legsInputOf(const GameRegistry& registry);
CameraShake* cameraShakeOf(const GameRegistry& registry);
CamZoomEffect* stompZoomOf(const GameRegistry& registry);
RotationPoinManager* pathTurnsOf(const GameRegistry& registry);

}  // namespace game
