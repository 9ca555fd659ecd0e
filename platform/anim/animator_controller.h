#pragma once
// An animation controller as data: parameters, states and the transitions between them. Built
// in code or loaded from content, shared by every Animator that uses it.
#include "platform/anim/animation_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace gl {

enum class ParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultValue = false;  // booleans only
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be null: the state holds the rest pose and fires nothing
    float speed = 1.0f;     // >= 0, multiplies the game's delta time
};

struct TransitionCondition {
    std::string parameter;
    // For a boolean, the value it must have; a trigger must be set (and this is ignored).
    bool value = true;
};

// Any-state transitions are listed with this as their `from`.
inline constexpr const char* kAnyState = "*";

struct AnimatorTransition {
    std::string from;  // a state's name, or kAnyState
    std::string to;
    std::vector<TransitionCondition> conditions;  // all must hold
    // With an exit time the transition also waits for the state's normalised time (1 = one
    // play of the clip). Below 1 on a looping state it is checked once per loop, at that point.
    bool hasExitTime = false;
    float exitTime = 1.0f;  // >= 0, normalised
    float duration = 0.0f;  // s of cross-fade, >= 0; 0 switches at once
    // Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order, any-state ones first
    std::string defaultState;                     // "" for the first state

    // Every problem found, one line each: the Animator refuses a controller that has any.
    std::vector<std::string> problems() const;
    int stateIndex(std::string_view state) const;          // -1 if absent
    int parameterIndex(std::string_view parameter) const;  // -1 if absent

    // The transitions' names as indices, for the per-frame checks of every Animator. Built on
    // first use: a controller is read-only once an Animator has bound it.
    struct ResolvedTransition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<int> conditionParameters;  // by condition
    };
    const std::vector<ResolvedTransition>& resolvedTransitions() const;
    // The transitions an Animator in `state` checks, by index, in the order it checks them:
    // those from any state first, then the state's own, each in the order written.
    const std::vector<int>& transitionsToCheck(int state) const;

private:
    mutable std::vector<ResolvedTransition> resolved_;
    mutable std::vector<std::vector<int>> toCheck_;  // by state
    mutable bool isResolved_ = false;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace gl
