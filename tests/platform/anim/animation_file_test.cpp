/*
 * Feeds JSON text to the animation file parser and checks both sides of its contract: a good file
 * becomes a controller that an Animator can play, and a bad one yields located errors and a null
 * controller. The first test goes the whole way from a written file through the library to frames
 * played by the engine; the others call parseAnimationFile directly. Event operations are checked
 * against the registered component types, so tests whose files name operations register the
 * recorder before parsing.
 */
#include "platform/anim/animation_file.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "tests/platform/anim/anim_files_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gl {
namespace {

using test::AnimFilesFixture;

// Idle (loop) -Step-> Step (twice as fast; moves Foot up 2 over its 1 s, hands 7 to Take at
// 0.5 and hits at its end) -exit, fade 0.25-> Idle.
const char* const kLegsFile = R"({
  "parameters": [{"name": "Step", "type": "trigger"},
                 {"name": "IsDead", "type": "bool", "default": true}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Idle"},
             {"name": "Step", "clip": "Step", "speed": 2},
             {"name": "Dead", "clip": null}],
  "transitions": [
    {"from": "Idle", "to": "Step", "conditions": [{"parameter": "Step"}]},
    {"from": "Step", "to": "Idle", "exitTime": 1, "fade": 0.25}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Step", "length": 1,
     "curves": [{"path": "Foot", "property": "position",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}],
     "events": [{"time": 0.5, "operation": "Take", "argument": 7},
                {"time": 1, "operation": "Hit"}]}]
})";

// Follows file values through to their effect at run time: the bool's default, the state's speed,
// the curve on Foot and the two events. The order matters, as the first checks need the step half
// played and the last ones need it finished.
TEST(AnimationFile, LoadsIntoAWorkingController) {
    AnimFilesFixture f;
    f.content.write("Legs", kLegsFile);
    Animator& animator = f.animated("Legs");
    // A fatal check, because a file that failed to load would make each later expectation fail for
    // the same cause.
    ASSERT_NE(animator.controller(), nullptr);
    EXPECT_EQ(animator.controllerName(), "Legs");
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_TRUE(animator.getBool("IsDead"));

    // Frames without the trigger come first, to show that the conditional transition does not fire
    // on its own.
    f.engine.run(2, 0.1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setTrigger("Step");
    f.engine.run(3, 0.1);  // 0.6 s into the step at speed 2
    EXPECT_EQ(animator.currentStateName(), "Step");
    // At 0.6 the Take event at 0.5 has passed and the Hit event at 1 has not, which tells the two
    // apart.
    EXPECT_EQ(f.recorder->argumentsSeen, std::vector<int>{7});
    EXPECT_TRUE(f.recorder->hits.empty());
    const SceneObject* foot = animator.sceneObject().find("Foot");
    ASSERT_NE(foot, nullptr);
    // The curve runs linearly from 0 to 2 over one second, so at 0.6 the height is 2 * 0.6 = 1.2.
    EXPECT_NEAR(foot->transform().localPosition().y, 1.2f, 1e-4f);

    // The clip gains 0.2 a frame, so two frames take it from 0.6 to its end at 1. The other two
    // leave room for the exit transition, which may be taken on a later frame than the one that
    // reaches the end.
    f.engine.run(4, 0.1);
    EXPECT_EQ(f.recorder->hits.size(), 1u);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

// Checks written and omitted keys together. State B has no clip, the second curve has no
// interpolation, the first transition has no exitTime and the last event has no argument, so their
// fallbacks are pinned next to the explicit values.
TEST(AnimationFile, ReadsEveryValueItNames) {
    // Must come before the parse: an operation that no registered component type offers is an
    // error, and Hit and Take come from the recorder.
    test::registerRecorder();
    const AnimationFileResult read = parseAnimationFile(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}],
      "states": [{"name": "A", "clip": "Spin", "speed": 0.5}, {"name": "B"}],
      "defaultState": "B",
      "transitions": [
        {"from": "*", "to": "A", "conditions": [{"parameter": "On", "value": false}],
         "canTransitionToSelf": true},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "exitTime": 0.75,
         "fade": 0.2}],
      "clips": [{"name": "Spin", "length": 2, "loop": true,
        "curves": [{"path": "Hips/Leg", "property": "euler", "interpolation": "smooth",
                    "keys": [{"time": 0, "value": [1, 2, 3]}, {"time": 2, "value": [4, 5, 6]}]},
                   {"property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}]}],
        "events": [{"time": 0, "operation": "Hit", "argument": true},
                   {"time": 1, "operation": "Hit", "argument": 0.5},
                   {"time": 2, "operation": "Take", "argument": "x"},
                   {"time": 2, "operation": "Take"}]}]
    })",
                                                        "animations/Spin.json", "Spin");
    // Fatal, since the controller is null whenever there are errors and the next line dereferences
    // it. The message prints the errors themselves.
    ASSERT_TRUE(read.errors.empty()) << formatErrors(read.errors);
    const AnimatorController& c = *read.controller;
    EXPECT_EQ(c.name, "Spin");
    EXPECT_EQ(c.defaultState, "B");
    ASSERT_EQ(c.parameters.size(), 2u);
    EXPECT_EQ(c.parameters[1].type, ParameterType::Bool);
    // States keep the order of the file, so A is at index 0 although the default state is B.
    EXPECT_FLOAT_EQ(c.states[0].speed, 0.5f);
    EXPECT_EQ(c.states[1].clip, nullptr);

    // The "*" of the file becomes kAnyState, and the condition's false is kept, so this transition
    // waits for On to be off.
    const AnimatorTransition& any = c.transitions[0];
    EXPECT_EQ(any.from, kAnyState);
    EXPECT_TRUE(any.canTransitionToSelf);
    EXPECT_FALSE(any.conditions[0].value);
    // Leaving out exitTime is not the same as giving 0: it clears hasExitTime, and the transition
    // then depends on its conditions alone.
    EXPECT_FALSE(any.hasExitTime);
    const AnimatorTransition& exit = c.transitions[1];
    EXPECT_TRUE(exit.hasExitTime);
    EXPECT_FLOAT_EQ(exit.exitTime, 0.75f);
    // The file calls this value "fade"; the transition stores it as duration.
    EXPECT_FLOAT_EQ(exit.duration, 0.2f);

    // The state named its clip "Spin"; the parser has turned that name into a pointer to the clip,
    // so the clip's contents are reached through the state.
    const AnimationClip& clip = *c.states[0].clip;
    EXPECT_TRUE(clip.loop);
    EXPECT_FLOAT_EQ(clip.length, 2.0f);
    ASSERT_EQ(clip.curves.size(), 2u);
    EXPECT_EQ(clip.curves[0].path, "Hips/Leg");
    EXPECT_EQ(clip.curves[0].property, AnimatedProperty::LocalEulerAngles);
    EXPECT_EQ(clip.curves[0].track.interpolation, Interpolation::Smooth);
    EXPECT_EQ(clip.curves[0].track.keys[1].value, Vec3(4, 5, 6));
    EXPECT_EQ(clip.curves[1].path, "");
    EXPECT_EQ(clip.curves[1].property, AnimatedProperty::LocalScale);
    // No interpolation was written for this curve, and linear is what it gets.
    EXPECT_EQ(clip.curves[1].track.interpolation, Interpolation::Linear);
    ASSERT_EQ(clip.events.size(), 4u);
    // The JSON type picks the type of the argument: true gives a bool, 0.5 a float and "x" a
    // string. Without the key the argument equals a default-constructed OperationArg.
    EXPECT_EQ(clip.events[0].argument, OperationArg(true));
    EXPECT_EQ(clip.events[1].argument, OperationArg(0.5f));
    EXPECT_EQ(clip.events[2].argument, OperationArg(std::string("x")));
    EXPECT_EQ(clip.events[3].argument, OperationArg());
    // An event may sit exactly on the end of the clip, here 2 s of 2 s. Just times beyond the
    // length are refused, as the table in the next test shows.
    EXPECT_FLOAT_EQ(clip.events[2].time, 2.0f);
}

// Each mistake an author can make, with the line that reports it.
TEST(AnimationFile, ReportsEachProblemWhereItIs) {
    // Hit and Take have to be known operations here, so that the misspelt name in the table is the
    // one reported as unknown.
    test::registerRecorder();
    // A broken file and the start of the message it must produce. Places are written as a path
    // with indexes from 0, so states[1].name is the name of the second state.
    struct Case {
        const char* text;
        const char* line;  // after "animations/T.json: "
    };
    // Some values sit just past a limit. 1e39 fits a double but not a float, whose largest value
    // is about 3.4e38, and 3000000000 is above 2147483647, the largest 32-bit signed integer. In
    // the first case the text is 12 characters long, so column 13 is the place right after it,
    // where the parser still wanted input. Several transitions carry an exitTime of 1 because one
    // with neither a condition nor an exit time is a mistake of its own.
    const Case cases[] = {
        {R"({"states": [)", "bad JSON at line 1, column 13"},
        {R"([])", "expected an object, found a list"},
        {R"({})", "states: missing"},
        {R"({"states": []})", "states: no states"},
        {R"({"states": {}})", "states: expected a list, found an object"},
        {R"({"states": [{"name": "A"}], "stats": 1})", "stats: unknown key"},
        {R"({"states": [{"name": "A"}], "description": 3})",
         "description: expected a string, found a number"},
        {R"({"states": [{"clip": null}]})", "states[0].name: missing"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})",
         R"(states[1].name: a second state named "A")"},
        {R"({"states": [{"name": "*"}]})", R"(states[0].name: "*" means any state)"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})",
         R"(states[0].clip: no clip named "Nope")"},
        {R"({"states": [{"name": "A", "speed": -1}]})",
         "states[0].speed: -1 is out of range (it must be >= 0)"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})",
         "states[0].speed: expected a number, found a string"},
        {R"({"states": [{"name": "A", "speed": 1e39}]})",
         "states[0].speed: the number is too large"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", R"(defaultState: no state "B")"},
        {R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "float"}]})",
         R"(parameters[0].type: "float" is not one of trigger, bool)"},
        {R"({"states": [{"name": "A"}], "parameters": [{"type": "bool"}]})",
         "parameters[0].name: missing"},
        {R"({"states": [{"name": "A"}],
             "parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "trigger"}]})",
         R"(parameters[1].name: a second parameter named "P")"},
        {R"({"states": [{"name": "A"}],
             "parameters": [{"name": "P", "type": "trigger", "default": true}]})",
         "parameters[0].default: a trigger has no default (it starts unset)"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "X", "to": "A", "exitTime": 1}]})",
         R"(transitions[0].from: no state "X")"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "exitTime": 1}]})",
         "transitions[0].to: missing"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Y", "exitTime": 1}]})",
         R"(transitions[0].to: no state "Y")"},
        {R"({"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q"}]}]})",
         R"(transitions[0].conditions[0].parameter: no parameter "Q")"},
        {R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "trigger"}],
             "transitions": [{"from": "A", "to": "A",
                              "conditions": [{"parameter": "P", "value": false}]}]})",
         R"(transitions[0].conditions[0].value: "P" is a trigger: it takes no value)"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "fade": 1}]})",
         "transitions[0]: neither a condition nor an exitTime: it would fire on every frame"},
        {R"({"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "exitTime": 1, "fade": -0.1}]})",
         "transitions[0].fade: -0.1 is out of range (it must be >= 0)"},
        {R"({"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "exitTime": null}]})",
         "transitions[0].exitTime: expected a number, found null"},
        {R"({"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "exitTime": 1,
                              "canTransitionToSelf": true}]})",
         R"(transitions[0].canTransitionToSelf: only transitions from "*" take it)"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 0}]})",
         "clips[0].length: 0 is out of range (it must be > 0)"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C"}]})", "clips[0].length: missing"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1, "loop": 1}]})",
         "clips[0].loop: expected true or false, found a number"},
        {R"({"states": [{"name": "A"}],
             "clips": [{"name": "C", "length": 1}, {"name": "C", "length": 2}]})",
         R"(clips[1].name: a second clip named "C")"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "curves": [{"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]})",
         R"(clips[0].curves[0].property: "rotation" is not one of position, euler, scale)"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1, "curves": [
             {"property": "scale", "interpolation": "cubic",
              "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]})",
         R"(clips[0].curves[0].interpolation: "cubic" is not one of linear, smooth)"},
        {R"({"states": [{"name": "A"}],
             "clips": [{"name": "C", "length": 1, "curves": [{"property": "scale"}]}]})",
         "clips[0].curves[0].keys: missing"},
        {R"({"states": [{"name": "A"}],
             "clips": [{"name": "C", "length": 1,
                        "curves": [{"property": "scale", "keys": []}]}]})",
         "clips[0].curves[0].keys: no keys"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]}]})",
         "clips[0].curves[0].keys[0].value: expected a list of 3 numbers, found a list of 2"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, "a", 1]}]}]}]})",
         "clips[0].curves[0].keys[0].value[1]: expected a number, found a string"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "curves": [{"property": "scale", "keys": [{"value": [1, 1, 1]}]}]}]})",
         "clips[0].curves[0].keys[0].time: missing"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "curves": [{"property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]},
                                                        {"time": 0.2, "value": [1, 1, 1]}]}]}]})",
         "clips[0].curves[0].keys[1].time: 0.2 s comes before the key ahead of it (0.5 s)"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "curves": [{"property": "scale", "keys": [{"time": 2, "value": [1, 1, 1]}]}]}]})",
         "clips[0].curves[0].keys[0].time: 2 s lies after the end of the clip (1 s)"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1, "curves": [
             {"path": "Foot", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
             {"path": "Foot", "property": "position",
              "keys": [{"time": 1, "value": [0, 0, 0]}]}]}]})",
         R"(clips[0].curves[1]: a second position curve for "Foot")"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "events": [{"time": 1.5, "operation": "Hit"}]}]})",
         "clips[0].events[0].time: 1.5 s lies after the end of the clip (1 s)"},
        {R"({"states": [{"name": "A"}],
             "clips": [{"name": "C", "length": 1, "events": [{"time": 0}]}]})",
         "clips[0].events[0].operation: missing"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "events": [{"time": 0, "operation": "OnStompImpactt"}]}]})",
         R"(clips[0].events[0].operation: no component type has an operation "OnStompImpactt")"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "events": [{"time": 0, "operation": "Take", "argument": [1]}]}]})",
         "clips[0].events[0].argument: expected a boolean, number or string, found a list"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1,
             "events": [{"time": 0, "operation": "Take", "argument": 3000000000}]}]})",
         "clips[0].events[0].argument: the whole number does not fit a 32-bit integer"},
        {R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1, "events": [3]}]})",
         "clips[0].events[0]: expected an object, found a number"},
    };
    for (const Case& c : cases) {
        const AnimationFileResult read = parseAnimationFile(c.text, "animations/T.json", "T");
        // The path passed to the parser opens each message, so an error that lost its file name
        // would not match either.
        const std::string expected = std::string("animations/T.json: ") + c.line;
        // Looks through all the errors rather than at the first, since one mistake may bring
        // others along. rfind with position 0 can match just at the start, which makes this a
        // prefix test: the text after the expected part, such as the detail of a JSON error, is
        // free to change.
        const bool found =
            std::any_of(read.errors.begin(), read.errors.end(),
                        [&](const ContentError& e) { return e.text().rfind(expected, 0) == 0; });
        // front() on an empty vector is undefined, so the case without errors gets its own words.
        EXPECT_TRUE(found) << "expected: " << expected << "\n got: "
                           << (read.errors.empty() ? "no problem" : read.errors.front().text());
        // One error is enough to withhold the controller; a partly read one is never handed out in
        // these cases.
        EXPECT_EQ(read.controller, nullptr) << c.text;
    }
}

// The parser goes on after a problem, within an object and from one list to the next. The three
// here are the unknown clip "Nope", the speed of -2 and the unknown state "B", so an author can
// mend them in one go.
TEST(AnimationFile, ReportsEveryProblemOfAFileAtOnce) {
    const AnimationFileResult read = parseAnimationFile(
        R"({"states": [{"name": "A", "clip": "Nope", "speed": -2}],
            "transitions": [{"from": "B", "to": "A", "exitTime": 1}]})",
        "animations/T.json", "T");
    EXPECT_EQ(read.errors.size(), 3u);
    EXPECT_EQ(read.controller, nullptr);
}

// Input that is far from a controller must come back as errors through the normal result. A crash
// or an escaping exception would end the test instead of failing one expectation.
TEST(AnimationFile, GarbageGivesProblemsNotACrash) {
    // 200000 open brackets: a parser that recursed once per level without a limit could run out of
    // stack here.
    const std::string deep(200000, '[');
    // The nesting is tried at the top level and again below a known key, as a value there is
    // reached by another route. 1e999 and 1e400 are well-formed JSON numbers but too big for a
    // double, and the last input puts a value of the wrong type into each of its four lists.
    const std::string inputs[] = {
        "",
        "\xff\xfe\x00{",
        deep,
        R"({"states": )" + deep,
        "null",
        "1e999",
        R"({"states": [[[[[[{"name": {"name": "A"}}]]]]]]})",
        R"({"states": [{"name": "A"}], "clips": [{"name": "C", "length": 1e400}]})",
        R"({"states": ["A"], "parameters": [null], "transitions": [7], "clips": [true]})",
    };
    for (const std::string& text : inputs) {
        const AnimationFileResult read = parseAnimationFile(text, "animations/T.json", "T");
        // Cut to 40 characters, or a failure on the deep input would print 200000 brackets. substr
        // accepts a count longer than the text, so short inputs need no special case.
        EXPECT_FALSE(read.errors.empty()) << text.substr(0, 40);
        EXPECT_EQ(read.controller, nullptr);
    }
}

}  // namespace
}  // namespace gl
