#include "world/alien_baby_script.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/contact.h"
#include "platform/render/particle_system.h"
#include "services/local_sound_player.h"
#include "state/constants.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "world/sink_away.h"
#include "world/step_colours.h"

#include <initializer_list>

namespace game {

namespace {

constexpr int kClipChatter = 0;
constexpr int kClipDeath = 1;
constexpr bool kRandomPitch = true;  // every sound of an alien baby varies its pitch
// At each new destination, a draw of 0..99 at or below this chatters: 6 times in 100.
constexpr int kChatterAtMost = 5;

}  // namespace

void AlienBabyScript::warnOnce(const std::string& what) {
    problems_.say(*this, "AlienBabyScript", what);
}

std::optional<gl::Vec3> AlienBabyScript::RandomNavSphere(gl::Vec3 origin, float dist,
                                                         int32_t layermask,
                                                         const gl::NavigationSystem& navigation,
                                                         gl::Random& random) {
    // Content's radius: a bad one finds nothing, as a mesh too far away would.
    if (!(dist >= 0.0f) || !gl::isFinite(dist) || !gl::isFinite(origin)) return std::nullopt;
    // Uniform inside the unit sphere: points of the enclosing cube, drawn again outside the
    // sphere (about one draw in two).
    gl::Vec3 inside;
    do {
        inside = gl::Vec3(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                          random.range(-1.0f, 1.0f));
    } while (glm::dot(inside, inside) > 1.0f);
    const gl::NavSample sample = navigation.samplePosition(inside * dist + origin, dist, layermask);
    if (!sample.found) return std::nullopt;
    return sample.point;
}

void AlienBabyScript::onEnable() {
    agent = sceneObject().getComponent<gl::NavMeshAgent>();
    anim = sceneObject().getComponent<gl::Animator>();
    if (!agent) warnOnce("no navigation agent; it cannot wander");
    timer = wanderTimer;  // the first destination is chosen in the first frame
}

void AlienBabyScript::update() {
    if (!changedColor) {
        if (Level* level = registryOf(*this).currentLevel()) {
            if (!level->isBonusLevel) applyLevelColors(*level);
        } else {
            warnOnce("no current level; the step particles keep their colours for now");
        }
    }

    timer += time().deltaTime();
    if (timer < wanderTimer) return;
    wanderOn();
}

void AlienBabyScript::applyLevelColors(Level& level) {
    // The lists come with the template: one line for the level, not one per alien baby.
    const auto colour = [&](const std::vector<gl::Color>& list, const char* what,
                            std::initializer_list<gl::ParticleSystem*> systems) {
        if (!colourForLevel(list, level.myLevelNumber, systems))
            level.logContentProblemOnce(
                gl::concat("AlienBabyScript: no ", what, " colour for level ", level.myLevelNumber,
                           " (", list.size(), " listed); the alien babies' particles keep theirs"));
    };
    colour(footStepsColorForLevels, "step", {psleft.get(), psRight.get()});
    colour(footStepsDustColorForLevels, "dust", {psleftDust.get(), psRightDust.get()});
    changedColor = true;  // a missing entry is said once, not every frame
}

void AlienBabyScript::wanderOn() {
    // After death the stopped agent keeps new destinations without walking them, and once the
    // death routine has removed it there is none to give.
    if (auto* navigation = engine().system<gl::NavigationSystem>()) {
        const std::optional<gl::Vec3> destination = RandomNavSphere(
            transform().position(), wanderRadius, gl::kAllNavAreas, *navigation, random());
        if (!destination) {
            if (!loggedNoPoint_)
                gl::logLine(gl::concat("AlienBabyScript on '", sceneObject().name(),
                                       "': no point of the navigation mesh within wanderRadius ",
                                       wanderRadius, "; it keeps its destination"));
            loggedNoPoint_ = true;
        } else if (agent) {
            agent->setDestination(*destination);
        }
    } else {
        warnOnce("no navigation system; it cannot wander");
    }
    timer = 0.0f;
    if (random().range(0, 100) <= kChatterAtMost) soundPlayer->PlaySfx(kClipChatter, kRandomPitch);
}

void AlienBabyScript::onContactBegin(const gl::Contact& contact) {
    if (!dead_ && contact.otherObject().compareTag(Constants::Tag_FeetKill)) die();
}

void AlienBabyScript::die() {
    dead_ = true;
    if (anim) anim->setBool("IsDead", true);
    if (agent) agent->stop();
    startRoutine(OnDeathRoutine());
    if (Level* level = registryOf(*this).currentLevel()) {
        level->OnComboReset();
        level->OnAlienDied(baseScoreOnKill, transform().position());
    } else {
        warnOnce("no current level; its death costs nothing");
    }
    soundPlayer->PlaySfx(kClipDeath, kRandomPitch);
}

gl::Routine AlienBabyScript::OnDeathRoutine() {
    return sinkAway(*this);
}

}  // namespace game
