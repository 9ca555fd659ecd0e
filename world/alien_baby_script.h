#pragma once
// A harmless creature that wanders the navigation mesh and never attacks. Stepping on it costs
// the player: it dies, the combo multiplier falls back to 1 and its score is taken off the
// level's.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "world/problem_log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gl {
class Animator;
class NavMeshAgent;
class NavigationSystem;
class ParticleSystem;
class Random;
class SceneObject;
struct Contact;
}  // namespace gl

namespace game {

class Level;
class LocalSoundPlayer;

class AlienBabyScript : public gl::Component {
public:
    // Step particles of the left and right foot, and their dust.
    gl::Ref<gl::ParticleSystem> psleft;
    gl::Ref<gl::ParticleSystem> psRight;
    gl::Ref<gl::ParticleSystem> psleftDust;
    gl::Ref<gl::ParticleSystem> psRightDust;
    // Start colours of the step and dust particles, one entry per level number (entry 0 for
    // level 1).
    std::vector<gl::Color> footStepsColorForLevels;
    std::vector<gl::Color> footStepsDustColorForLevels;
    // Units from its position within which a new destination is drawn (> 0).
    float wanderRadius = 0.0f;
    // Seconds between two new destinations.
    float wanderTimer = 0.0f;
    // Score taken off the level when it dies (the combo multiplier does not apply).
    float baseScoreOnKill = 0.0f;
    // Clip 0 the wandering chatter, clip 1 the death; both at a random pitch.
    gl::Ref<LocalSoundPlayer> soundPlayer;
    // Carried by the content; the creature does not use it.
    gl::Ref<gl::SceneObject> target;
    // Found on its own object when it is enabled.
    gl::Ref<gl::NavMeshAgent> agent;
    gl::Ref<gl::Animator> anim;
    // Seconds since the last new destination.
    float timer = 0.0f;
    // The level's step colours have been applied.
    bool changedColor = false;

    // A random point of the mesh near `origin`: a uniformly random point inside the sphere of
    // radius `dist` round it, moved to the nearest mesh point within `dist` on the areas of
    // `layermask` (bit n for area n, -1 every area). None when the mesh has no such point.
    static std::optional<gl::Vec3> RandomNavSphere(gl::Vec3 origin, float dist, int32_t layermask,
                                                   const gl::NavigationSystem& navigation,
                                                   gl::Random& random);
    gl::Routine OnDeathRoutine();
    // The level's end leaves it wandering.
    void SetGameOver() {}

    void onEnable() override;
    void update() override;
    void onContactBegin(const gl::Contact& contact) override;

private:
    void applyLevelColors(Level& level);
    void wanderOn();
    void die();
    void warnOnce(const std::string& what);

    // From the first sole contact on: a dying creature is not stepped on again.
    bool dead_ = false;
    bool loggedNoPoint_ = false;
    ProblemLog problems_;
};

}  // namespace game
