/*
 * Runs a list of tutorial steps one at a time over a paused game. At start it decides once whether
 * this scene plays the tutorial and, if so, shows the step due; ShowTutorialStep then accepts that
 * step's number alone. Showing stops the clock, raises the blocker and starts the looping tweens;
 * TutorialStepComplete undoes these, runs the step's listeners and moves the index on. The running
 * flag is shared by all managers, while stepShown_ records that this one raised it, which
 * onDestroy relies on to release the pause.
 */
#include "ui/tutorial_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/preference_manager.h"
#include "state/level.h"
#include "state/systems.h"

namespace game {

// Static, so it outlives the scene; completion and onDestroy both have to clear it, or the next
// scene would begin with the tutorial marked as running.
bool TutorialManager::isTutorialRunning = false;

namespace {

void setActive(const gl::Ref<gl::SceneObject>& object, bool active) {
    if (gl::SceneObject* o = object.get()) o->setActive(active);
}

// For references to components: switches the object that owns the component. References to scene
// objects pick the plain overload above, which is preferred over a template on an equal match.
template <class C>
void setActive(const gl::Ref<C>& component, bool active) {
    if (C* c = component.get()) c->sceneObject().setActive(active);
}

// Placed in the screen plane: only the turn about the screen's normal is kept.
void placeRect(gl::RectTransform& rect, gl::Vec2 anchored, float degreesAboutZ) {
    rect.setAnchoredPosition(anchored);
    rect.transform().setLocalEulerAngles({0.0f, 0.0f, degreesAboutZ});
}

}  // namespace

void TutorialManager::start() {
    // Decided before the first request, because ShowTutorialStep refuses everything while this is
    // false.
    enabledForLevel_ = tutorialIsDue();
    if (enabledForLevel_) ShowTutorialStep(tutorialStepIndex);
}

bool TutorialManager::tutorialIsDue() {
    if (PreferenceManager::readInt(kShownTutorialKey, 0) == 1) {
        gl::logNote("TutorialManager: the tutorial was completed before; it is not shown again");
        return false;
    }
    // The scene's Level names the level; a scene without one goes by its build index, which
    // is the level's number for the regular levels.
    const Level* level = engine().scene().findComponent<Level>();
    // The Level's own number wins over the build index: a scene at index 1 whose Level says 4 gets
    // no tutorial, while a scene at index 1 without a Level does.
    const int levelNumber = level ? level->myLevelNumber : engine().activeSceneIndex();
    if (levelNumber != kTutorialLevelNumber) {
        gl::logNote(gl::concat("TutorialManager: level ", levelNumber,
                               " has no tutorial; the tutorial is not shown"));
        return false;
    }
    return true;
}

void TutorialManager::ShowTutorialStep(int tutorialStep) {
    // The step due may be asked for again while it is up; its message and animations are then set
    // up afresh.
    if (!enabledForLevel_ || tutorialStep != tutorialStepIndex) return;
    // With 4 steps, numbers 0 to 3 pass. Once the last is completed the index is 4, and a request
    // for 4 ends here, before the clock is touched.
    if (tutorialStep < 0 || size_t(tutorialStep) >= steps.size()) {
        // Pausing with no step to complete would hold the game still for good.
        gl::logLine(gl::concat("TutorialManager: there is no step ", tutorialStep, " (",
                               steps.size(), " steps); the game goes on"));
        return;
    }
    const TutorialStep& step = steps[size_t(tutorialStep)];
    isTutorialRunning = true;
    stepShown_ = true;
    setActive(Blocker, true);
    engine().time().setTimeScale(0.0f);
    showMessage(step);
    switchObjects(step);
    // Tapping wins if a step sets both flags; a step with neither shows its message and switched
    // objects alone.
    if (step.forTapping)
        showTapping(step);
    else if (step.forPointing)
        showPointing(step);
}

void TutorialManager::showMessage(const TutorialStep& step) {
    gl::Text* text = messageText.get();
    if (!text) {
        gl::logLine("TutorialManager: messageText is not set; the step shows no message");
        return;
    }
    text->setText(step.tutorialString);
    text->sceneObject().setActive(true);
    if (gl::RectTransform* rect = text->sceneObject().getComponent<gl::RectTransform>())
        rect->setAnchoredPosition(step.messageContainerPosition);
}

void TutorialManager::switchObjects(const TutorialStep& step) {
    // The "on" list goes first, so an object named in both lists ends up off. Completing the step
    // does not switch these objects back.
    for (const auto& object : step.ObjectsToTurnOn) setActive(object, true);
    for (const auto& object : step.ObjectsToTurnOff) setActive(object, false);
}

// Null when the icon is unset and also when it has no parent, so callers need just one test.
gl::SceneObject* TutorialManager::groundMarker() const {
    gl::Image* icon = PointerIcon.get();
    return icon ? icon->sceneObject().parent() : nullptr;
}

void TutorialManager::showTapping(const TutorialStep& step) {
    if (gl::RectTransform* hand = HandPointer.get())
        placeRect(*hand, step.handpointerPosition, step.handPointerRotation);
    else
        gl::logLine("TutorialManager: HandPointer is not set; the tapping step shows no hand");
    if (gl::SceneObject* marker = groundMarker()) {
        if (auto* rect = marker->getComponent<gl::RectTransform>())
            rect->setAnchoredPosition(step.groundTapPosition);
    } else {
        gl::logLine(
            "TutorialManager: PointerIcon (under its marker) is not set; no ground marker shows");
    }
    // Started after placing, because the nod takes its z angle from the rotation placeRect has
    // just set.
    animateHand();
    AnimatePointer();
}

void TutorialManager::showPointing(const TutorialStep& step) {
    gl::RectTransform* container = ArrowContainer.get();
    if (!container) {
        gl::logLine("TutorialManager: ArrowContainer is not set; the pointing step shows no arrow");
        return;
    }
    placeRect(*container, step.arrowPosition, step.ArrowRotation);
    animateArrow();
}

void TutorialManager::animateHand() {
    gl::RectTransform* hand = HandPointer.get();
    if (!hand) return;
    gl::SceneObject& object = hand->sceneObject();
    object.setActive(true);
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    tweens.cancel(object);  // a step shown again starts its nod afresh
    // The turn about the screen's normal stays as placed; read back as the tween reads it.
    const float z = object.transform().localEulerAngles().z;
    // Swings x between the placed 0 and 45 degrees, half a second each way. Real time is needed
    // because the step has set the time scale to 0.
    tweens.rotateLocalEuler(object, {kHandNodDegrees, 0.0f, z}, kAnimationLegSeconds)
        .pingPong()
        .ease(HandAnimationEase)
        .realTime();
}

void TutorialManager::AnimatePointer() {
    gl::SceneObject* marker = groundMarker();
    if (!marker) return;
    marker->setActive(true);
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    // The blink is a value tween registered on the manager's own object, not on the icon, so
    // cancelling by that object is what stops it, here and in hideOverlay.
    tweens.cancel(sceneObject());  // one blink at a time
    gl::Ref<gl::Image> icon = PointerIcon;
    tweens
        .value(sceneObject(), 1.0f, kPointerLowAlpha, kAnimationLegSeconds,
               [icon](float alpha) {
                   // The captured reference is tested on every update, as the image may be gone
                   // while the tween still runs. Alpha falls from 1 to 0.25 and returns, one
                   // second for a full blink.
                   if (icon) icon->setColor({1.0f, 1.0f, 1.0f, alpha});
               })
        .pingPong()
        .realTime();
}

void TutorialManager::animateArrow() {
    gl::RectTransform* container = ArrowContainer.get();
    if (!container) return;
    container->sceneObject().setActive(true);
    gl::RectTransform* arrow = Arrow.get();
    if (!arrow) {
        gl::logLine("TutorialManager: Arrow is not set; the arrow does not bob");
        return;
    }
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    // Cancelled before the position is read, so an earlier bob no longer moves the arrow while the
    // new one is set up.
    tweens.cancel(arrow->sceneObject());
    const gl::Vec2 at = arrow->anchoredPosition();
    tweens
        .moveLocal(arrow->sceneObject(), {at.x, at.y + ArrowAnimationOffset, 0.0f},
                   kAnimationLegSeconds)
        .pingPong()
        .ease(ArrowAnimationEase)
        .realTime();
}

// Sets the scale to 1 outright rather than to the value found when the step was shown. The overlay
// is down and the clock running before the listeners are called.
void TutorialManager::TutorialStepComplete() {
    // Completes the step due whether or not it is up: the controls that call this are hidden
    // with the step, and content may complete a step it chose not to show.
    engine().time().setTimeScale(1.0f);
    setActive(Blocker, false);
    isTutorialRunning = false;
    stepShown_ = false;
    hideOverlay();
    const int done = tutorialStepIndex;
    if (done >= 0 && size_t(done) < steps.size()) {
        // A copy: a listener may show the step again, which reads the list.
        const gl::ContentEvent onDone = steps[size_t(done)].OnDone;
        // The index still names the finished step here: while step 0 completes, a listener asking
        // for step 1 is ignored, and the same request is accepted once this method has returned.
        onDone.invoke();
    }
    tutorialStepIndex += 1;
}

// Stops the tweens before hiding their objects. The blink goes with the manager's own object, the
// bob with the arrow and the nod with the hand.
void TutorialManager::hideOverlay() {
    gl::TweenSystem& tweens = systemOf<gl::TweenSystem>(*this);
    tweens.cancel(sceneObject());
    if (gl::RectTransform* arrow = Arrow.get()) tweens.cancel(arrow->sceneObject());
    if (gl::RectTransform* hand = HandPointer.get()) tweens.cancel(hand->sceneObject());
    setActive(HandPointer, false);
    setActive(ArrowContainer, false);
    if (gl::SceneObject* marker = groundMarker()) marker->setActive(false);
    setActive(messageText, false);
}

// Writes the mark and nothing more: enabledForLevel_ keeps its value, so the current scene plays
// on and the mark counts from the next start.
void TutorialManager::CompleteTutorial() {
    PreferenceManager::writeInt(kShownTutorialKey, 1);
}

void TutorialManager::onDestroy() {
    // Leaving the scene with a step up must not leave the next scene paused.
    if (!stepShown_) return;
    // Reached only when this manager has a step up, so destroying an idle one leaves the shared
    // flag and the time scale as others set them.
    stepShown_ = false;
    isTutorialRunning = false;
    engine().time().setTimeScale(1.0f);
}

}  // namespace game
