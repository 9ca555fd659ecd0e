#pragma once
// The world fixture with what the catapult, its sand ball and the trap need: the two animator
// controllers they drive, a ball template ("SandBall", with a "Dust" effect), foot parts and
// the balls in flight. The ground and the registry are the world fixture's.
#include "platform/anim/animation_library.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "world/sand_ball.h"
#include "world_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

class HazardsTest : public WorldTest {
protected:
    static constexpr float kBallRadius = 0.25f;
    static constexpr float kBallDamage = 10.0f;
    static constexpr float kBallLife = 1.5f;  // timeToDestroy of the ball template, s

    HazardsTest() {
        auto* animations = engine.system<gl::AnimationLibrary>();
        animations->add("Catapult", catapultController());
        animations->add("SandBall", ballController());
        writeTemplate("Dust", R"({"object": {"name": "Dust"}})");
        writeBall("SandBall", 1.0f);
    }

    // A ball template of the given mass, as content makes one.
    void writeBall(const std::string& name, float mass) {
        const std::string components = gl::concat(
            R"([{"type": "SphereCollider", "fields": {"radius": )", kBallRadius, "}},",
            R"({"type": "Rigidbody", "fields": {"mass": )", mass, "}},",
            R"({"type": "Animator", "fields": {"controller": "SandBall"}},)",
            R"({"type": "SandBall", "fields": {"damage": )", kBallDamage, R"(, "timeToDestroy": )",
            kBallLife, R"(, "destructionParticles": "Dust"}}])");
        writeTemplate(name, R"({"object": {"name": "SandBall", "tag": "SandBall", "components": )" +
                                components + "}}");
    }

    // Idle -> Firing on the trigger "Fire", back to Idle after 0.3 s.
    static gl::AnimatorControllerPtr catapultController() {
        auto c = std::make_shared<gl::AnimatorController>();
        c->name = "Catapult";
        c->parameters = {{"Fire", gl::ParameterType::Trigger}};
        c->states = {{"Idle", nullptr}, {"Firing", nullptr}};
        gl::AnimatorTransition fire{"Idle", "Firing", {{"Fire"}}};
        gl::AnimatorTransition back{"Firing", "Idle", {}, true, 0.3f};
        c->transitions = {fire, back};
        return c;
    }

    // Flying -> Destroyed while the boolean "IsDestroyed" holds.
    static gl::AnimatorControllerPtr ballController() {
        auto c = std::make_shared<gl::AnimatorController>();
        c->name = "SandBall";
        c->parameters = {{"IsDestroyed", gl::ParameterType::Bool}};
        c->states = {{"Flying", nullptr}, {"Destroyed", nullptr}};
        c->transitions = {{"Flying", "Destroyed", {{"IsDestroyed", true}}}};
        return c;
    }

    // A part of a foot (or anything else by its tag): a kinematic box, as the legs carry them.
    gl::SceneObject& part(const std::string& name, const std::string& tag, const gl::Vec3& at,
                          const gl::Vec3& size = {1, 1, 1}) {
        gl::SceneObject& object = engine.scene().createObject(name);
        object.setTag(tag);
        object.transform().setPosition(at);
        object.addComponent<gl::BoxCollider>().setSize(size);
        object.addComponent<gl::Rigidbody>().setKinematic(true);
        return object;
    }

    void run(double seconds) { engine.run(int(seconds / kFrame + 0.5), kFrame); }

    std::vector<SandBall*> balls() const { return engine.scene().findComponents<SandBall>(); }

    int rootsNamed(const std::string& name) const {
        int n = 0;
        for (const gl::SceneObject* root : engine.scene().roots()) n += root->name() == name;
        return n;
    }

    // Steps until the ball lands; its position then, or NaN if it never did.
    gl::Vec3 landingOf(SandBall& ball, double maxSeconds = 5.0) {
        if (runUntil([&] { return ball.hasHit; }, maxSeconds) < 0) return gl::Vec3(NAN);
        return ball.transform().position();
    }
};

}  // namespace game::test
