#pragma once
// Particles: bursts and a steady rate, each particle born at this object's position with the
// start colour, size, speed and lifetime, flying in a cone around the object's up axis, pulled
// down by gravity, fading out over its life. Simulated in game time in update and drawn as
// camera-facing quads. Draws from the engine's Random, so runs repeat exactly.
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <utility>
#include <vector>

namespace gl {

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle, 0 up to the cycle's duration
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    Color startColor = Color::white();
    float startSize = 0.3f;      // world units across
    float startSpeed = 3.0f;     // world units per second
    float startLifetime = 1.0f;  // seconds
    float gravity = 1.0f;        // multiples of 9.81 m/s^2 downward
    float rateOverTime = 0.0f;   // particles per second while emitting
    float coneAngle = 25.0f;     // degrees off the object's up axis; 180 = all round
    bool fadeOut = true;         // alpha falls to 0 over each particle's life
    int maxParticles = 1000;
    std::vector<ParticleBurst> bursts;
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.3f;
    Color color = Color::white();

    Color currentColor(bool fadeOut) const;
};

class ParticleSystem : public Component {
public:
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    // Content sets the whole description at once; what is emitting keeps emitting.
    void setSettings(ParticleSettings settings) { settings_ = std::move(settings); }

    void play();  // restarts the emission cycle
    void stop();  // stops emitting; living particles finish their lives
    void clear() { particles_.clear(); }
    // Emitting, or not yet done with the current cycle's particles.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    void emit(int count);

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return int(particles_.size()); }

    // One step of `seconds` of simulation (update calls this with the frame's game time).
    void simulate(float seconds);

protected:
    void start() override;
    void update() override;

private:
    void spawnOne();
    void fireBursts(float from, float to);  // bursts timed in [from, to) of the cycle

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractional particles owed by the rate
};

}  // namespace gl
