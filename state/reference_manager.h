#pragma once
// The scene's service registry: content wires the managers here, and the scene's GameRegistry
// (state/game_registry.h) answers every lookup from it; ReferenceManager::instance is the access
// point content sees. The analytics manager is the exception: it outlives scenes on the
// persistent "ReferenceLinker" object and is taken from there at start. The legs' and the level
// objects' managers are held by name only: their folders look them up (legs/legs_registry.h).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace gl {
class SceneObject;
}

namespace game {

class AudioManager;
class CameraShake;
class CamZoomEffect;
class FBManager;
class GameManager;
class HumanVoices;
class RotationPoinManager;
class UiManager;

class ReferenceManager : public gl::Component {
public:
    // The registered registry; empty before the first one is created and once it is destroyed.
    static gl::Ref<ReferenceManager> instance;

    gl::Ref<GameManager> gameManager;
    gl::Ref<UiManager> uiManager;
    gl::Ref<AudioManager> audioManager;
    gl::Ref<gl::SceneObject> stageDoneParticles;  // wired by content; nothing reads it
    gl::Ref<gl::SceneObject> cameraTransform;     // wired by content; nothing reads it
    gl::Ref<game::CameraShake> cameraShake;
    gl::Ref<game::HumanVoices> humanVoicesObject;
    gl::Ref<game::CamZoomEffect> CamZoomEffect;
    gl::Ref<RotationPoinManager> rpManager;
    gl::Ref<FBManager> fBManager;

    // Name of the persistent object that carries the analytics manager across scene loads.
    static constexpr const char* kLinkerObjectName = "ReferenceLinker";

    void onCreate() override;
    void start() override;
};

}  // namespace game
