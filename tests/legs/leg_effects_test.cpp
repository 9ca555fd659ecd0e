/*
 * Steps an engine by hand through overlapping stomp shows, to pin down that a new show leaves the
 * hides already pending in place, so the particles can go dark before the latest show's time is
 * up.
 */
#include "legs/leg_effects.h"
#include "legs/register_legs_types.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LegEffects, StompParticlesShowForTheirTimeAndEachShowSchedulesItsOwnHide) {
    registerLegsTypes();
    gl::Engine engine;
    gl::SceneObject& particles = engine.scene().createObject("Particles");
    particles.setActive(false);
    auto& effects = engine.scene().createObject("Leg").addComponent<LegEffects>();
    effects.StompParticles = particles;
    effects.DisableStompTime = 0.5f;

    effects.ShowStompEffect();
    EXPECT_TRUE(particles.activeSelf());
    engine.run(15, 0.02);  // 0.3 s
    effects.ShowStompEffect();
    engine.run(15, 0.02);  // 0.6 s: the first hide has run
    EXPECT_FALSE(particles.activeSelf());
    effects.ShowStompEffect();
    EXPECT_TRUE(particles.activeSelf());
    engine.run(5, 0.02);  // 0.7 s: the second hide, due at 0.8 s, has not
    EXPECT_TRUE(particles.activeSelf()) << "the show at 0.6 s is cut short at 0.8 s";
    // Six frames reach 0.82 s: past the second show's hide at 0.8 s, yet before the third show's
    // own at 1.1 s, so the older hide is what ends it.
    engine.run(6, 0.02);
    EXPECT_FALSE(particles.activeSelf());
}

}  // namespace
}  // namespace game
