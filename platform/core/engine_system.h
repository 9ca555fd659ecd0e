#pragma once
// A subsystem that the frame loop drives at fixed points (physics, navigation, tweens,
// drawing...). Systems of one phase run in the order they were added to the engine.
namespace gl {

class Time;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the fixed updates of one fixed step (physics steps and reports contacts here).
    virtual void fixedStep(float /*seconds*/) {}
    // After the components' updates.
    virtual void update(const Time&) {}
    // The tween phase, after routines and scheduled calls.
    virtual void tweens(const Time&) {}
    // After the components' late updates.
    virtual void lateUpdate(const Time&) {}
    virtual void draw() {}
    // After end-of-frame routines, before deferred destroys and scene loads.
    virtual void endOfFrame() {}
    // Around a scene load: before the old objects go, after the new ones exist.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
};

}  // namespace gl
