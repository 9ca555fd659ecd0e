/*
 * Turns animation JSON into an AnimatorController, gathering problems as it goes instead of
 * stopping at the first. The two public functions differ only in where the JSON comes from, and
 * both hand the parsed document to readController(). That fills one controller in order of
 * dependence: parameters and clips, then states, then transitions, because later sections look up
 * names in earlier ones. The helpers report through one JsonReader into result.errors, and the
 * controller is handed over only if that list is still empty at the end.
 */
#include "platform/anim/animation_file.h"

#include "platform/anim/clip_reading.h"
#include "platform/anim/json_reading.h"
#include "platform/core/log.h"

#include <set>

namespace gl {

using anim_file::indexed;
using anim_file::join;
using anim_file::Json;
using anim_file::JsonReader;

namespace {

// A parameter with a bad field is still added, so that conditions naming it resolve and one
// mistake does not bring a second error with it. Only an entry that fails the object check is left
// out.
void readParameters(JsonReader& r, const Json& doc, AnimatorController& out) {
    const Json* list = r.list(doc, "parameters", "");
    if (!list) return;
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& p = (*list)[i];
        const std::string at = indexed("parameters", i);
        if (!r.object(p, at, {"name", "type", "default"})) continue;
        AnimatorParameter parameter;
        if (auto name = r.string(p, "name", at, true)) {
            parameter.name = *name;
            if (name->empty())
                r.problem(join(at, "name"), "empty");
            else if (!seen.insert(*name).second)
                r.problem(join(at, "name"), concat("a second parameter named \"", *name, "\""));
        }
        if (auto type = r.string(p, "type", at, true)) {
            if (*type == "bool")
                parameter.type = ParameterType::Bool;
            else if (*type != "trigger")
                r.problem(join(at, "type"), concat("\"", *type, "\" is not one of trigger, bool"));
        }
        // The type has to be read before this point, because a default is accepted for a bool
        // only.
        if (auto value = r.boolean(p, "default", at)) {
            if (parameter.type == ParameterType::Trigger)
                r.problem(join(at, "default"), "a trigger has no default (it starts unset)");
            parameter.defaultValue = *value;
        }
        out.parameters.push_back(std::move(parameter));
    }
}

void readStates(JsonReader& r, const Json& doc, const anim_file::ClipsByName& clips,
                AnimatorController& out) {
    const Json* list = r.list(doc, "states", "");
    if (!list) {
        // The list is null for an absent key but also for a value of the wrong kind, so the key
        // itself is tested before it is called missing.
        if (!doc.contains("states")) r.problem("states", "missing");
        return;
    }
    if (list->empty()) r.problem("states", "no states");
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        const std::string at = indexed("states", i);
        if (!r.object(s, at, {"name", "clip", "speed"})) continue;
        AnimatorState state;
        if (auto name = r.string(s, "name", at, true)) {
            state.name = *name;
            // kAnyState is reserved because a transition's "from" uses it as a wildcard, and a
            // state of that name could not be told apart from it.
            if (name->empty())
                r.problem(join(at, "name"), "empty");
            else if (*name == kAnyState)
                r.problem(join(at, "name"), concat("\"", kAnyState, "\" means any state"));
            else if (!seen.insert(*name).second)
                r.problem(join(at, "name"), concat("a second state named \"", *name, "\""));
        }
        // A state without a clip holds the rest pose; null says so explicitly.
        if (auto c = s.find("clip"); c != s.end() && !c->is_null()) {
            if (auto clip = r.string(s, "clip", at, false)) {
                // An unknown clip leaves state.clip null, which would play as the rest pose; the
                // error recorded here keeps such a controller from being handed out.
                if (auto found = clips.find(*clip); found != clips.end())
                    state.clip = found->second;
                else
                    r.problem(join(at, "clip"), concat("no clip named \"", *clip, "\""));
            }
        }
        // Without a speed the state plays at 1, the clip's own pace.
        state.speed = r.number(s, "speed", at, false, 0.0f).value_or(1.0f);
        out.states.push_back(std::move(state));
    }
}

// Reads the conditions of one transition. The controller must already hold its parameters, since
// each name is looked up there.
void readConditions(JsonReader& r, const Json& t, const std::string& where,
                    const AnimatorController& controller, AnimatorTransition& out) {
    const Json* list = r.list(t, "conditions", where);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& c = (*list)[i];
        const std::string at = indexed(join(where, "conditions"), i);
        if (!r.object(c, at, {"parameter", "value"})) continue;
        TransitionCondition condition;
        const std::optional<std::string> name = r.string(c, "parameter", at, true);
        // Stays -1 for a missing or unknown name, and the trigger check below then skips the
        // lookup by index.
        const int index = name ? controller.parameterIndex(*name) : -1;
        if (name) {
            condition.parameter = *name;
            if (index < 0) r.problem(join(at, "parameter"), concat("no parameter \"", *name, "\""));
        }
        if (auto value = r.boolean(c, "value", at)) {
            condition.value = *value;
            // A trigger condition asks only whether the trigger is set, so a value written here
            // would have no effect when the Animator tests it.
            if (index >= 0 && controller.parameters[size_t(index)].type == ParameterType::Trigger)
                r.problem(join(at, "value"),
                          concat("\"", *name, "\" is a trigger: it takes no value"));
        }
        out.conditions.push_back(std::move(condition));
    }
}

// Runs after readStates(), because both ends of a transition are looked up among the states in
// out.
void readTransitions(JsonReader& r, const Json& doc, AnimatorController& out) {
    const Json* list = r.list(doc, "transitions", "");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        const std::string at = indexed("transitions", i);
        if (!r.object(t, at,
                      {"from", "to", "conditions", "exitTime", "fade", "canTransitionToSelf"}))
            continue;
        AnimatorTransition transition;
        if (auto from = r.string(t, "from", at, true)) {
            transition.from = *from;
            // "from" may be the wildcard, but "to" must be a real state: the Animator has to know
            // which one to enter.
            if (*from != kAnyState && out.stateIndex(*from) < 0)
                r.problem(join(at, "from"), concat("no state \"", *from, "\""));
        }
        if (auto to = r.string(t, "to", at, true)) {
            transition.to = *to;
            if (out.stateIndex(*to) < 0)
                r.problem(join(at, "to"), concat("no state \"", *to, "\""));
        }
        readConditions(r, t, at, out, transition);
        // Presence sets the flag, not the value, so an exitTime of 0 still counts as one.
        if (t.contains("exitTime")) {
            transition.hasExitTime = true;
            transition.exitTime = r.number(t, "exitTime", at, true, 0.0f).value_or(1.0f);
        }
        // Without a fade the duration is 0, and the Animator then cuts straight to the new state.
        transition.duration = r.number(t, "fade", at, false, 0.0f).value_or(0.0f);
        if (auto self = r.boolean(t, "canTransitionToSelf", at)) {
            transition.canTransitionToSelf = *self;
            // The Animator looks at this flag only for transitions from any state; a transition
            // from a named state to itself is allowed without it.
            if (transition.from != kAnyState)
                r.problem(join(at, "canTransitionToSelf"),
                          concat("only transitions from \"", kAnyState, "\" take it"));
        }
        // Conditions of the wrong kind also leave the list empty. Calling that transition
        // unconditional would mislead, so the message is held back; a real empty list with no
        // exitTime still gets it.
        const bool conditionsBroken = t.contains("conditions") && !t.at("conditions").is_array();
        if (transition.conditions.empty() && !transition.hasExitTime && !conditionsBroken)
            r.problem(at, "neither a condition nor an exitTime: it would fire on every frame");
        out.transitions.push_back(std::move(transition));
    }
}

// The controller of a parsed file, or none with every problem in result.errors.
void readController(const Json& doc, const std::string& display, std::string name,
                    AnimationFileResult& result) {
    JsonReader r(display, result.errors);
    if (!r.object(doc, "",
                  {"description", "parameters", "clips", "states", "defaultState", "transitions"}))
        return;
    // Authors note what the clips expect of the animated object here; nothing reads it.
    if (auto d = doc.find("description"); d != doc.end() && !d->is_string())
        r.problem("description", concat("expected a string, found ", anim_file::kindName(*d)));

    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    readParameters(r, doc, *controller);
    const anim_file::ClipsByName clips = anim_file::readClips(r, doc);
    readStates(r, doc, clips, *controller);
    // The default state is optional. When the name is left empty, the Animator starts in the first
    // state of the list.
    if (auto first = r.string(doc, "defaultState", "", false)) {
        controller->defaultState = *first;
        if (controller->stateIndex(*first) < 0)
            r.problem("defaultState", concat("no state \"", *first, "\""));
    }
    readTransitions(r, doc, *controller);

    // The controller's own checks should find nothing the reading did not; they stay as the
    // last word on what the Animator accepts.
    if (result.errors.empty())
        for (const std::string& p : controller->problems()) r.problem("", p);
    // The errors are tested again because the controller's own checks just above may have added
    // some.
    if (result.errors.empty()) result.controller = std::move(controller);
}

}  // namespace

// Text that does not parse leaves doc empty, so the result carries the parser's errors and a null
// controller.
AnimationFileResult parseAnimationFile(std::string_view text, const std::string& display,
                                       std::string name) {
    AnimationFileResult result;
    if (auto doc = content::parseJsonText(text, display, result.errors))
        readController(*doc, display, std::move(name), result);
    return result;
}

// Same path as parseAnimationFile() once the JSON is loaded; a file that cannot be read ends with
// errors and no controller.
AnimationFileResult readAnimationFile(const std::filesystem::path& file, const std::string& display,
                                      std::string name) {
    AnimationFileResult result;
    if (auto doc = content::readJsonFile(file, display, result.errors))
        readController(*doc, display, std::move(name), result);
    return result;
}

}  // namespace gl
