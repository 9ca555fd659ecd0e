/*
 * Turns a controller's transitions, written with names, into indices and per-state check lists,
 * and reports what makes a controller unusable. resolvedTransitions fills the mutable cache on its
 * first call; transitionsToCheck goes through it, so both return references into the same cache.
 * Nothing here clears that cache, so later changes to the states, parameters or transitions would
 * not show in it. problems works on the names alone and leaves the cache untouched.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/log.h"

#include <cmath>
#include <set>

namespace gl {

// With duplicate names the first one wins, so a later namesake cannot be reached by name; problems
// reports such duplicates.
int AnimatorController::stateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

const std::vector<AnimatorController::ResolvedTransition>& AnimatorController::resolvedTransitions()
    const {
    if (isResolved_) return resolved_;
    resolved_.clear();
    for (const AnimatorTransition& t : transitions) {
        ResolvedTransition r;
        // -1 stands both for any state and for a name not found, so the result is right only for a
        // controller without problems: a misspelled from would count as any state.
        r.from = t.from == kAnyState ? -1 : stateIndex(t.from);
        r.to = stateIndex(t.to);
        for (const TransitionCondition& c : t.conditions)
            r.conditionParameters.push_back(parameterIndex(c.parameter));
        resolved_.push_back(std::move(r));
    }
    // Every state gets a list, if only an empty one. With states A and B and transitions 0: A to
    // B, 1: any to A, 2: B to A, pass 0 puts 1 into both lists and pass 1 appends 0 to A's and 2
    // to B's, giving {1, 0} and {1, 2}.
    toCheck_.assign(states.size(), {});
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < resolved_.size(); ++k) {
            const int from = resolved_[k].from;
            if (pass == 0 && from < 0) {
                for (std::vector<int>& list : toCheck_) list.push_back(int(k));
            } else if (pass == 1 && from >= 0) {
                toCheck_[size_t(from)].push_back(int(k));
            }
        }
    isResolved_ = true;
    return resolved_;
}

// The state must be a real index: the -1 that stateIndex gives for an unknown name would become a
// huge subscript.
const std::vector<int>& AnimatorController::transitionsToCheck(int state) const {
    resolvedTransitions();
    return toCheck_[size_t(state)];
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    if (states.empty()) out.push_back("no states");
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        out.push_back(concat("default state \"", defaultState, "\" does not exist"));
    std::set<std::string, std::less<>> seen;
    for (const AnimatorParameter& p : parameters)
        if (!seen.insert(p.name).second)
            out.push_back(concat("parameter \"", p.name, "\" is defined twice"));
    seen.clear();
    for (const AnimatorState& s : states) {
        if (!seen.insert(s.name).second)
            out.push_back(concat("state \"", s.name, "\" is defined twice"));
        // NaN < 0 is false, so the range test alone would let NaN through; isfinite catches it.
        if (!std::isfinite(s.speed) || s.speed < 0.0f)
            out.push_back(concat("state \"", s.name, "\": speed ", s.speed, " (it must be >= 0)"));
        if (s.clip)
            if (std::string why = s.clip->problem(); !why.empty())
                out.push_back(concat("state \"", s.name, "\": clip \"", s.clip->name, "\": ", why));
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = concat("transition ", i, " (", t.from, " -> ", t.to, "): ");
        if (t.from != kAnyState && stateIndex(t.from) < 0)
            out.push_back(where + "no state \"" + t.from + "\"");
        if (stateIndex(t.to) < 0) out.push_back(where + "no state \"" + t.to + "\"");
        if (!std::isfinite(t.duration) || t.duration < 0.0f)
            out.push_back(concat(where, "duration ", t.duration, " (it must be >= 0)"));
        if (!std::isfinite(t.exitTime) || t.exitTime < 0.0f)
            out.push_back(concat(where, "exit time ", t.exitTime, " (it must be >= 0)"));
        // It would fire on every frame.
        if (t.conditions.empty() && !t.hasExitTime)
            out.push_back(where + "neither a condition nor an exit time");
        for (const TransitionCondition& c : t.conditions)
            if (parameterIndex(c.parameter) < 0)
                out.push_back(where + "no parameter \"" + c.parameter + "\"");
    }
    return out;
}

}  // namespace gl
