// The order of one frame, as documented at the top of engine.h.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/scene_object.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

// Writes one entry per engine phase, so its place among the component entries shows where systems
// run in the frame.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(Journal& j) : journal_(&j) {}
    void fixedStep(float) override { journal_->push_back("sys:fixedStep"); }
    void update(const Time&) override { journal_->push_back("sys:update"); }
    void tweens(const Time&) override { journal_->push_back("sys:tweens"); }
    void lateUpdate(const Time&) override { journal_->push_back("sys:late"); }
    void draw() override { journal_->push_back("sys:draw"); }
    void endOfFrame() override { journal_->push_back("sys:endOfFrame"); }

private:
    // Not owned: the journal has to outlive the engine that holds this system.
    Journal* journal_;
};

class Routines : public Component {
public:
    explicit Routines(Journal& j) : journal_(&j) {}
    Routine run() {
        // Resumes after the updates and before the tweens of the frame; the second wait below
        // resumes after drawing but before the systems' endOfFrame.
        co_await NextFrame{};
        journal_->push_back("routine");
        co_await EndOfFrame{};
        journal_->push_back("endOfFrameRoutine");
    }
    void onDestroy() override { journal_->push_back("destroyed"); }

private:
    Journal* journal_;
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.addSystem(std::make_unique<RecordingSystem>(journal));
    SceneObject& o = engine.scene().createObject("o");
    o.addComponent<Recorder>(journal, "c");
    auto& r = o.addComponent<Routines>(journal);
    r.startRoutine(r.run());
    // Destruction is deferred, so the object still goes through the whole next frame and its
    // disable and destroy entries come last.
    engine.scene().destroy(o);
    // Drops the create and enable entries written when the recorder was added.
    journal.clear();

    engine.time().setFixedDeltaTime(0.01f);  // two fixed steps in a 0.02 s frame
    engine.step(0.02);
    // Fixed steps alternate: components, then systems, for the first 0.01 s, and the same again
    // for the second. Start comes once, ahead of both.
    EXPECT_EQ(journal, (Journal{"c:start", "c:fixed", "sys:fixedStep", "c:fixed", "sys:fixedStep",
                                "c:update", "sys:update", "routine", "sys:tweens", "c:late",
                                "sys:late", "sys:draw", "endOfFrameRoutine", "sys:endOfFrame",
                                "c:disable", "c:destroy", "destroyed"}));
}

TEST(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Has to be set before the first step, as update dereferences it.
        Journal* journal;
        bool spawned = false;
        void update() override {
            if (spawned) return;
            spawned = true;
            // Create and enable run at once inside this call, while the other phases wait for the
            // next frame.
            sceneObject().scene().createObject("late").addComponent<Recorder>(*journal, "new");
        }
    };
    Journal journal;
    Engine engine;
    engine.scene().createObject("spawner").addComponent<Spawner>().journal = &journal;
    engine.step(0.02);
    // No late entry either: the new component is left out of the rest of the frame in which it was
    // added.
    EXPECT_EQ(journal, (Journal{"new:create", "new:enable"}));
    journal.clear();
    engine.step(0.02);
    EXPECT_EQ(journal, (Journal{"new:start", "new:fixed", "new:update", "new:late"}));
}

}  // namespace
}  // namespace gl::test
