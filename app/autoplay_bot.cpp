/*
 * Plays the game by queueing pointer taps, at most one in a poll. Each poll tries its choices in a
 * fixed order: the way on from an end screen, the resume button, the tutorial's answer, the stomp
 * button and last a step on the ground. Helpers find a screen point or return nothing, and poll
 * turns the point into a tap and counts it. Waits run on three clocks: frames for screens and
 * resuming, real time for the tutorial, game time for steps and reactions. A scene load clears the
 * step and reaction state, while the run's totals carry on. Without the game's classes the bot
 * finishes at its first poll.
 */
#include "app/autoplay_bot.h"

#include "app/scene_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

#ifdef GIANTLEGS_HAS_GAME
#include "legs/leg_rider.h"
#include "legs/legs_registry.h"
#include "legs/player_script.h"
#include "legs/rotation_poin_manager.h"
#include "legs/rotation_point.h"
#include "legs/steping_input_controller.h"
#include "state/game_manager.h"
#include "state/game_registry.h"
#include "state/level.h"
#include "state/reference_manager.h"
#include "state/screens.h"
#include "state/ui_manager.h"
#include "ui/bonus_level_game_over_screen.h"
#include "ui/game_over_screen.h"
#include "ui/game_play_screen.h"
#include "ui/next_level_panel.h"
#include "ui/pause_menu.h"
#include "ui/tutorial_manager.h"
#include "world/breakable.h"
#include "world/collectable_key.h"
#include "world/human_script.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace gl::app {

namespace {
// Keeps the bot's draws apart from the game's, which start from the same --seed.
constexpr uint64_t kBotSeedSalt = 0x5b07a11ce5eedULL;
}  // namespace

// Pure formatting of a finished summary; snprintf cuts the text at 255 characters rather than
// write past the buffer.
std::string formatSummary(const AutoplaySummary& s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: score %g, stars %d, humans killed %d, health left %g, time %.2f s, "
                  "%s (%d taps, %d stomps)",
                  double(s.score), s.stars, s.humansKilled, double(s.healthLeft), s.gameSeconds,
                  s.reachedEnd ? "reached the end" : "did not reach the end", s.taps, s.stomps);
    return line;
}

// The seed is read from settings_, not from the parameter, which has been moved from by then. This
// relies on settings_ being declared before random_ in the class, as members are initialised in
// that order.
AutoplayBot::AutoplayBot(Engine& engine, AutoplaySettings settings)
    : engine_(engine), settings_(std::move(settings)), random_(settings_.seed ^ kBotSeedSalt) {}

// The caller owns the timer in `since`, so one rule serves both pickups and clinging humans. With
// a reaction of 0.5, something first seen at 10.0 counts from 10.5 on; if it is gone for one call,
// the wait starts over. A reaction of 0 returns true on first sight.
bool AutoplayBot::noticed(bool present, double& since, double now) const {
    if (!present) {
        since = -1.0;
        return false;
    }
    if (since < 0.0) since = now;
    return now >= since + settings_.skill.reaction;
}

Vec2 AutoplayBot::scatter(float pixels) {
    // No spread means no draws, so the expert leaves the bot's random sequence untouched here.
    if (pixels <= 0.0f) return Vec2(0.0f);
    // Box-Muller over the bot's own draws, so the game's random numbers are left alone.
    const float u = std::max(random_.value(), 1e-6f);
    // The floor on u keeps the logarithm finite when the draw is 0. It also bounds the offset to
    // about 5.3 times `pixels`, as sqrt(-2 ln 1e-6) is 5.26.
    const float v = random_.value();
    const float r = pixels * std::sqrt(-2.0f * std::log(u));
    const float a = 6.2831853f * v;
    return Vec2(r * std::cos(a), r * std::sin(a));
}

#ifdef GIANTLEGS_HAS_GAME

namespace {

// The unit direction the active segment walks along, on the ground plane.
Vec3 forwardOf(const game::RotationPoint& segment) {
    // The sign turns the axis round for segments walked towards lower coordinates: axis X with
    // isPositive false gives (-1, 0, 0).
    const float s = segment.isPositive ? 1.0f : -1.0f;
    switch (segment.AxisToCheck) {
        case game::Axis::X:
            return {s, 0.0f, 0.0f};
        case game::Axis::Z:
            return {0.0f, 0.0f, s};
        case game::Axis::Y:
            break;
    }
    return {0.0f, 0.0f, 1.0f};  // a climb: keep walking forward on the ground
}

// Walks up the parent chain, starting at the object itself, so an object counts as being under
// itself.
bool isUnder(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// The centre of the live, shown button called `name` under `screen`.
std::optional<Vec2> buttonUnder(Engine& e, const SceneObject& screen, std::string_view name) {
    // The first button that passes every test and has a RectTransform wins. Hidden or disabled
    // buttons are passed over, so a button that is still locked reads as no button at all and
    // callers simply ask again on a later poll.
    for (Button* button : e.scene().findComponents<Button>()) {
        const SceneObject& o = button->sceneObject();
        if (o.name() != name || !button->interactable() || !o.activeInHierarchy()) continue;
        if (!isUnder(o, screen)) continue;
        if (const RectTransform* rect = o.getComponent<RectTransform>())
            return rect->screenPosition();
    }
    return std::nullopt;
}

// Riders of other types and empty references both come out of the cast as null and are not
// counted, nor are dead humans still in the list.
int liveCount(const std::vector<Ref<game::LegRider>>& riders) {
    int n = 0;
    for (const auto& r : riders)
        if (auto* h = dynamic_cast<game::HumanScript*>(r.get()); h && !h->isDead) ++n;
    return n;
}

}  // namespace

// Sums both legs. With no manager or no player yet the count is 0, which poll takes as nobody
// clinging.
int AutoplayBot::clingers() const {
    game::GameManager* manager = game::registryOf(engine_).gameManager();
    game::PlayerScript* player = manager ? manager->playerScript.get() : nullptr;
    if (!player) return 0;
    return liveCount(player->attackingMeLeft) + liveCount(player->attackingMeRight);
}

std::optional<Vec2> AutoplayBot::stompButtonPoint() const {
    game::UiManager* ui = game::registryOf(engine_).uiManager();
    game::Hud* hud = ui ? ui->gamePlayScreen.get() : nullptr;
    // No point is given while the HUD is hidden, so poll goes on to the step instead.
    if (!hud || !hud->sceneObject().activeInHierarchy()) return std::nullopt;
    for (Button* button : engine_.scene().findComponents<Button>()) {
        if (!button->interactable() || !button->sceneObject().activeInHierarchy()) continue;
        // The HUD's button that calls the stomp: the one under the HUD named for it.
        if (button->sceneObject().name() != "StompButton") continue;
        if (const RectTransform* rect = button->sceneObject().getComponent<RectTransform>())
            return rect->screenPosition();
    }
    return std::nullopt;
}

// Measures each candidate from the standing foot, along the path and across it, and keeps the one
// with the smallest distance ahead. With forward (0, 0, 1), the foot at the origin and a crate at
// (2, 0, 4), a right step sees 4 ahead and 2 to its side, which the default limits accept; a left
// step sees -2 to its side and refuses it.
std::optional<Vec3> AutoplayBot::pickupFor(const Vec3& otherFoot, const Vec3& forward,
                                           bool stepRight) {
    if (!settings_.skill.aimsAtPickups) return std::nullopt;
    // Forward turned a quarter on the ground: (0, 0, 1) gives (1, 0, 0). nextStepPoint builds its
    // own `right` the same way, and the two must agree or pickups would be looked for on the wrong
    // side.
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const float sideSign = stepRight ? 1.0f : -1.0f;
    std::optional<Vec3> best;
    const SceneObject* bestObject = nullptr;
    float bestAlong = 0.0f;
    auto consider = [&](const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        Vec3 p = o.transform().position();
        // Brought to the foot's height, so the target handed back lies on the level the legs walk
        // on and not at the pickup's own centre.
        p.y = otherFoot.y;
        const Vec3 d = p - otherFoot;
        const float along = glm::dot(d, forward);
        const float side = glm::dot(d, right) * sideSign;
        // Ahead within a step, on this leg's side of the other foot, far enough from it for the
        // step to be taken where it is aimed.
        if (along < 1.0f || along > settings_.pickupReach) return;
        // With the default footGap of 3 the near limit is 1.5 units, and pickupSideReach sets the
        // far one at 5.
        if (side < settings_.footGap * 0.5f || side > settings_.pickupSideReach) return;
        // Strictly less, so of two pickups equally far ahead the one found first stays.
        if (!best || along < bestAlong) {
            best = p;
            bestObject = &o;
            bestAlong = along;
        }
    };
    for (const game::Breakable* b : engine_.scene().findComponents<game::Breakable>())
        if (!b->isDestroyed) consider(b->sceneObject());
    for (const game::CollectableKey* k : engine_.scene().findComponents<game::CollectableKey>())
        consider(k->sceneObject());
    // A person steps onto a pickup only once it has had it in view for a moment.
    if (bestObject != pickupSeen_) {
        // A different pickup, or none, restarts the wait, so time spent looking at one does not
        // count for the next. The pointer is only compared, never followed, so it may outlive the
        // object.
        pickupSeen_ = bestObject;
        pickupSeenAt_ = -1.0;
    }
    if (!noticed(bestObject != nullptr, pickupSeenAt_, engine_.time().time())) return std::nullopt;
    return best;
}

// Works in screen space: it projects a point on the path and another further along it, takes the
// direction between them as "ahead" and offsets the tap from there. A pickup replaces that aim but
// keeps the scatter. Nothing is returned when a needed point is behind the camera or does not
// project to finite numbers.
std::optional<Vec2> AutoplayBot::personAim(const Vec3& otherFoot, const Vec3& pathPoint,
                                           const Vec3& forward, bool stepRight,
                                           const std::optional<Vec3>& pickup) {
    Camera* camera = Camera::main(engine_);
    if (!camera) return std::nullopt;
    const BotSkill& skill = settings_.skill;
    // The skill's pixel figures are meant for a screen 1920 high, so a screen 960 high halves
    // them.
    const float pixelScale = camera->screenSize().y / 1920.0f;
    // Drawn before any of the projections can fail, so the number of draws does not depend on what
    // the camera sees.
    const Vec2 spread = scatter(skill.scatterPixels * pixelScale);
    if (pickup) {
        const Vec3 at = camera->worldToScreenPoint(*pickup);
        if (!(at.z > 0.0f) || !isFinite(at)) return std::nullopt;
        return Vec2(at.x, at.y) + spread;
    }
    // A person keeps to the path as the screen shows it: from the path's middle beside the
    // other foot, ahead and to the stepping leg's side; a tap that did nothing is followed by
    // one nearer the legs.
    Vec3 beside = pathPoint + forward * glm::dot(otherFoot - pathPoint, forward);
    // The point keeps the path's middle line and takes only its progress from the foot. With
    // forward (0, 0, 1), a path point at (2, 0, 20) and the foot at (0.5, 0, 10) give (2, 0, 10).
    beside.y = pathPoint.y;
    const Vec3 foot = camera->worldToScreenPoint(beside);
    const Vec3 further = camera->worldToScreenPoint(beside + forward * 5.0f);
    // Written as "not greater than zero" so that a NaN depth is refused too.
    if (!(foot.z > 0.0f) || !(further.z > 0.0f) || !isFinite(foot) || !isFinite(further))
        return std::nullopt;
    Vec2 ahead(further.x - foot.x, further.y - foot.y);
    const float length = std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y);
    // Looking straight along the path the two points fall together, and dividing by that length
    // would give no usable direction.
    if (length < 1e-3f) return std::nullopt;
    ahead /= length;
    const Vec2 rightward(ahead.y, -ahead.x);
    const float side = stepRight ? skill.sidePixels : -skill.sidePixels;
    // Each missed tap pulls the aim in by the factor 0.6: an aheadPixels of 220 becomes 132, then
    // 79.2, then 47.5 at the limit of three misses.
    const float reach = skill.aheadPixels * std::pow(0.6f, float(misses_));
    return Vec2(foot.x, foot.y) + (ahead * reach + rightward * side) * pixelScale + spread;
}

// Runs on unscaled time because the game's own clock may stand still during a step. The first call
// starts the reading time, and later calls return nothing until it has passed.
std::optional<Vec2> AutoplayBot::tutorialAnswerPoint() {
    const double now = engine_.time().unscaledTime();
    if (tutorialShownAt_ < 0.0) tutorialShownAt_ = now;
    if (now < tutorialShownAt_ + settings_.skill.tutorialReading) return std::nullopt;
    const auto* tutorial = engine_.scene().findComponent<game::TutorialManager>();
    if (!tutorial) return std::nullopt;
    // A tapping step asks for a tap on its ground marker; any other step is answered by the
    // control it shows (a tap on the screen to go on).
    for (Button* button : engine_.scene().findComponents<Button>()) {
        const SceneObject& object = button->sceneObject();
        if (!button->interactable() || !object.activeInHierarchy()) continue;
        if (!object.isChildOf(tutorial->sceneObject())) continue;
        if (const RectTransform* rect = object.getComponent<RectTransform>()) {
            // Restarts the reading time for the step that follows. When no button is ready this is
            // not reached, so the next poll looks again without another wait.
            tutorialShownAt_ = -1.0;
            // A person's finger lands near the marker's middle, not on it to the pixel.
            const Vec2 spread = scatter(std::min(settings_.skill.scatterPixels, 15.0f));
            return rect->screenPosition() + spread;
        }
    }
    return std::nullopt;
}

// Decides whether a step is due and where to tap for it. The calls have side effects on the waits,
// so it is meant to run once a poll, and the checks are ordered: a running step is recorded first,
// then the pauses are extended, and only then is the aim worked out. The expert waits after the
// end of a step; a person follows nextTapAt_.
std::optional<Vec2> AutoplayBot::nextStepPoint() {
    const game::GameRegistry& registry = game::registryOf(engine_);
    game::GameManager* manager = registry.gameManager();
    game::StepingInputController* legs = game::legsInputOf(registry);
    game::RotationPoinManager* path = game::pathTurnsOf(registry);
    if (!manager || !manager->isGameRunning || !legs || !legs->leftLeg || !legs->rightLeg || !path)
        return std::nullopt;
    if (manager->playerScript && manager->playerScript->reachedEndPoint) return std::nullopt;

    const double now = engine_.time().time();
    const BotSkill& skill = settings_.skill;
    if (legs->isAttacking) {
        // Remembered so that the first poll after the step can tell that it has just ended, and so
        // that the last tap does not count as a miss.
        stepWasRunning_ = true;
        stepSinceTap_ = true;
        return std::nullopt;
    }
    if (stepWasRunning_) {
        stepWasRunning_ = false;
        // Taking the later time means a short gap never cuts a longer pause. A step ending at 20.0
        // allows a tap at 20.1, but if a turn is seen in the same poll the default pause moves
        // that to 21.0.
        if (skill.worldAim) waitUntil_ = std::max(waitUntil_, now + skill.tapGapMin);
    }
    if (!skill.worldAim && now < nextTapAt_) return std::nullopt;
    if (path->activeRotationPoint != lastPathPoint_) {
        // A turn moved the path on: the legs hop onto the next segment first.
        if (lastPathPoint_ >= 0) waitUntil_ = std::max(waitUntil_, now + settings_.pauseAfterTurn);
        // The value -1 stands for no segment seen yet, so the first one of a level brings no
        // pause.
        lastPathPoint_ = path->activeRotationPoint;
    }
    if (now < waitUntil_) return std::nullopt;

    const game::RotationPoint* segment = path->GetActiveAxis();
    if (!segment) return std::nullopt;
    const Vec3 forward = forwardOf(*segment);
    // Past the turn point the legs hop onto the next segment; a tap now would fight the hop.
    const Vec3 middle =
        (legs->leftLeg->transform().position() + legs->rightLeg->transform().position()) * 0.5f;
    // Comparing along `forward` works in either direction: walking towards negative x, a middle at
    // -12 against a turn point at -10 gives 12 > 10, so it is past. Once all points are passed
    // there is no further hop to wait for and the test is skipped.
    if (!path->allPointsPassed() &&
        glm::dot(middle, forward) > glm::dot(segment->transform().position(), forward))
        return std::nullopt;
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const bool stepRight = legs->isRightLegSelected;
    // The foot that stays on the ground is the reference; the selected leg lands relative to it.
    const SceneObject& other = stepRight ? *legs->leftLeg : *legs->rightLeg;
    const Vec3 otherFoot = other.transform().position();
    if (!skill.worldAim) {
        misses_ = taps_ > 0 && !stepSinceTap_ ? std::min(misses_ + 1, 3) : 0;
        stepSinceTap_ = false;
        const std::optional<Vec2> aim =
            personAim(otherFoot, segment->transform().position(), forward, stepRight,
                      pickupFor(otherFoot, forward, stepRight));
        // The next time is set even when no aim was found, so a failed aim also uses up its turn.
        // The draw comes after those of personAim; changing that order would change the run a seed
        // gives.
        nextTapAt_ = now + random_.range(float(skill.tapGapMin), float(skill.tapGapMax));
        return aim;
    }
    // Without a pickup the target is a stride ahead and a foot gap across. With the defaults, a
    // left foot at (-1.5, 0, 10) and forward (0, 0, 1) put the right foot at (1.5, 0, 13.5).
    const Vec3 target = pickupFor(otherFoot, forward, stepRight)
                            .value_or(otherFoot + forward * settings_.stride +
                                      right * (stepRight ? settings_.footGap : -settings_.footGap));

    Camera* camera = Camera::main(engine_);
    if (!camera) return std::nullopt;
    const Vec3 screen = camera->worldToScreenPoint(target);
    if (!(screen.z > 0.0f) || !isFinite(screen)) return std::nullopt;
    return Vec2(screen.x, screen.y);
}

bool AutoplayBot::endScreenUp() const {
    game::UiManager* ui = game::registryOf(engine_).uiManager();
    return ui && ui->gameOverScreen && ui->gameOverScreen->sceneObject().activeInHierarchy();
}

// Tries the screens in order and returns the first whose button can be pressed; a screen that is
// up without such a button does not stop the search.
std::optional<AutoplayBot::WayOn> AutoplayBot::wayOnButton() const {
    game::UiManager* ui = game::registryOf(engine_).uiManager();
    if (!ui) return std::nullopt;
    auto on = [&](const SceneObject& screen, std::string_view name,
                  int pause) -> std::optional<WayOn> {
        if (!screen.activeInHierarchy()) return std::nullopt;
        const std::optional<Vec2> point = buttonUnder(engine_, screen, name);
        if (!point) return std::nullopt;
        return WayOn{&screen, *point, pause};
    };
    const int pause = settings_.screenPauseFrames;
    if (ui->bonusLevelGameOverScreen)
        if (auto w = on(ui->bonusLevelGameOverScreen->sceneObject(), "Next", pause)) return w;
    if (ui->NextLevelScreen)
        if (auto w = on(ui->NextLevelScreen->sceneObject(), "Go", settings_.panelPauseFrames))
            return w;
    if (ui->gameOverScreen) {
        const SceneObject& screen = ui->gameOverScreen->sceneObject();
        // A lost level offers no way on but to play it again.
        if (auto w = on(screen, "Next", pause)) return w;
        // Asked only after "Next" was not found, so a level is not replayed while a way forward is
        // offered.
        if (auto w = on(screen, "Replay", pause)) return w;
    }
    return std::nullopt;
}

// Compares the log's load count with the last one seen, so a reload under the same scene name is
// noticed as well. Without a SceneLog nothing is reset.
void AutoplayBot::noteSceneLoads() {
    const SceneLog* log = engine_.system<SceneLog>();
    if (!log || log->loads() == sceneLoads_) return;
    sceneLoads_ = log->loads();
    lastPathPoint_ = -1;
    waitUntil_ = 0.0;
    nextTapAt_ = 0.0;
    misses_ = 0;
    stepSinceTap_ = false;
    clingersSeenAt_ = -1.0;
    pickupSeen_ = nullptr;
    pickupSeenAt_ = -1.0;
    stepWasRunning_ = false;
    screenSeen_ = nullptr;
}

// Every branch that applies returns before the ones below it, so a tap meant for the ground cannot
// land on a screen lying over it.
void AutoplayBot::poll(Input& input, uint64_t frame) {
    if (finished_) return;
    noteSceneLoads();
    if (!settings_.playOn && endScreenUp()) {
        finished_ = true;
        return;
    }
    if (settings_.playOn) {
        if (const std::optional<WayOn> way = wayOnButton()) {
            // The wait starts when a screen is first seen. With a pause of 50, a screen seen at
            // frame 100 is pressed at 150 and, if it is still up, again at 200.
            if (way->screen != screenSeen_) {
                screenSeen_ = way->screen;
                screenSeenAt_ = frame;
            } else if (frame >= screenSeenAt_ + uint64_t(way->pauseFrames)) {
                tap(input, way->point);
                ++screenPresses_;
                screenSeenAt_ = frame;  // a press that did not take is tried again later
            }
            return;
        }
        // Forgotten once no button is offered, so the same screen coming up again waits its full
        // pause.
        screenSeen_ = nullptr;
        // The end screen is up but its button is not ready: wait for it rather than tap the
        // ground.
        if (endScreenUp()) return;
    }
    if (const game::PauseMenu* paused = engine_.scene().findComponent<game::PauseMenu>();
        paused && paused->isPaused()) {
        // Paused (the window went away and came back): resume, then wait out the countdown.
        // One press at a time, the next only if the first did not take.
        if (paused->panelShows() && frame >= resumePressedAt_ + kResumeRetryFrames) {
            if (const std::optional<Vec2> resume = buttonUnder(engine_, *paused->panel, "Resume")) {
                tap(input, *resume);
                resumePressedAt_ = frame;
            }
        }
        return;
    }
    if (game::TutorialManager::isTutorialRunning) {
        // The game stands still until the step is answered; no other tap would reach it.
        if (const std::optional<Vec2> answer = tutorialAnswerPoint()) {
            tap(input, *answer);
            ++taps_;
        }
        return;
    }
    // No tutorial step is showing, so the next one gets its full reading time.
    tutorialShownAt_ = -1.0;
    if (!settings_.skill.taps) return;
    const int stompAt = settings_.skill.clingersToStomp;
    // A clingersToStomp of 0 makes the condition false whatever the count. If the stomp button
    // cannot be pressed, control falls through to an ordinary step.
    if (noticed(stompAt > 0 && clingers() >= stompAt, clingersSeenAt_, engine_.time().time())) {
        if (const std::optional<Vec2> button = stompButtonPoint()) {
            tap(input, *button);
            ++stomps_;
            return;
        }
    }
    if (const std::optional<Vec2> point = nextStepPoint()) {
        tap(input, *point);
        ++taps_;
    }
}

// Can be read at any time. What the manager, level or player would supply stays at its default
// when that object is absent.
AutoplaySummary AutoplayBot::summary() const {
    AutoplaySummary s;
    s.gameSeconds = engine_.time().time();
    s.taps = taps_;
    s.stomps = stomps_;
    // Set only by a bot that stops at the end screen; one that plays on leaves this false.
    s.endScreenShown = finished_;
    game::GameManager* manager = game::registryOf(engine_).gameManager();
    if (!manager) return s;
    if (game::Level* level = manager->currentLevel.get()) {
        s.score = level->currentScore;
        s.humansKilled = level->HumansKilled;
        s.stars = game::GameOverScreen::StarsFor(level->GetTotalProgress());
    }
    if (game::PlayerScript* player = manager->playerScript.get()) {
        s.healthLeft = player->currentHealth;
        s.reachedEnd = player->reachedEndPoint;
    }
    return s;
}

#else  // a build without the game's classes: nothing to play

void AutoplayBot::poll(Input&, uint64_t) {
    // Logged once, as finished_ is set right after.
    if (!finished_) logLine("autoplay: this build has no game to play");
    finished_ = true;
}

AutoplaySummary AutoplayBot::summary() const {
    AutoplaySummary s;
    s.gameSeconds = engine_.time().time();
    return s;
}

#endif

// Queues a whole press in one go, so no finger stays down between polls. The move comes first to
// put the pointer in place before it goes down.
void AutoplayBot::tap(Input& input, Vec2 point) {
    using T = InputEvent::Type;
    input.queue({T::PointerMove, point});
    input.queue({T::PointerDown, point});
    input.queue({T::PointerUp, point});
}

}  // namespace gl::app
