/*
 * Checks when components are created, enabled, started, updated and destroyed, and what happens to
 * objects and references around those moments. Most tests add a Recorder, which writes each
 * callback into a Journal, then step the engine and compare the entries in order. Creation runs at
 * once outside a batch, start waits for the first frame in which the component is enabled, and
 * destruction waits for the end of a frame. Tests therefore clear the journal between stages, to
 * look at a single stage alone.
 */
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace gl::test {
namespace {

constexpr double kStep = 0.02;  // one frame, one physics step

TEST(Lifecycle, CreateEnableThenStartBeforeFirstUpdate) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.scene().createObject("a").addComponent<Recorder>(journal);
    EXPECT_EQ(journal, (Journal{"create", "enable"}));  // at once, outside a batch

    engine.step(kStep);
    EXPECT_EQ(journal, (Journal{"create", "enable", "start", "fixed", "update", "late"}));

    journal.clear();
    engine.step(kStep);
    EXPECT_EQ(journal, (Journal{"fixed", "update", "late"}));  // start ran once
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.scene().createObject("parent");
    SceneObject& child = engine.scene().createObject("child", &parent);
    Recorder& rec = child.addComponent<Recorder>(journal);
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(rec);
    engine.step(kStep);
    journal.clear();

    // Only the parent is named; the child and its component have to follow it.
    engine.scene().destroy(parent);
    EXPECT_TRUE(parentRef && childRef && recRef) << "still there until the frame ends";
    EXPECT_EQ(engine.scene().find("child"), &child);

    engine.step(kStep);
    // The doomed component still gets a full last frame before it is disabled and destroyed.
    EXPECT_EQ(journal, (Journal{"fixed", "update", "late", "disable", "destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    EXPECT_EQ(engine.scene().find("child"), nullptr);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

// Updates only; its other phases are the empty defaults, which take it out of those phases.
class UpdateOnly : public Component {
public:
    UpdateOnly(Journal& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}
    void update() override {
        journal_->push_back(label_);
        if (spawnOnce_) {
            // Cleared before adding, so that this runs once. The new component starts with the
            // flag false and so adds none of its own.
            spawnOnce_ = false;
            sceneObject().addComponent<UpdateOnly>(*journal_, label_ + "'");
            sceneObject().addComponent<Component>();  // idle, among busy ones
        }
    }
    bool spawnOnce_ = false;

private:
    Journal* journal_;
    std::string label_;
};

TEST(Lifecycle, IdleComponentsLeaveThePhasesAndTheOthersKeepTheirOrder) {
    // Components with nothing to do are dropped from the frame loops after their first frame;
    // the ones left, and those added while a loop runs, must still run in creation order, each
    // once per frame.
    Journal journal;
    Engine engine;
    SceneObject& o = engine.scene().createObject("o");
    o.addComponent<Component>();
    UpdateOnly& a = o.addComponent<UpdateOnly>(journal, "a");
    o.addComponent<Component>();
    o.addComponent<Recorder>(journal, "r");
    o.addComponent<UpdateOnly>(journal, "b");
    a.spawnOnce_ = true;
    engine.step(kStep);
    // Within a phase the order is that of creation, hence a before r and b after it. The component
    // a' was added during this update and does not appear until the next frame.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:start", "r:fixed", "a", "r:update", "b",
                                "r:late"}));
    journal.clear();
    engine.step(kStep);
    // Although a created it, a' runs after b, since it was created later.
    EXPECT_EQ(journal, (Journal{"r:fixed", "a", "r:update", "b", "a'", "r:late"}));

    // The list is a, b, a' in creation order, so index 1 is b.
    o.getComponents<UpdateOnly>()[1]->setEnabled(false);  // b: skipped, not forgotten
    journal.clear();
    engine.step(kStep);
    EXPECT_EQ(journal, (Journal{"r:fixed", "a", "r:update", "a'", "r:late"}));
    o.getComponents<UpdateOnly>()[1]->setEnabled(true);
    // Takes effect at the end of the first of the two frames below, so a appears once more and
    // then is gone, without disturbing the order of the rest.
    engine.scene().destroy(a);
    journal.clear();
    engine.run(2, kStep);
    EXPECT_EQ(journal, (Journal{"r:fixed", "a", "r:update", "b", "a'", "r:late", "r:fixed",
                                "r:update", "b", "a'", "r:late"}));
}

TEST(Lifecycle, RefOutlivingItsEngineTestsEmptyAndMatchesNothingLater) {
    Ref<SceneObject> stale;  // like a static field across scene loads and test cases
    {
        Engine first;
        stale = &first.scene().createObject("first");
        EXPECT_TRUE(stale);
    }
    EXPECT_FALSE(stale);
    Engine second;  // its first object takes the same slot and generation
    SceneObject& fresh = second.scene().createObject("second");
    // The handles are equal, so a reference that compared handles alone would now point at an
    // object of another engine. It has to stay empty all the same.
    EXPECT_EQ(fresh.handle(), stale.handle());
    EXPECT_FALSE(stale);
}

TEST(Lifecycle, TimedDestroyWaitsInGameTime) {
    Engine engine;
    Ref<SceneObject> ref(engine.scene().createObject("doomed"));
    // The delay counts game time: four frames make 0.08 s, the 50 frames at scale 0 add nothing,
    // and one more frame reaches 0.1 s.
    engine.scene().destroy(*ref, 0.1);
    engine.run(4, kStep);  // 0.08 s
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(0.0f);
    engine.run(50, kStep);
    EXPECT_TRUE(ref) << "game time stands still at time scale 0";
    engine.time().setTimeScale(1.0f);
    engine.run(1, kStep);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    Journal journal;
    Engine engine;
    SceneObject& o = engine.scene().createObject("o");
    Ref<Recorder> a(o.addComponent<Recorder>(journal, "a"));
    o.addComponent<Recorder>(journal, "b");
    // Passing a component and not its object removes that component alone; its neighbour b must go
    // on getting its phases.
    engine.scene().destroy(*a);
    engine.step(kStep);
    EXPECT_FALSE(a);
    ASSERT_EQ(o.getComponents<Recorder>().size(), 1u);
    journal.clear();
    engine.step(kStep);
    EXPECT_EQ(journal, (Journal{"b:fixed", "b:update", "b:late"}));
}

TEST(Lifecycle, HidingAParentDisablesChildrenAndShowingEnablesThem) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.scene().createObject("parent");
    SceneObject& child = engine.scene().createObject("child", &parent);
    child.addComponent<Recorder>(journal);
    engine.step(kStep);
    journal.clear();

    // Disabling reaches down to the child's component, while the child's own active flag stays as
    // it was. That is how showing the parent again can restore it.
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    engine.step(kStep);
    EXPECT_EQ(journal, (Journal{"disable"})) << "no updates while hidden";

    journal.clear();
    parent.setActive(true);
    engine.step(kStep);
    // No create or start here: both run once in a component's life, while enable runs each time it
    // is shown.
    EXPECT_EQ(journal, (Journal{"enable", "fixed", "update", "late"}));
}

TEST(Lifecycle, ComponentOnHiddenObjectIsCreatedWhenFirstShown) {
    Journal journal;
    Engine engine;
    SceneObject& o = engine.scene().createObject("panel");
    // Hidden before the component is added; on an active object, create and enable would have run
    // inside addComponent.
    o.setActive(false);
    Recorder& rec = o.addComponent<Recorder>(journal);
    engine.step(kStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(rec.created());

    o.setActive(true);
    engine.step(kStep);
    EXPECT_EQ(journal, (Journal{"create", "enable", "start", "fixed", "update", "late"}));
}

TEST(Lifecycle, DisabledComponentStartsOnlyWhenEnabled) {
    Journal journal;
    Engine engine;
    Recorder& rec = engine.scene().createObject("o").addComponent<Recorder>(journal);
    rec.setEnabled(false);
    engine.step(kStep);
    // The component was enabled for a moment when it was added, but disabled again before any
    // frame, so start has not run.
    EXPECT_EQ(journal, (Journal{"create", "enable", "disable"}));
    journal.clear();
    rec.setEnabled(true);
    engine.step(kStep);
    // Start had been held back, not lost, and still comes before the first fixed step.
    EXPECT_EQ(journal, (Journal{"enable", "start", "fixed", "update", "late"}));
}

TEST(Lifecycle, BatchRunsCreationAfterEveryObjectExists) {
    // A component that looks for another object in onCreate finds it only if the whole scene
    // is there first, as it is when a scene is loaded.
    struct Finder : Component {
        bool found = false;
        void onCreate() override { found = sceneObject().scene().find("later") != nullptr; }
    };
    Engine engine;
    Scene& scene = engine.scene();
    // Until endBatch, objects and components are added without their onCreate being run.
    scene.beginBatch();
    Finder& finder = scene.createObject("first").addComponent<Finder>();
    scene.createObject("later");
    EXPECT_FALSE(finder.created());
    // Runs the held-back creation before it returns, so no step is needed for the checks below.
    scene.endBatch();
    EXPECT_TRUE(finder.created());
    EXPECT_TRUE(finder.found);
}

TEST(Lifecycle, FindComponentsReturnsActiveOnesInCreationOrder) {
    Journal journal;
    Engine engine;
    Scene& scene = engine.scene();
    Recorder& a = scene.createObject("a").addComponent<Recorder>(journal);
    SceneObject& hidden = scene.createObject("hidden");
    hidden.addComponent<Recorder>(journal);
    // Its component has already been created and enabled, yet hiding the object is enough to take
    // it out of the search.
    hidden.setActive(false);
    Recorder& c = scene.createObject("c").addComponent<Recorder>(journal);
    EXPECT_EQ(scene.findComponents<Recorder>(), (std::vector<Recorder*>{&a, &c}));
    EXPECT_EQ(scene.find("hidden"), nullptr);
    EXPECT_EQ(scene.findIncludingInactive("hidden"), &hidden);
}

TEST(Lifecycle, FindComponentsKeepsCreationOrderAcrossDerivedTypes) {
    struct Loud : Recorder {
        using Recorder::Recorder;
    };
    Journal journal;
    Engine engine;
    Scene& scene = engine.scene();
    Recorder& a = scene.createObject("a").addComponent<Recorder>(journal);
    Loud& b = scene.createObject("b").addComponent<Loud>(journal);
    Recorder& c = scene.createObject("c").addComponent<Recorder>(journal);
    Ref<SceneObject> gone(scene.createObject("gone"));
    gone->addComponent<Loud>(journal);
    scene.destroy(*gone);
    // Removes the object "gone" for real before d is added, so the order is also tested after a
    // component of the derived type has disappeared.
    engine.step(kStep);
    Loud& d = scene.createObject("d").addComponent<Loud>(journal);
    // A search by base type has to merge both types by creation order, not list one type after the
    // other.
    EXPECT_EQ(scene.findComponents<Recorder>(), (std::vector<Recorder*>{&a, &b, &c, &d}));
    EXPECT_EQ(scene.findComponents<Loud>(), (std::vector<Loud*>{&b, &d}));
    EXPECT_EQ(scene.findComponent<Recorder>(), &a);
    a.sceneObject().setActive(false);
    // With a hidden, the first active match is b, found through its base type.
    EXPECT_EQ(scene.findComponent<Recorder>(), &b);
}

TEST(Lifecycle, SceneLoadKeepsPersistentObjectsOnly) {
    Journal journal;
    Engine engine;
    int builds = 0;
    // The comma operator lets each builder count its call and create its object in one statement.
    engine.setBuildList({{"Splash", [&](Scene& s) { ++builds, s.createObject("splashThing"); }},
                         {"Level_1", [&](Scene& s) { ++builds, s.createObject("levelThing"); }}});
    engine.loadScene(0);
    // Carries out the requested load at once, without running a frame.
    engine.loadPendingScene();
    SceneObject& linker = engine.scene().createObject("ReferenceLinker");
    // Set on the parent alone; the child below has to survive through it.
    linker.setPersistent(true);
    SceneObject& linkerChild = engine.scene().createObject("child", &linker);
    Ref<SceneObject> splashThing(engine.scene().find("splashThing"));

    EXPECT_TRUE(engine.loadScene("Level_1"));
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "a load waits for the end of the frame";
    engine.step(kStep);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Level_1");
    EXPECT_FALSE(splashThing);
    // Compares addresses: the very same objects must remain, not new ones with equal names.
    EXPECT_EQ(engine.scene().find("ReferenceLinker"), &linker);
    EXPECT_EQ(engine.scene().find("child"), &linkerChild);
    EXPECT_NE(engine.scene().find("levelThing"), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST(Lifecycle, LoadingAnUnknownSceneIsRefusedAndLogged) {
    Engine engine;
    // The list has index 0 only. The empty builder is never called, since neither load below names
    // this scene.
    engine.setBuildList({{"Splash", nullptr}});
    LogCapture log;
    EXPECT_FALSE(engine.loadScene(3));
    EXPECT_FALSE(engine.loadScene("Level_ChestSmash"));
    EXPECT_TRUE(log.contains("build index 3"));
    EXPECT_TRUE(log.contains("Level_ChestSmash"));
    engine.step(kStep);
    // Refused requests leave nothing pending, so after a frame there is still no active scene,
    // which reads as -1.
    EXPECT_EQ(engine.activeSceneIndex(), -1);
}

}  // namespace
}  // namespace gl::test
