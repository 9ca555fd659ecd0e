// The controllers the game ships under content/animations, played against stand-ins that
// offer the operations their events call.
#include "platform/anim/animation_library.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "tests/platform/anim/anim_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace gl {
namespace {

// Notes the game time of every call by operation name.
struct CallLog : Component {
    // Times are kept in call order, so the first call of an operation is at index 0.
    std::map<std::string, std::vector<double>> calls;
    void note(const char* operation) { calls[operation].push_back(time().time()); }
    // Uses find because operator[] would add an entry for an operation that was never called, and
    // cannot be used in a const method.
    size_t count(const std::string& operation) const {
        auto it = calls.find(operation);
        return it == calls.end() ? 0 : it->second.size();
    }
};
// The method names matter less than the operation names registered for them in the fixture, which
// are what the events in the files call.
struct LegEffectsStandIn : CallLog {
    void ShowStompEffect() { note("ShowStompEffect"); }
    void Stomp() { note("Stomp"); }
};
struct HumanStandIn : CallLog {
    void OnAttack() { note("OnAttack"); }
};
struct IntroStandIn : CallLog {
    void LoadNextScene() { note("LoadNextScene"); }
};

struct ShippedFixture {
    ShippedFixture() {
        // Registered before the library reads a file, because reading checks each event's
        // operation against the known component types.
        auto& types = ComponentTypes::instance();
        types.define<LegEffectsStandIn>("AnimTestLegEffects")
            .operation("ShowStompEffect", &LegEffectsStandIn::ShowStompEffect)
            .operation("Stomp", &LegEffectsStandIn::Stomp);
        types.define<HumanStandIn>("AnimTestHuman").operation("OnAttack", &HumanStandIn::OnAttack);
        types.define<IntroStandIn>("AnimTestIntro")
            .operation("LoadNextScene", &IntroStandIn::LoadNextScene);
        // The engine takes over the library; the pointer kept here merely borrows it and is good
        // for as long as the fixture's engine.
        library = &engine.addSystem(std::make_unique<AnimationLibrary>(GIANTLEGS_TEST_CONTENT_DIR));
    }
    // An object with the children the controller's description asks for, the stand-in and an
    // Animator on `controller`.
    template <class StandIn>
    std::pair<Animator*, StandIn*> make(const std::string& controller,
                                        std::initializer_list<const char*> children) {
        SceneObject& object = engine.scene().createObject(controller);
        object.setActive(false);
        // "Body/LeftArm" is a child "LeftArm" of the child "Body" made before it.
        for (const std::string child : children) {
            // "Body/LeftArm" splits into the parent "Body" and the name "LeftArm". For "Weapon"
            // rfind gives npos, and npos + 1 wraps to 0, so substr below takes the whole name.
            const size_t slash = child.rfind('/');
            SceneObject* parent =
                slash == std::string::npos ? &object : object.find(child.substr(0, slash));
            EXPECT_NE(parent, nullptr) << child;
            // EXPECT_NE records a failure and carries on, so a missing parent still has to be
            // skipped here.
            if (parent) engine.scene().createObject(child.substr(slash + 1), parent);
        }
        StandIn& standIn = object.addComponent<StandIn>();
        Animator& animator = object.addComponent<Animator>();
        animator.setControllerName(controller);
        object.setActive(true);
        return {&animator, &standIn};
    }
    Engine engine;
    AnimationLibrary* library = nullptr;
    // As a member it starts capturing before the constructor's body runs, so lines logged during
    // setup also count in the tests that want an empty log.
    LogCapture log;
};

TEST(ShippedAnimations, HaveNoProblems) {
    ShippedFixture f;
    const ContentErrors problems = f.library->checkFiles();
    EXPECT_TRUE(problems.empty()) << formatErrors(problems);
    // A folder with no files would give no problems either, so the three controllers are loaded by
    // name as well.
    for (const char* name : {"Leg", "Human", "Intro"}) EXPECT_NE(f.library->get(name), nullptr);
}

TEST(ShippedAnimations, LegStompReportsItsImpactOnceThenRests) {
    ShippedFixture f;
    auto [animator, effects] = f.make<LegEffectsStandIn>("Leg", {"Model"});
    ASSERT_EQ(animator->currentStateName(), "Idle");
    animator->setTrigger("Stomp");
    f.engine.run(25, 0.02);  // 0.5 s: the leg is up
    EXPECT_EQ(animator->currentStateName(), "Stomp");
    EXPECT_GT(animator->sceneObject().find("Model")->transform().localPosition().y, 1.0f);
    EXPECT_EQ(effects->count("Stomp"), 0u);
    // 2 s in all, long enough for a second impact to show up if the stomp repeated.
    f.engine.run(75, 0.02);
    ASSERT_EQ(effects->count("Stomp"), 1u);
    EXPECT_EQ(effects->count("ShowStompEffect"), 1u);
    // An event fires on the frame that reaches its time, so the call can come up to one 0.02 s
    // frame late; 0.021 allows for that and a little rounding.
    EXPECT_NEAR(effects->calls["Stomp"][0], 0.62, 0.021);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(animator->sceneObject().find("Model")->transform().localPosition().y, 0.0f, 1e-5f);
    // The streamed part is evaluated just on failure, when there is a line for front() to return.
    EXPECT_TRUE(f.log.lines().empty()) << f.log.lines().front();
}

TEST(ShippedAnimations, LegStepPlaysAndReturnsToIdle) {
    ShippedFixture f;
    auto [animator, effects] = f.make<LegEffectsStandIn>("Leg", {"Model"});
    animator->setTrigger("Step");
    f.engine.step(0.1);
    EXPECT_EQ(animator->currentStateName(), "Step");
    // 1.1 s after the trigger the step must be over, without having called the stomp's operation.
    f.engine.run(10, 0.1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(effects->count("Stomp"), 0u);
}

TEST(ShippedAnimations, HumanStabsWhileAttackingAndStaysDead) {
    ShippedFixture f;
    // Body is listed before its limbs because make looks up each parent among the children already
    // created.
    auto [animator, human] = f.make<HumanStandIn>(
        "Human",
        {"Body", "Body/LeftArm", "Body/RightArm", "Body/LeftLeg", "Body/RightLeg", "Weapon"});
    EXPECT_EQ(animator->currentStateName(), "Run");
    animator->setBool("IsAttacking", true);
    f.engine.run(120, 0.02);  // 2.4 s: three stabs of a 0.8 s loop
    EXPECT_EQ(animator->currentStateName(), "Attack");
    // One stab per pass of the loop, and 2.4 / 0.8 = 3.
    EXPECT_EQ(human->count("OnAttack"), 3u);
    animator->setBool("IsAttacking", false);
    f.engine.step(0.02);
    EXPECT_EQ(animator->currentStateName(), "Run");

    animator->setTrigger("IsStunned");
    f.engine.step(0.02);
    EXPECT_EQ(animator->currentStateName(), "Stunned");
    f.engine.run(240, 0.02);  // 4.8 s: still dizzy
    EXPECT_EQ(animator->currentStateName(), "Stunned");
    // Together with the entering frame this makes 261 frames, or 5.22 s. He was still stunned at
    // 4.82 s, so the return to Run falls between the two.
    f.engine.run(20, 0.02);
    EXPECT_EQ(animator->currentStateName(), "Run");

    animator->setBool("IsDead", true);
    f.engine.step(0.02);
    EXPECT_EQ(animator->currentStateName(), "Dead");
    // Both ways out that worked from Run are tried again; for a further second neither may leave
    // Dead or add a stab to the three.
    animator->setTrigger("IsStunned");
    animator->setBool("IsAttacking", true);
    f.engine.run(50, 0.02);
    EXPECT_EQ(animator->currentStateName(), "Dead");
    EXPECT_EQ(human->count("OnAttack"), 3u);
    EXPECT_TRUE(f.log.lines().empty()) << f.log.lines().front();
}

TEST(ShippedAnimations, IntroAsksForTheNextSceneOnceAtItsEnd) {
    ShippedFixture f;
    auto [animator, intro] = f.make<IntroStandIn>("Intro", {"Logo"});
    // 4 s, twice the time of the event, so a second request would be counted.
    f.engine.run(200, 0.02);
    ASSERT_EQ(intro->count("LoadNextScene"), 1u);
    EXPECT_NEAR(intro->calls["LoadNextScene"][0], 2.0, 0.021);
    EXPECT_TRUE(f.log.lines().empty()) << f.log.lines().front();
}

}  // namespace
}  // namespace gl
