/*
 * Plays an AnimatorController on a scene object. bind() resolves the controller's curve paths into
 * bindings and enters the first state. Each update() then picks at most one transition, advances
 * the playheads, fires the events they passed and writes the pose. States, parameters and bindings
 * are held as indices into the bound controller, so bound_ guards their use. Event operations may
 * call back into the Animator, even to replace its controller; bindGeneration_ tells the code up
 * the stack that its indices no longer apply.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_library.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {
// A tiny looping clip under a long frame could otherwise fire an event thousands of times.
constexpr int kMaxFiresPerEventPerFrame = 64;

// currentStateName() returns a reference, so the empty name for an unbound Animator must outlive
// the call.
const std::string kNoState;

// Reads the value a property has now; binding() keeps it as the rest value for that target.
Vec3 restValue(const Transform& t, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return t.localPosition();
        case AnimatedProperty::LocalEulerAngles:
            return t.localEulerAngles();
        case AnimatedProperty::LocalScale:
            return t.localScale();
    }
    return Vec3(0.0f);
}
}  // namespace

// The key's prefix ("path:", "param:", "state:") keeps a parameter and a state of the same name
// from silencing each other. bind() does not clear the set, so a message is not repeated after a
// new controller is set.
void Animator::logOnce(const std::string& key, const std::string& line) const {
    if (logged_.insert(key).second) logLine(line);
}

// A controller given directly replaces a requested name, so onCreate() has no old name left to
// resolve.
void Animator::setController(AnimatorControllerPtr controller) {
    controllerName_.clear();
    controller_ = std::move(controller);
    bind();
}

void Animator::setControllerName(std::string name) {
    controllerName_ = std::move(name);
    // Before creation the children a controller animates may not exist yet.
    if (created()) resolveControllerName();
}

std::string Animator::controllerName() const {
    return controller_ ? controller_->name : controllerName_;
}

void Animator::onCreate() {
    if (!controller_ && !controllerName_.empty()) resolveControllerName();
}

// A name that is empty or cannot be resolved still goes through bind() with a null controller,
// which drops the bindings and playback of the one before.
void Animator::resolveControllerName() {
    AnimatorControllerPtr found;
    if (!controllerName_.empty()) {
        if (AnimationLibrary* library = engine().system<AnimationLibrary>())
            found = library->get(controllerName_);
        else
            logLine(concat("Animator on ", sceneObject().name(), ": controller \"", controllerName_,
                           "\" asked for, but the engine has no animation library"));
    }
    controller_ = std::move(found);
    bind();
}

// Rebuilds everything that depends on the controller. The generation goes up first, even when the
// new controller is null or refused, so that an update() in progress notices the change. bound_
// stays false until all tables are filled, and with it false the public calls do nothing or return
// defaults.
void Animator::bind() {
    ++bindGeneration_;
    bound_ = false;
    bindings_.clear();
    curveBindings_.clear();
    restBindings_.clear();
    values_.clear();
    fading_ = false;
    current_ = Playhead{};
    if (!controller_) return;
    const std::vector<std::string> problems = controller_->problems();
    if (!problems.empty()) {
        for (const std::string& p : problems)
            logLine(concat("Animator on ", sceneObject().name(), ": controller \"",
                           controller_->name, "\": ", p));
        return;
    }
    // One value per parameter, in the controller's order, so a parameter index is also an index
    // here. Triggers start unset.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(p.type == ParameterType::Bool && p.defaultValue);
    for (const AnimatorState& s : controller_->states) {
        // A state without a clip still gets an empty list, which keeps curveBindings_ in step with
        // the state indices.
        std::vector<int>& perCurve = curveBindings_.emplace_back();
        if (!s.clip) continue;
        for (const TransformCurve& c : s.clip->curves)
            perCurve.push_back(binding(c.path, c.property));
    }
    // This needs a second pass: a state's rest list covers bindings made for any state, so all of
    // them must exist first. If Walk drives a leg and an arm and Idle only the leg, Idle's list
    // holds the arm and puts it back to rest.
    for (const std::vector<int>& perCurve : curveBindings_) {
        std::vector<char> driven(bindings_.size(), 0);
        for (const int b : perCurve)
            if (b >= 0) driven[size_t(b)] = 1;
        std::vector<int>& rest = restBindings_.emplace_back();
        for (size_t b = 0; b < bindings_.size(); ++b)
            if (!driven[b]) rest.push_back(int(b));
    }
    bound_ = true;
    const int first =
        controller_->defaultState.empty() ? 0 : controller_->stateIndex(controller_->defaultState);
    // The first state is entered without a fade and posed at once, so the object shows it before
    // the first update().
    enter(first, 0.0f);
    applyPose();
}

// The binding for (path, property), made on first use; -1 when the path leads nowhere.
int Animator::binding(const std::string& path, AnimatedProperty property) {
    SceneObject* target = path.empty() ? &sceneObject() : sceneObject().find(path);
    if (!target) {
        logOnce("path:" + path, concat("Animator on ", sceneObject().name(), ": no child at \"",
                                       path, "\"; its curves are skipped"));
        return -1;
    }
    // States that move the same property of the same child share one binding, which is what lets a
    // fade mix their values slot by slot.
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].target.get() == target && bindings_[i].property == property) return int(i);
    const Vec3 rest = restValue(target->transform(), property);
    // The rest value is whatever the transform holds at the moment of binding. Its rotation is
    // computed here once, so that steady poses need not convert it every frame.
    bindings_.push_back({Ref<SceneObject>(target), property, rest, quatFromEuler(rest)});
    return int(bindings_.size()) - 1;
}

// Checks both name and type, so a trigger cannot be set as a boolean or the reverse. A mismatch is
// logged once and gives -1, which callers treat as nothing to do.
int Animator::parameter(std::string_view name, ParameterType type) const {
    if (!bound_) return -1;
    const int i = controller_->parameterIndex(name);
    if (i < 0) {
        logOnce(concat("param:", name),
                concat("Animator on ", sceneObject().name(), ": no parameter \"", name, "\""));
        return -1;
    }
    if (controller_->parameters[size_t(i)].type != type) {
        logOnce(concat("type:", name),
                concat("Animator on ", sceneObject().name(), ": parameter \"", name, "\" is a ",
                       type == ParameterType::Bool ? "trigger" : "boolean", ", not a ",
                       type == ParameterType::Bool ? "boolean" : "trigger"));
        return -1;
    }
    return i;
}

// The trigger stays set across frames until a transition uses it or resetTrigger() clears it.
void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterType::Trigger); i >= 0) values_[size_t(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterType::Trigger); i >= 0) values_[size_t(i)] = 0;
}
bool Animator::getTrigger(std::string_view name) const {
    const int i = parameter(name, ParameterType::Trigger);
    return i >= 0 && values_[size_t(i)];
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, ParameterType::Bool); i >= 0) values_[size_t(i)] = value;
}
bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, ParameterType::Bool);
    return i >= 0 && values_[size_t(i)];
}

const std::string& Animator::currentStateName() const {
    return bound_ ? controller_->states[size_t(current_.state)].name : kNoState;
}

float Animator::normalizedTime() const {
    return bound_ ? float(current_.normalized) : 0.0f;
}

// Jumps without a fade and from the state's start, even if that state is already playing. The pose
// is written at once and does not wait for update().
void Animator::play(std::string_view state) {
    if (!bound_) return;
    const int i = controller_->stateIndex(state);
    if (i < 0) {
        logOnce(concat("state:", state),
                concat("Animator on ", sceneObject().name(), ": no state \"", state, "\""));
        return;
    }
    enter(i, 0.0f);
    applyPose();
}

// Makes `state` current with a fresh playhead. With a fade, the old playhead moves to previous_
// and goes on from where it was. A fade that interrupts another keeps only the state that was
// current, and the one before it is dropped. fadeDuration_ is above zero whenever fading_ is true,
// which applyPose() needs for its division.
void Animator::enter(int state, float fadeSeconds) {
    if (fadeSeconds > 0.0f && current_.state >= 0) {
        previous_ = current_;
        fading_ = true;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = fadeSeconds;
    } else {
        fading_ = false;
    }
    current_ = Playhead{};
    current_.state = state;
}

// All conditions must hold, and an empty list does. r.conditionParameters runs parallel to
// t.conditions and holds the parameter indices.
bool Animator::conditionsHold(const AnimatorTransition& t,
                              const AnimatorController::ResolvedTransition& r) const {
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const size_t i = size_t(r.conditionParameters[k]);
        const bool value = values_[i] != 0;
        if (controller_->parameters[i].type == ParameterType::Trigger
                ? !value
                : value != t.conditions[k].value)
            return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& s = controller_->states[size_t(current_.state)];
    const bool loops = s.clip && s.clip->loop;
    // A clip that holds its end, or an exit time of a full loop or more, is measured against the
    // total played. An exitTime of 2 on a looping clip thus waits for two whole loops.
    if (!loops || t.exitTime >= 1.0f) return current_.normalized >= t.exitTime;
    // Once per loop: did the last advance pass the exit point of some loop?
    const double before = current_.previousNormalized - t.exitTime;
    const double after = current_.normalized - t.exitTime;
    if (current_.normalized == current_.previousNormalized) return false;
    // With exitTime 0.75, moving from 1.70 to 1.80 gives 0.95 and 1.05; the floors are 0 and 1, so
    // the exit point was passed. From 1.80 to 1.90 both floors are 1 and nothing happens.
    return after >= 0.0 && std::floor(after) > std::floor(before);
}

// Takes the first transition that can fire, in the order the controller lists them, and stops
// there. Triggers are cleared only for the transition taken, so one that was set for a transition
// still waiting on its exit time is kept.
void Animator::evaluateTransitions() {
    const auto& resolved = controller_->resolvedTransitions();
    for (const int k : controller_->transitionsToCheck(current_.state)) {
        const AnimatorTransition& t = controller_->transitions[size_t(k)];
        const AnimatorController::ResolvedTransition& r = resolved[size_t(k)];
        // A negative r.from marks a transition from any state. Without this test, one whose
        // boolean condition stays true would restart its own target every frame.
        if (r.from < 0 && r.to == current_.state && !t.canTransitionToSelf) continue;
        if (!conditionsHold(t, r) || !exitTimeReached(t)) continue;
        // The transition that uses a trigger consumes it.
        for (const int i : r.conditionParameters)
            if (controller_->parameters[size_t(i)].type == ParameterType::Trigger)
                values_[size_t(i)] = 0;
        enter(r.to, t.duration);
        return;
    }
}

void Animator::update() {
    if (!bound_) return;
    const float dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    // Transitions come before the advance, so a trigger set since the last frame takes effect in
    // this one, and the exit-time test looks at the stretch played last frame.
    evaluateTransitions();
    const uint64_t generation = bindGeneration_;
    // After a rebind the playheads and tables belong to another controller, and bind() has already
    // posed it, so the rest of this frame is dropped.
    if (!advance(current_, dt) || generation != bindGeneration_) return;
    if (fading_) {
        // The outgoing state keeps playing during the fade, so its clip moves on and its events
        // still fire.
        if (!advance(previous_, dt) || generation != bindGeneration_) return;
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    applyPose();
}

// Moves one playhead forward and fires the events it passed. Returns false if an event rebound the
// Animator.
bool Animator::advance(Playhead& head, float seconds) {
    const AnimatorState& s = controller_->states[size_t(head.state)];
    const double from = head.played;
    head.played += double(std::max(0.0f, seconds)) * double(s.speed);
    // A state without a clip counts as 1 s long, so an exitTime of 0.5 at speed 1 means half a
    // second.
    const double length = s.clip ? double(s.clip->length) : 1.0;
    head.previousNormalized = head.normalized;
    // Not wrapped for looping clips: 2.5 means halfway through the third loop, which
    // exitTimeReached() relies on.
    head.normalized = head.played / length;
    // Copies: an event may switch states, which overwrites the playhead.
    const Playhead snapshot = head;
    // Cleared before the events run, while the snapshot keeps the old flag, so that an event at
    // time 0 fires on the first advance and not again.
    head.fresh = false;
    if (!s.clip || s.clip->events.empty()) return true;
    return fireEvents(snapshot, from, snapshot.played);
}

// Collects the events due between two play positions first and sends them afterwards, in time
// order across all events. `from` and `to` are total seconds played, not clip-local time.
bool Animator::fireEvents(const Playhead& head, double from, double to) {
    const AnimatorState& s = controller_->states[size_t(head.state)];
    const AnimationClipPtr clip = s.clip;  // kept alive while its events run
    const double length = clip->length;
    struct Due {
        double at;
        size_t event;
    };
    std::vector<Due> due;
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const double e = clip->events[i].time;
        // Fires at e, e + length, e + 2 length... (only e once for a clip that holds its end),
        // within (from, to], or [from, to] on the state's first advance.
        auto passes = [&](double at) { return (head.fresh ? at >= from : at > from) && at <= to; };
        if (!clip->loop) {
            if (passes(e)) due.push_back({e, i});
            continue;
        }
        // Starts at the last loop whose event is not after `from`. With length 2, an event at 0.5
        // and a step from 4.4 to 4.6, k starts at 1: 2.5 is too early, 4.5 fires, and 6.5 ends the
        // loop.
        double k = std::max(0.0, std::floor((from - e) / length));
        int count = 0;
        // Each loop's time from its whole-number index, so consecutive frames agree exactly on
        // where a boundary event lies.
        for (; count < kMaxFiresPerEventPerFrame; k += 1.0) {
            const double at = k * length + e;
            if (at > to) break;
            if (passes(at)) {
                due.push_back({at, i});
                ++count;
            }
        }
    }
    // A stable sort keeps events due at the same moment in the order the clip lists them.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    const uint64_t generation = bindGeneration_;
    for (const Due& d : due) {
        sendEvent(clip->events[d.event], *clip);
        // Only a rebind stops the remaining events; after a play() inside an operation, the rest
        // of this clip's due events are still sent.
        if (generation != bindGeneration_) return false;
    }
    return true;
}

void Animator::sendEvent(const AnimationEvent& event, const AnimationClip& clip) {
    // Refs: an operation may destroy components or add new ones while we go.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : sceneObject().components()) receivers.emplace_back(c.get());
    bool received = false;
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        // A component destroyed by an earlier receiver, or waiting to be, is passed over.
        if (!c || c->destroyPending()) continue;
        // typeid of the dereferenced pointer gives the component's actual class, under which its
        // operations are looked up.
        const ComponentType* type = ComponentTypes::instance().find(typeid(*c));
        const Operation* op = type ? type->operation(event.operation) : nullptr;
        if (!op) continue;
        (*op)(*c, event.argument);
        // Every component that has the operation gets the event, not just the first; the log line
        // is for events that reached none.
        received = true;
    }
    if (!received)
        logOnce("event:" + event.operation,
                concat("Animation event \"", event.operation, "\" of clip \"", clip.name,
                       "\": no component of ", sceneObject().name(), " has that operation"));
}

// Fills `pose` with one value per binding for the given playhead. The buffer must already have the
// size of bindings_.
void Animator::samplePose(const Playhead& head, std::vector<Vec3>& pose) const {
    // Every binding gets a value: the clip's where it drives one, else the rest pose.
    for (const int b : restBindings_[size_t(head.state)])
        pose[size_t(b)] = bindings_[size_t(b)].rest;
    const AnimatorState& s = controller_->states[size_t(head.state)];
    if (!s.clip) return;
    const AnimationClip::Sample& sample = s.clip->sampleAt(s.clip->localTime(head.played));
    const std::vector<int>& perCurve = curveBindings_[size_t(head.state)];
    for (size_t c = 0; c < s.clip->curves.size(); ++c)
        if (perCurve[c] >= 0) pose[size_t(perCurve[c])] = sample.values[c];
}

// Writes one value to its target, and does nothing if the target is gone. `rotation` is the
// ready-made quaternion for an Euler value and saves converting it again; without it the angles
// themselves are set.
void Animator::write(const Binding& binding, const Vec3& value, const Quat* rotation) {
    SceneObject* target = binding.target.get();
    if (!target) return;
    Transform& t = target->transform();
    switch (binding.property) {
        case AnimatedProperty::LocalPosition:
            t.setLocalPosition(value);
            break;
        case AnimatedProperty::LocalScale:
            t.setLocalScale(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            if (rotation)
                t.setLocalRotationAsIs(*rotation);
            else
                t.setLocalEulerAngles(value);
            break;
    }
}

// Used when no fade is running, so no mixing is needed and kept rotations can be written directly.
void Animator::applySteadyPose() {
    // The same values applyPose's buffers would carry, written in one pass: the rest pose where
    // the clip drives nothing, then each curve's value (a later curve on the same binding wins,
    // as it does in the buffer).
    for (const int b : restBindings_[size_t(current_.state)]) {
        const Binding& binding = bindings_[size_t(b)];
        write(binding, binding.rest, &binding.restRotation);
    }
    const AnimatorState& s = controller_->states[size_t(current_.state)];
    if (!s.clip) return;
    const AnimationClip::Sample& sample = s.clip->sampleAt(s.clip->localTime(current_.played));
    const std::vector<int>& perCurve = curveBindings_[size_t(current_.state)];
    for (size_t c = 0; c < s.clip->curves.size(); ++c) {
        // A curve whose path led nowhere has -1 and is skipped; the others still play.
        if (perCurve[c] < 0) continue;
        const bool turns = s.clip->curves[c].property == AnimatedProperty::LocalEulerAngles;
        write(bindings_[size_t(perCurve[c])], sample.values[c],
              turns ? &sample.rotations[c] : nullptr);
    }
}

void Animator::applyPose() {
    if (!fading_) {
        applySteadyPose();
        return;
    }
    // Poses live only while they are applied, so every animator shares two buffers: a crowd's
    // frame then touches the targets and the clips, not a pose buffer per animator.
    static std::vector<Vec3> poseFrom, poseTo;
    // The buffers may hold another animator's values, but samplePose() overwrites every slot up to
    // this size. They are static, so poses must be applied one at a time.
    poseTo.resize(bindings_.size());
    poseFrom.resize(bindings_.size());
    samplePose(current_, poseTo);
    samplePose(previous_, poseFrom);
    // The share of the new state: 0.05 s into a 0.2 s fade gives 0.25, a quarter new and three
    // quarters old. The clamp keeps the mix from overshooting.
    const float weight = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    for (size_t i = 0; i < bindings_.size(); ++i) {
        SceneObject* target = bindings_[i].target.get();
        if (!target) continue;
        Transform& t = target->transform();
        const Vec3& from = poseFrom[i];
        const Vec3& to = poseTo[i];
        switch (bindings_[i].property) {
            case AnimatedProperty::LocalPosition:
                t.setLocalPosition(glm::mix(from, to, weight));
                break;
            case AnimatedProperty::LocalScale:
                t.setLocalScale(glm::mix(from, to, weight));
                break;
            case AnimatedProperty::LocalEulerAngles:
                // Rotations are blended as quaternions, because mixing angles on either side of a
                // full turn would swing the long way round.
                t.setLocalRotation(glm::slerp(quatFromEuler(from), quatFromEuler(to), weight));
                break;
        }
    }
}

// The controller is registered through its getter and setter, so a name loaded from content goes
// through setControllerName() and is resolved at the right time. The time flag is a plain field,
// as update() reads it afresh each frame.
void registerAnimComponentTypes() {
    ComponentTypes::instance()
        .define<Animator>("Animator")
        .property<std::string>("controller", &Animator::controllerName,
                               &Animator::setControllerName)
        .field("useUnscaledTime", &Animator::useUnscaledTime);
}

}  // namespace gl
