#pragma once
// The first level's step-by-step overlay. Showing a step pauses the game (time scale 0), raises
// a full-screen blocker, shows the step's message and either a nodding hand over a blinking
// ground marker or a bobbing arrow; those animations run in real time so they move while the
// game stands still. Completing the step lets time run again and moves on to the next one.
//
// The tutorial is played on level 1 only, and only until it has been completed once (the
// "ShownTutorial" mark of the preference store); otherwise every request is ignored.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "state/time_scale_hold.h"
#include "ui/tutorial_step.h"

#include <cstdint>
#include <vector>

namespace gl {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace gl

namespace game {

class TutorialManager : public TimeScaleHolder {
public:
    // The steps of the tutorial by their numbers; the content's list follows this order.
    enum class TUTORIAL_STEP_TYPE : int32_t {
        MOVE_LEG_LEFT = 0,
        MOVE_LEG_RIGHT = 1,
        POINT_PROGRESS = 2,
        POINT_HP = 3,
    };

    gl::Ref<gl::SceneObject> Blocker;  // full-screen, shown while a step is up
    // True from the showing of a step to its completion; the stomp's slow-motion recovery
    // leaves the time scale alone while it is set.
    static bool isTutorialRunning;
    std::vector<TutorialStep> steps;            // a step's number is its index
    gl::Ref<gl::RectTransform> Arrow;           // bobs inside ArrowContainer
    gl::Ref<gl::RectTransform> ArrowContainer;  // placed and turned for a pointing step
    gl::Ref<gl::RectTransform> HandPointer;     // the hand of a tapping step
    // The blinking ground marker; its parent rectangle is what gets placed and shown.
    gl::Ref<gl::Image> PointerIcon;
    gl::Ref<gl::Text> messageText;
    int tutorialStepIndex = 0;          // the number of the step that may be shown next
    float ArrowAnimationOffset = 0.0f;  // canvas units the arrow bobs up in its own frame
    gl::Ease ArrowAnimationEase = gl::Ease::Linear;
    gl::Ease HandAnimationEase = gl::Ease::Linear;

    static constexpr const char* kShownTutorialKey = "ShownTutorial";
    static constexpr int kTutorialLevelNumber = 1;
    static constexpr float kAnimationLegSeconds = 0.5f;  // real seconds of one leg of a loop
    static constexpr float kHandNodDegrees = 45.0f;      // about the hand's x
    static constexpr float kPointerLowAlpha = 0.25f;     // the marker blinks between 1 and this

    // Shows step `tutorialStep` when it is the one due; any other request is ignored.
    void ShowTutorialStep(int tutorialStep);
    void TutorialStepComplete();
    // Marks the tutorial as done in the preference store.
    void CompleteTutorial();
    void AnimatePointer();

    // Whether this scene plays the tutorial (decided at start).
    bool isTutorialEnabled() const { return enabledForLevel_; }
    // The game stands still while one of the tutorial's steps shows.
    bool holdsTimeScale() const override { return isTutorialRunning; }

protected:
    void start() override;
    void onDestroy() override;

private:
    bool tutorialIsDue();
    gl::SceneObject* groundMarker() const;
    void showMessage(const TutorialStep& step);
    void switchObjects(const TutorialStep& step);
    void showTapping(const TutorialStep& step);
    void showPointing(const TutorialStep& step);
    void animateHand();
    void animateArrow();
    void hideOverlay();

    bool enabledForLevel_ = false;
    bool stepShown_ = false;  // a step of this manager is up and not yet completed
};

}  // namespace game
