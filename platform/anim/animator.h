#pragma once
// Plays an animator controller on its scene object: keeps the parameters, picks states by the
// controller's transitions, moves the object's children by the current clips (cross-fading
// between two clips during a transition) and sends the clips' events to the object's
// components. Runs in update on the game's delta time, so time scale 0 freezes it.
#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class SceneObject;

class Animator : public Component {
public:
    // Real time instead of game time (interface animations that play while the game is paused).
    bool useUnscaledTime = false;

    // Binds the controller (its default state starts at time 0, parameters at their defaults).
    // A controller with problems is refused: each problem is logged and the animator idles.
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // The controller by name, as content sets it: looked up in the engine's AnimationLibrary
    // when the Animator is created (at once if it already is). A name that finds no controller
    // is logged and the animator idles; "" unbinds.
    void setControllerName(std::string name);
    // The bound controller's name, else the name asked for ("" for neither).
    std::string controllerName() const;

    // Parameters by name. An unknown name, or a trigger used as a boolean (or the reverse),
    // is logged once per name and otherwise ignored.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // The state being played (during a cross-fade: the one faded to); "" with no controller.
    const std::string& currentStateName() const;
    // Plays of the current clip so far: 0.5 halfway through the first, 2.25 a quarter into the
    // third. Without a clip: seconds in the state.
    float normalizedTime() const;
    bool isInTransition() const { return fading_; }
    // Jumps to a state at once, without a transition (logged if there is no such state).
    void play(std::string_view state);

protected:
    void onCreate() override;
    void update() override;

private:
    struct Binding {
        Ref<SceneObject> target;
        AnimatedProperty property;
        Vec3 rest;
        Quat restRotation;  // `rest` as a rotation, for LocalEulerAngles bindings
    };
    struct Playhead {
        int state = -1;
        double played = 0.0;  // s of clip time since the state was entered
        bool fresh = true;    // the next advance includes time 0 (events at 0 fire)
        double previousNormalized = 0.0;
        double normalized = 0.0;
    };

    void bind();
    void resolveControllerName();
    int binding(const std::string& path, AnimatedProperty property);
    int parameter(std::string_view name, ParameterType type) const;
    void evaluateTransitions();
    bool conditionsHold(const AnimatorTransition& t,
                        const AnimatorController::ResolvedTransition& r) const;
    bool exitTimeReached(const AnimatorTransition& t) const;
    void enter(int state, float fadeSeconds);
    bool advance(Playhead& head, float seconds);  // false if an event rebound the animator
    bool fireEvents(const Playhead& head, double from, double to);
    void sendEvent(const AnimationEvent& event, const AnimationClip& clip);
    // The pose of `head` by binding, for blending a fade.
    void samplePose(const Playhead& head, std::vector<Vec3>& pose) const;
    void applyPose();
    // applyPose out of a fade: the clip's shared sample goes straight onto the targets.
    void applySteadyPose();
    // One value onto its target; an Euler value goes on as `rotation` when that is given.
    static void write(const Binding& binding, const Vec3& value, const Quat* rotation);
    void logOnce(const std::string& key, const std::string& line) const;

    AnimatorControllerPtr controller_;
    std::string controllerName_;  // asked for by name, resolved at creation
    bool bound_ = false;
    uint64_t bindGeneration_ = 0;
    std::vector<Binding> bindings_;
    std::vector<std::vector<int>> curveBindings_;  // per state, per curve of its clip
    std::vector<std::vector<int>> restBindings_;   // per state, the bindings its clip leaves alone
    std::vector<char> values_;                     // per parameter: trigger set / bool value
    Playhead current_;
    Playhead previous_;  // faded from, while fading_
    bool fading_ = false;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    mutable std::set<std::string, std::less<>> logged_;
};

// Registers the Animator type by name for content.
void registerAnimComponentTypes();

}  // namespace gl
