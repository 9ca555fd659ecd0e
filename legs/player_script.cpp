#include "legs/player_script.h"

#include "legs/leg_rider.h"
#include "legs/partner_move_out_script.h"
#include "legs/steping_input_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/text.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/screens.h"
#include "state/systems.h"
#include "state/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// Seconds from the end of the countdown to the level-complete sequence.
constexpr double kHandOverDelay = 3.0;

}  // namespace

void PlayerScript::start() {
    stepController = sceneObject().getComponent<StepingInputController>();
    if (!std::isfinite(totalHealth)) {
        gl::logLine(gl::concat("PlayerScript on '", sceneObject().name(),
                               "': totalHealth is not a number; using 0"));
        totalHealth = 0.0f;
    }
    currentHealth = totalHealth;
    // The HUD shows full health as a gain, so it greets the level in green.
    if (UiManager* ui = uiManager(); ui && ui->gamePlayScreen)
        ui->gamePlayScreen->UpdateHealthBar(totalHealth, true, true);
    stopPlayer = false;
}

void PlayerScript::OnDamage(float damage) {
    if (!std::isfinite(damage)) {
        gl::logLine(gl::concat("PlayerScript: ignored damage that is not a number (", damage, ")"));
        return;
    }
    // Humans left on the legs go on stabbing under the end screen; once it shows a win, their
    // stabs cost nothing, or health running out there would take the way on away from a level
    // already reported as achieved.
    if (levelWon_) return;
    // Health bottoms out at 0: a loss screen left open under stabbing humans stays at 0.
    currentHealth = std::max(currentHealth - damage, 0.0f);
    updateHealthBar(false);
    // Every loss that leaves the legs at 0 ends the game again, by design, also during the level
    // end's countdown: the end screen that follows then offers no way on.
    if (currentHealth <= 0.0f) OnGameOver();
}

void PlayerScript::AddHealth(float healthToAdd) {
    if (!std::isfinite(healthToAdd)) {
        gl::logLine(gl::concat("PlayerScript: ignored a health gain that is not a number (",
                               healthToAdd, ")"));
        return;
    }
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs low <=
    // high. With totalHealth 100, 90 plus 25 gives 100, and -15 plus 5 gives 0.
    currentHealth = std::clamp(currentHealth + healthToAdd, 0.0f, std::max(totalHealth, 0.0f));
    updateHealthBar(true);
}

void PlayerScript::updateHealthBar(bool increase) {
    UiManager* ui = uiManager();
    if (!ui) return;
    if (!ui->gamePlayScreen) {
        gl::logLine("PlayerScript: the UiManager has no gamePlayScreen; health not shown");
        return;
    }
    ui->gamePlayScreen->UpdateHealthBar(currentHealth, true, increase);
}

void PlayerScript::OnGameOver() {
    UiManager* ui = uiManager();
    if (!ui) return;
    if (!ui->gameOverScreen) {
        gl::logLine("PlayerScript: the UiManager has no gameOverScreen; no end screen shown");
        return;
    }
    ui->gameOverScreen->OnGameOver();
}

// Ends the game at once, whatever health is left, and leaves currentHealth as it is.
void PlayerScript::OnAlienBabyKilled() {
    OnGameOver();
}

gl::Ref<gl::SceneObject> PlayerScript::GetJumpLocation(bool isLeft) {
    const auto& locations = isLeft ? locationsLeft : locationsRight;
    if (locations.empty()) {
        gl::logLine(gl::concat("PlayerScript: ", isLeft ? "locationsLeft" : "locationsRight",
                               " is empty; a leaping human has nowhere to land"));
        return {};
    }
    const gl::Ref<gl::SceneObject>& chosen =
        locations[size_t(random().range(0, int(locations.size())))];
    // A missing point is logged but still returned, so callers can get a null reference here just
    // as they do for an empty list.
    if (!chosen)
        gl::logLine(gl::concat("PlayerScript: a landing point of ",
                               isLeft ? "locationsLeft" : "locationsRight", " is missing"));
    return chosen;
}

void PlayerScript::RemoveThoseAttackingMe(bool isLeft) {
    // Taken out first: a human leaping off may call back into this component.
    std::vector<gl::Ref<LegRider>> attackers;
    // The swap leaves the member list empty, so a rider added during the loop below goes into the
    // fresh list and does not disturb the iteration.
    attackers.swap(isLeft ? attackingMeLeft : attackingMeRight);
    for (const gl::Ref<LegRider>& human : attackers)
        if (human) human->StartLeapOff();
}

// Writes left and right only when it returns true; on false the caller's vectors are not to be
// used.
bool PlayerScript::legPositions(gl::Vec3& left, gl::Vec3& right) {
    if (!stepController) {
        logOnce(loggedNoController_,
                "PlayerScript: no StepingInputController on the player object; the legs' "
                "positions are unknown");
        return false;
    }
    if (!stepController->leftLeg || !stepController->rightLeg) {
        logOnce(loggedNoLegs_,
                "PlayerScript: the StepingInputController has no leftLeg or "
                "rightLeg; the legs' positions are unknown");
        return false;
    }
    left = stepController->leftLeg->transform().position();
    right = stepController->rightLeg->transform().position();
    return true;
}

// More than a query: it also writes the nearer leg's position and the knock-back choice into the
// human's stompData. When the leg positions are unknown it returns false and leaves the record
// alone.
bool PlayerScript::IsCloserToLeft(LegRider& queryHuman) {
    gl::Vec3 left;
    gl::Vec3 right;
    if (!legPositions(left, right)) return false;
    const gl::Vec3 at = queryHuman.transform().position();
    const float toLeft = glm::distance(left, at);
    const float toRight = glm::distance(right, at);
    // A tie counts as the right leg, because the comparison is strict.
    const bool isLeft = toLeft < toRight;
    queryHuman.stompData.worldPosOfStomp = isLeft ? left : right;
    // Within half the radius the human is thrown, farther out it is stunned: with StunnRadius 4, a
    // distance of 1.5 knocks back and exactly 2 stuns.
    queryHuman.stompData.shouldKnockback = (isLeft ? toLeft : toRight) < StunnRadius * 0.5f;
    return isLeft;
}

void PlayerScript::applyStompFrom(LegRider& human, const gl::Vec3& legPosition) {
    human.stompData.worldPosOfStomp = legPosition;
    human.stompData.shouldKnockback =
        glm::distance(legPosition, human.transform().position()) < StunnRadius * 0.5f;
    human.RecieveStompEffect();
}

std::vector<gl::Ref<LegRider>> PlayerScript::humansAround(const gl::Vec3& center) {
    std::vector<gl::Ref<LegRider>> humans;
    auto* physics = engine().system<gl::PhysicsWorld>();
    if (!physics) {
        logOnce(loggedNoPhysics_, "PlayerScript: no physics world; the stomp stuns nobody");
        return humans;
    }
    for (gl::Collider* collider : physics->overlapSphere(center, StunnRadius, humansLayer)) {
        LegRider* human = collider->sceneObject().getComponent<LegRider>();
        if (!human) {
            gl::logLine(gl::concat("PlayerScript: '", collider->sceneObject().name(),
                                   "' lies on humansLayer but is no human; skipped"));
            continue;
        }
        // A human with two colliders still takes the stomp once.
        gl::Ref<LegRider> ref(human);
        if (std::find(humans.begin(), humans.end(), ref) == humans.end()) humans.push_back(ref);
    }
    return humans;
}

void PlayerScript::StunnHumans() {
    gl::Vec3 left;
    gl::Vec3 right;
    if (!legPositions(left, right)) return;
    if (!std::isfinite(StunnRadius) || StunnRadius < 0.0f) {
        gl::logLine(gl::concat("PlayerScript: StunnRadius ", StunnRadius,
                               " is not a usable radius; the stomp stuns nobody"));
        return;
    }
    // Both sets are collected before any effect is given out, so a human that reacts to the stomp
    // cannot change who is found around the other leg.
    std::vector<gl::Ref<LegRider>> leftSet = humansAround(left);
    std::vector<gl::Ref<LegRider>> rightSet = humansAround(right);

    // This mark is how the loop over the right set recognises a human that the left sphere also
    // caught.
    for (const gl::Ref<LegRider>& human : leftSet) human->stompData.inStompRange.x = 1.0f;

    // Each human within both spheres is settled here: the right leg handles it and drops it
    // from the left set, or leaves it to the left leg's pass. So every human feels the stomp
    // exactly once, from the nearer leg.
    for (size_t i = rightSet.size(); i-- > 0;) {
        gl::Ref<LegRider> human = rightSet[i];
        // The effect given to an earlier human may have destroyed this one, so the reference is
        // tested again.
        if (!human) continue;
        human->stompData.inStompRange.y = 1.0f;
        if (human->stompData.inStompRange.x == 1.0f) {
            // The call has filled in stompData for the nearer leg, so the right-leg branch can
            // deliver the effect without applyStompFrom.
            if (IsCloserToLeft(*human)) {
                human->stompData.inStompRange.y = 0.0f;  // left to the left leg's pass
            } else {
                // Without this the final loop would give the same human a second effect, from the
                // left leg.
                std::erase(leftSet, human);
                human->stompData.inStompRange.x = 0.0f;
                human->RecieveStompEffect();
            }
        } else {
            applyStompFrom(*human, right);
        }
    }
    for (const gl::Ref<LegRider>& human : leftSet)
        if (human) applyStompFrom(*human, left);
}

void PlayerScript::update() {
    if (stopPlayer) return;
    if (!stepController) {
        logOnce(loggedNoController_,
                "PlayerScript: no StepingInputController on the player object; the level end "
                "is never reached");
        return;
    }
    distanceFromEndPoint =
        glm::distance(stepController->GetMidpointOfLegs(), EndPosition->transform().position());
    // The countdown only runs while the legs stand within the threshold.
    if (!(distanceFromEndPoint < endPositionThreshold)) return;
    // The order matters: reachEndPoint sets the timer before it is tested, and the test comes
    // before the subtraction. With a countdown of 1 and frames of 0.25 seconds, the tests see 1,
    // 0.75, 0.5, 0.25 and 0, so handOver runs on the fifth frame. Stepping out of the threshold
    // pauses the timer without resetting it.
    if (!reachedEndPoint) reachEndPoint();
    if (CountDownTimer <= 0.0f) handOver();
    CountDownTimer -= time().deltaTime();
}

void PlayerScript::reachEndPoint() {
    // Keeps this method to a single run, so returning to the end point does not restart the
    // countdown.
    reachedEndPoint = true;
    CountDownTimer = LevelEndCountDown;
    gl::Engine* owner = &engine();
    // The partner is looked up when the call fires, not when it is scheduled.
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), 0.0, [owner] {
        if (auto* partner = owner->scene().findComponent<partnerMoveOutScript>())
            partner->MoveOut();
    });
    if (UiManager* ui = uiManager()) {
        if (ui->gamePlayScreen)
            ui->gamePlayScreen->sceneObject().setActive(false);
        else
            gl::logLine("PlayerScript: the UiManager has no gamePlayScreen to hide");
    }
    if (GameManager* gameManager = registryOf(*this).gameManager())
        gameManager->StopAllEnemies();
    else
        gl::logLine("PlayerScript: no GameManager; the humans are not stopped at the level end");
}

void PlayerScript::handOver() {
    if (UiManager* ui = uiManager()) {
        if (ui->GameEndCountDownText)
            ui->GameEndCountDownText->setText("");
        else
            gl::logLine("PlayerScript: the UiManager has no GameEndCountDownText to clear");
    }
    gl::Ref<PlayerScript> self(this);
    systemOf<gl::TweenSystem>(*this).delayedCall(sceneObject(), kHandOverDelay, [self] {
        if (self) self->completeLevel();
    });
    stepController->SetCameraForLevelEnd();
    stopPlayer = true;
}

void PlayerScript::completeLevel() {
    // Health that ran out during the countdown has shown the loss already: the level was not
    // achieved, and saying so would report it both ways.
    if (currentHealth <= 0.0f) return;
    GameManager* gameManager = registryOf(*this).gameManager();
    if (!gameManager) {
        gl::logLine("PlayerScript: no GameManager; the level is not completed");
        return;
    }
    levelWon_ = true;
    gameManager->OnLevelComplete();
}

// Callers must accept null, in which case they skip the display and carry on.
UiManager* PlayerScript::uiManager() {
    if (UiManager* ui = registryOf(*this).uiManager()) return ui;
    logOnce(loggedNoRegistry_,
            "PlayerScript: no ReferenceManager with a uiManager; the HUD and "
            "the end screen are not reached");
    return nullptr;
}

// One flag stands for one cause, not one text: legPositions and update share loggedNoController_,
// so only the first of their two messages appears.
void PlayerScript::logOnce(bool& flag, std::string_view line) {
    if (flag) return;
    flag = true;
    gl::logLine(line);
}

}  // namespace game
