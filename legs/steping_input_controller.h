#pragma once
// The giant legs: a tap on the ground steps the selected leg there (the legs alternate, left
// first), the stomp, the legs' colour feedback in their materials and the camera follow after
// each step. Each side is two leg objects that always move together.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/tween/ease.h"

#include <functional>

namespace game {

class LocalSoundPlayer;
class ShaderPropertyInterface;
void registerLegsTypes();

class StepingInputController : public gl::Component {
public:
    // Least sideways gap (scene units, >= 0) between the stepping foot and each object of the
    // other leg.
    float minimumFootDistance = 0.0f;
    // Layers the tap ray can hit.
    gl::LayerMask layerMask = 0;
    // Lift of a stepping leg, scene units, added to its local height.
    float upPosition = 0.0f;
    float timeToGoUp = 0.0f;         // seconds of the lift
    float timeToReachTarget = 0.0f;  // seconds of the move to the target
    // Seconds from landing to the end of the step; also the duration of every camera glide.
    float cooldownTime = 0.0f;
    gl::Ease tweenType = gl::Ease::Linear;   // ease of the move to the target
    float stompRange = 0.0f;                 // radius of the stomp, scene units
    float levelEndCamera_Position_X = 0.0f;  // authoring value only
    // Local position of the camera follow object at the level end.
    gl::Vec3 levelEndCamera_Position{0.0f};
    float flashDurationDamage = 0.0f;  // seconds a damage flash stays on a leg
    float flashDurationHealth = 0.0f;  // seconds a health flash stays on a leg
    // Camera offsets while the path runs along X (its y also while climbing) and along Z.
    gl::Vec3 cameraOffsetsX{0.0f};
    gl::Vec3 cameraOffsetsZ{0.0f};
    // Divisor of the sum of the two legs' coordinates in the camera follow (non-zero).
    float averageDivisor = 2.0f;
    bool dontMoveCamera = false;  // steps never move the camera
    gl::Ref<gl::SceneObject> leftLeg;
    gl::Ref<gl::SceneObject> rightLeg;
    gl::Ref<gl::SceneObject> leftLeg1;   // moves with leftLeg
    gl::Ref<gl::SceneObject> rightLeg1;  // moves with rightLeg
    gl::Ref<gl::Camera> myCam;           // taps are cast into the scene through it
    gl::Ref<gl::SceneObject> cameraFollowObject;
    // Clip 0 at start, clip 1 stomp, clip 2 stomp impact, group 0 footsteps.
    gl::Ref<LocalSoundPlayer> soundPlayer;
    gl::TemplateRef smashParticle;       // copied where a foot lands
    gl::TemplateRef smashParticleStomp;  // copied under each leg at the stomp's impact
    // Material access of the two leg models: material 0 the left leg, 1 the right; property 0
    // the next-step highlight, property 1 the flash colour. Both are always set alike.
    gl::Ref<ShaderPropertyInterface> shaderInterface;
    gl::Ref<ShaderPropertyInterface> shaderInterface1;
    // A step is in progress (lift, move or cooldown): taps are ignored and a foot kills.
    bool isAttacking = false;
    bool isRightLegSelected = false;  // the leg the next tap steps
    bool useAnimation = false;        // a step also fires "Step" on the stepping leg's objects

    // Length (scene units) of the ray from myCam through a tap; farther ground is not hit.
    static constexpr float kTapRayLength = 1000.0f;

    // Tap handling, each frame.
    void ProcessInput();
    // The tutorial's variant: no button-down wait, no UI filter, any collider of layerMask.
    void ProcessInputForTutorial();
    // Step the left or right leg to `touchPosition` (world).
    void OnLeftInput(gl::Vec3 touchPosition);
    void OnRightInput(gl::Vec3 touchPosition);
    gl::Vec3 GetMidpointOfLegs() const;

    // The stomp: animation, sound and the attackers leap off; the kills come with the impact.
    void OnStomp();
    // The stomp animation's impact, relayed by LegEffects.Stomp.
    void OnStompImpact();
    void OnDamageTaken(bool isRight);  // red flash on one leg
    void OnHealthCollected();          // green flash on both legs

    // Camera follow. OnDone runs when the glide (or the turn jump) completes, never when the
    // camera does not move.
    void SetCamera(std::function<void()> OnDone);
    void SetCameraAfterStep(gl::Vec3 average, gl::Vec3 offset, std::function<void()> OnDone);
    void SetCameraForLevelEnd();

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    friend void registerLegsTypes();

    gl::Vec3 ModifyClickPoint(gl::Vec3 point, bool isRightLegActive) const;
    // The Z-path side clamp for any path (the tutorial's rule).
    gl::Vec3 clampAlongZ(gl::Vec3 point, bool isRightLegActive) const;
    void SetTapPointerPosition();
    // Ends the step and settles the combo. Scheduled by name after cooldownTime.
    void SetAttackFalse();
    void settleCombo();
    void SetShaderForNextStep();
    void TriggerColorFlashReset(bool isLeftFoot, bool isHealth);
    gl::Routine ResetColorFlashLeft();
    gl::Routine ResetColorFlashRight();

    // Shared by both taps: casts the ray; the hit's closest point, or false.
    bool castTap(bool requireGround, gl::Vec3& target);
    bool touchOverUi() const;
    bool gameIsRunning();
    void step(bool isRight, gl::Vec3 target);
    void lift(gl::SceneObject& leg, bool isRight, bool isPrimary, gl::Vec3 target);
    void land(gl::SceneObject& leg, bool isRight, bool isPrimary, gl::Vec3 target);
    void setFlashColor(int matIndex, gl::Color color);
    gl::SceneObject* spawn(const gl::TemplateRef& what, gl::Vec3 position);
    // Asks the tutorial for a step once the step of the legs has settled.
    void requestTutorialStep(int tutorialStep);
    void showTutorialStep(int tutorialStep);
    void logOnce(bool& flag, const std::string& line);

    struct TapHit {
        gl::Vec3 point{0.0f};
        float distance = 0.0f;
    };
    TapHit hit;  // the last tap ray's hit
    float colorFlashResetTimerLeft = 0.0f;
    float colorFlashResetTimerRight = 0.0f;
    bool colorFlashResetIsRunningLeft = false;
    bool colorFlashResetIsRunningRight = false;

    // A tutorial step asked for while the step's cool-down still ran; -1: none.
    int pendingTutorialStep_ = -1;

    bool loggedNoRegistry_ = false;
    bool loggedNoPhysics_ = false;
};

}  // namespace game
