// Particle emission and simulation, driven by the engine's frames (no GL).
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

class Particles : public ::testing::Test {
protected:
    // Every effect sits at (1, 2, 3), the start that the fall test measures against. The settings
    // are replaced before the first frame runs, and the engine is a parameter so that a test can
    // build the same effect in two engines.
    ParticleSystem& add(ParticleSettings settings, Engine& e) {
        SceneObject& o = e.scene().createObject("Fx");
        o.transform().setPosition({1, 2, 3});
        auto& ps = o.addComponent<ParticleSystem>();
        ps.settings() = std::move(settings);
        return ps;
    }
    Engine engine{7};
};

TEST_F(Particles, BurstsEmitTheirCountAtTheirTime) {
    ParticleSettings s;
    s.startLifetime = 5.0f;
    // Listed out of time order on purpose: the burst at 0 s must fire first although it comes
    // second.
    s.bursts = {{0.5f, 7}, {0.0f, 12}};
    ParticleSystem& ps = add(s, engine);
    engine.step(0.1);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    // Six frames make 0.6 s, past the burst at 0.5 s: 12 + 7 = 19. With a lifetime of 5 s none has
    // died by then.
    engine.run(5, 0.1);
    EXPECT_EQ(ps.particleCount(), 19);
    engine.run(10, 0.1);  // the cycle is over: nothing more
    EXPECT_EQ(ps.particleCount(), 19);
}

TEST_F(Particles, RateEmitsPerSecondAndStopEndsEmission) {
    ParticleSettings s;
    s.rateOverTime = 20.0f;
    s.looping = true;
    // Far longer than the two simulated seconds, so the live count equals the number emitted. At
    // 30 frames a second each frame owes 2/3 of a particle, hence the tolerance of 1.
    s.startLifetime = 100.0f;
    ParticleSystem& ps = add(s, engine);
    engine.run(30, 1.0 / 30.0);
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    engine.run(30, 1.0 / 30.0);
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(Particles, ParticlesLiveTheirLifetimeFallAndFade) {
    ParticleSettings s;
    s.bursts = {{0.0f, 5}};
    s.startLifetime = 1.0f;
    // With no speed of their own only gravity moves the particles, so x must stay at 1 while y
    // drops below 2.
    s.startSpeed = 0.0f;
    s.gravity = 1.0f;
    s.startColor = Color::red();
    ParticleSystem& ps = add(s, engine);
    engine.run(5, 0.1);
    ASSERT_EQ(ps.particleCount(), 5);
    const Particle& p = ps.particles()[0];
    EXPECT_LT(p.position.y, 2.0f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);
    // Born at the end of the first frame, 0.4 s old after four more.
    EXPECT_NEAR(p.currentColor(true).a, 0.6f, 1e-3f);
    EXPECT_EQ(p.currentColor(true).r, 1.0f);
    // Six more frames take the age from 0.4 s to the full lifetime of 1 s.
    engine.run(6, 0.1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());  // a finished cycle stops once its particles are gone
}

TEST_F(Particles, SameSeedSameParticles) {
    ParticleSettings s;
    s.bursts = {{0.0f, 20}};
    s.coneAngle = 60.0f;
    Engine other{7};
    ParticleSystem& a = add(s, engine);
    ParticleSystem& b = add(s, other);
    engine.run(3, 0.05);
    other.run(3, 0.05);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) {
        // Compared exactly, not nearly: equal engines must do the same arithmetic in the same
        // order.
        EXPECT_EQ(a.particles()[size_t(i)].position, b.particles()[size_t(i)].position);
        // Born in the first frame, pulled by gravity for two: undo that to see the start.
        const Vec3 start = a.particles()[size_t(i)].velocity + Vec3(0, 9.81f * 0.1f, 0);
        // No start speed is set above, so 3 is the settings' default. The cone angle is measured
        // from straight up to the edge, with 0.01 degrees for rounding.
        EXPECT_NEAR(glm::length(start), 3.0f, 1e-3f);
        EXPECT_LE(angleBetween(start, Vec3(0, 1, 0)), 60.01f);
    }
}

TEST_F(Particles, EmittingLeavesTheGamesDrawsAlone) {
    ParticleSettings s;
    s.bursts = {{0.0f, 20}};
    s.coneAngle = 60.0f;
    Engine without{7};
    add(s, engine);
    engine.run(3, 0.05);
    without.run(3, 0.05);
    // Had the 20 particles drawn from the engine's own generator, its next value would differ from
    // that of the engine without an effect.
    EXPECT_EQ(engine.random().value(), without.random().value());
}

TEST_F(Particles, NotPlayingOnAwakeWaitsForPlay) {
    ParticleSettings s;
    s.playOnAwake = false;
    s.bursts = {{0.0f, 3}};
    ParticleSystem& ps = add(s, engine);
    engine.run(3, 0.1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.play();
    // The burst at 0 s fires in the first frame after play(), so the 0.3 s spent waiting do not
    // count towards its time.
    engine.step(0.1);
    EXPECT_EQ(ps.particleCount(), 3);
}

}  // namespace
}  // namespace gl
