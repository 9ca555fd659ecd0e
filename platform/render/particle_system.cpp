/*
 * Keeps a list of living particles and moves it on one step per frame. update passes the frame's
 * time to simulate, which ages, moves and removes particles first, then walks the emission cycle,
 * so a newborn is not moved until the next step. Bursts and the steady rate both go through emit
 * to spawnOne, where the particle limit is applied. playing_ outlasts emitting_ at the natural end
 * of a cycle, while stop clears both at once.
 */
#include "platform/render/particle_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

namespace gl {

namespace {
constexpr float kGravity = 9.81f;
float finiteOr(float v, float fallback) {
    return isFinite(v) ? v : fallback;
}
}  // namespace

Color Particle::currentColor(bool fadeOut) const {
    // The lifetime test also avoids a division by zero. With lifetime 2, age 0.5 and alpha 0.8,
    // left is 0.75 and the result's alpha is 0.6.
    if (!fadeOut || lifetime <= 0.0f) return color;
    const float left = std::clamp(1.0f - age / lifetime, 0.0f, 1.0f);
    return color.withAlpha(color.a * left);
}

// At start rather than at enable, so settings made right after adding the component count.
void ParticleSystem::start() {
    if (settings_.playOnAwake && !playing_) play();
}

void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
}

// The half-open interval makes a burst on the border of two steps fire once, in the later one.
void ParticleSystem::fireBursts(float from, float to) {
    for (const ParticleBurst& b : settings_.bursts)
        if (b.time >= from && b.time < to) emit(b.count);
}

void ParticleSystem::stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    // At the limit the request is dropped, not queued; a negative limit counts as 0.
    if (int(particles_.size()) >= std::max(0, settings_.maxParticles)) return;
    Random& rng = engine().effectsRandom();
    // A direction in a cone about up: uniform on the spherical cap.
    const float maxAngle = std::clamp(finiteOr(settings_.coneAngle, 0.0f), 0.0f, 180.0f);
    const float cosMax = std::cos(maxAngle * kDegToRad);
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cap's area.
    // With a coneAngle of 90, a draw of 0.5 gives cosA 0.5, 60 degrees off the axis.
    const float cosA = 1.0f - rng.value() * (1.0f - cosMax);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float turn = rng.range(0.0f, 360.0f) * kDegToRad;
    const Vec3 local(sinA * std::cos(turn), cosA, sinA * std::sin(turn));

    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * finiteOr(settings_.startSpeed, 0.0f);
    p.lifetime = std::max(0.0f, finiteOr(settings_.startLifetime, 0.0f));
    p.size = std::max(0.0f, finiteOr(settings_.startSize, 0.0f));
    p.color = settings_.startColor;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    if (!isFinite(seconds) || seconds < 0.0f) {
        logLine(concat("ParticleSystem: refused a step of ", seconds, " s"));
        return;
    }
    const float gravity = finiteOr(settings_.gravity, 0.0f) * kGravity;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    const float duration = std::max(1e-3f, finiteOr(settings_.duration, 1.0f));
    float left = seconds;
    float emittedTime = 0.0f;  // the part of this step spent emitting
    // Bounded: a tiny duration with a long step must not spin without end.
    for (int cycles = 0; emitting_ && left > 0.0f && cycles < 10000; ++cycles) {
        // With looping on, duration 1 and cycleTime_ 0.75, a step of 0.5 covers 0.75 to 1, wraps
        // here, then covers 0 to 0.25.
        if (cycleTime_ >= duration) {  // also after the duration was shortened mid-cycle
            cycleTime_ = 0.0f;
            if (!settings_.looping) {
                emitting_ = false;
                break;
            }
        }
        const float step = std::min(left, duration - cycleTime_);
        fireBursts(cycleTime_, cycleTime_ + step);
        cycleTime_ += step;
        emittedTime += step;
        left -= step;
        if (left <= 0.0f && cycleTime_ >= duration && !settings_.looping) emitting_ = false;
    }
    const float rate = std::max(0.0f, finiteOr(settings_.rateOverTime, 0.0f));
    rateCarry_ += rate * emittedTime;
    const int whole = int(rateCarry_);
    // At 10 per second, a step of 0.25 owes 2.5: two are emitted and 0.5 carries over, so the next
    // such step emits three.
    rateCarry_ -= float(whole);
    emit(whole);
}

void ParticleSystem::update() {
    simulate(time().deltaTime());
    // A finished cycle stays "playing" until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace gl
