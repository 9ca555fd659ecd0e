/*
 * Supplies the parts that animation tests share: a component that records the events it receives,
 * short builders for clips and one-state controllers, and a fixture joining a recorder and an
 * Animator on one object. A test gives the animator a controller, runs the engine and then reads
 * the recorder or the scene.
 */
#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <memory>
#include <string>
#include <vector>

namespace gl::test {

// Receives animation events by name, as game components do.
struct EventRecorder : Component {
    std::vector<double> hits;        // game time of each "Hit"
    std::vector<int> argumentsSeen;  // arguments of each "Take"
    void hit() { hits.push_back(time().time()); }
    void take(int value) { argumentsSeen.push_back(value); }
};

// Events reach the recorder through the names "Hit" and "Take", so clips in tests must use exactly
// these.
inline void registerRecorder() {
    ComponentTypes::instance()
        .define<EventRecorder>("AnimTestEventRecorder")
        .operation("Hit", &EventRecorder::hit)
        .operation("Take", &EventRecorder::take);
}

inline AnimationClipPtr clip(std::string name, float length, bool loop,
                             std::vector<AnimationEvent> events = {},
                             std::vector<TransformCurve> curves = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->events = std::move(events);
    c->curves = std::move(curves);
    return c;
}

// One state playing `c`.
inline AnimatorControllerPtr single(AnimationClipPtr c) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "single";
    ctrl->states.push_back({"Only", std::move(c), 1.0f});
    return ctrl;
}

struct AnimFixture {
    AnimFixture() {
        registerRecorder();
        recorder = &object.addComponent<EventRecorder>();
        animator = &object.addComponent<Animator>();
    }
    Engine engine;
    // Initialised from the engine, so it must stay declared after it.
    SceneObject& object = engine.scene().createObject("legs");
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

}  // namespace gl::test
