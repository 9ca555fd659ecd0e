#pragma once
// The legs' body: their health, the humans riding each leg, where a leaping human lands, the
// stun and knock-back of a landed stomp, and the hand-over to the level-complete sequence once
// the legs stand at the level's end point.
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

#include <string_view>
#include <vector>

namespace game {

class GameManager;
class LegRider;
class StepingInputController;
class UiManager;

class PlayerScript : public gl::Component {
public:
    // Full health (> 0); health starts here and is never raised above it.
    float totalHealth = 0.0f;
    // Landing points on the left leg for humans that leap onto it (at least one).
    std::vector<gl::Ref<gl::SceneObject>> locationsLeft;
    // Humans (riders) that have leapt onto the left leg and not yet been thrown off.
    std::vector<gl::Ref<LegRider>> attackingMeLeft;
    std::vector<gl::Ref<gl::SceneObject>> locationsRight;
    std::vector<gl::Ref<LegRider>> attackingMeRight;
    // Layers of the humans' colliders, for the stun query.
    gl::LayerMask humansLayer = 0;
    // Scene units (>= 0): radius of the stun sphere around each leg at a stomp; within half of
    // it a human is knocked back instead of stunned.
    float StunnRadius = 0.0f;
    // Seconds; authoring value only: the human's own stun length applies.
    float StunDuration = 0.0f;
    // Seconds (>= 0) from reaching the end point to the hand-over.
    float LevelEndCountDown = 0.0f;
    float CountDownTimer = 0.0f;  // seconds left of that countdown
    bool stopPlayer = false;      // the hand-over was made; the frame step does nothing more
    float currentHealth = 0.0f;   // 0 (dead) .. totalHealth
    gl::Ref<StepingInputController> stepController;  // on the same object, found at start
    gl::Ref<gl::SceneObject> EndPosition;            // the level's end point
    // Scene units: the legs count as arrived within this distance of the end point.
    float endPositionThreshold = 0.0f;
    bool reachedEndPoint = false;
    float distanceFromEndPoint = 0.0f;   // measured in the latest frame
    gl::Ref<gl::SceneObject> fireWorks;  // authoring value only

    void OnDamage(float damage);
    void AddHealth(float healthToAdd);
    void OnGameOver();
    void OnAlienBabyKilled();
    // A landing point on the named leg; empty (logged) when that leg has none.
    gl::Ref<gl::SceneObject> GetJumpLocation(bool isLeft);
    // Every live human on the named leg leaps off; the leg's list is emptied.
    void RemoveThoseAttackingMe(bool isLeft);
    // The stun and knock-back of a landed stomp around both legs.
    void StunnHumans();
    // Whether the left leg is nearer (ties go right); writes the human's stomp record.
    bool IsCloserToLeft(LegRider& queryHuman);

protected:
    void start() override;
    void update() override;

private:
    // Writes the stomp record for the leg at `legPosition` and hands the human its effect.
    void applyStompFrom(LegRider& human, const gl::Vec3& legPosition);
    // The humans whose colliders overlap the stun sphere at `center`, each once.
    std::vector<gl::Ref<LegRider>> humansAround(const gl::Vec3& center);
    bool legPositions(gl::Vec3& left, gl::Vec3& right);
    void updateHealthBar(bool increase);
    void reachEndPoint();
    void handOver();
    // The hand-over's end: a level still alive is reported achieved and its end screen shown.
    void completeLevel();
    UiManager* uiManager();
    void logOnce(bool& flag, std::string_view line);

    bool levelWon_ = false;  // the end screen shows a win: stabs cost nothing from here on
    bool loggedNoController_ = false;
    bool loggedNoLegs_ = false;
    bool loggedNoRegistry_ = false;
    bool loggedNoPhysics_ = false;
};

}  // namespace game
