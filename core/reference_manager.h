#pragma once
// The scene's service registry: every component finds the managers through
// ReferenceManager::instance and the fields content wired here, never by searching the scene.
// The analytics manager is the exception: it outlives scenes on the persistent
// "ReferenceLinker" object and is taken from there at start.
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

// The analytics manager of the registry, or null when there is no registry or it holds none:
// every analytics sender asks this first and skips its event on null.
FBManager* registeredAnalytics();

}  // namespace game
