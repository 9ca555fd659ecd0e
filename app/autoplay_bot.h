#pragma once
// A simple player for --autoplay and the whole-game tests: it taps the ground a stride ahead of
// the legs along the path's active segment (or on a crate, chest or key within a step of it, on
// the stepping leg's side), and presses the stomp button when humans cling to the legs. At an end
// screen it either stops (one level) or, playing on, presses the way on as a finger would: the
// end screen's next button (replay after a lost level), then the level-complete panel's go
// button, or the bonus level's next button; what follows is the game's to decide. It reads the
// game's own state each frame and feeds taps through the engine's input.
// Tutorial steps are answered once the bot has had a moment to read them (the step's ground
// marker, or the control that goes on).
// That is the expert; a lesser skill (app/bot_skill.h) plays as a person: it aims at the screen
// ahead of the legs with its own scatter and rhythm, drawn from its own seeded numbers, so the
// same seed and step still play the same run.
#include "app/bot_skill.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gl {
class Engine;
}

namespace gl::app {

struct AutoplaySettings {
    BotSkill skill;                // how well it plays; the default is the expert
    uint64_t seed = 1;             // of the bot's own draws (a person's rhythm and aim)
    float stride = 3.5f;           // scene units a step lands ahead of the other leg (> 0)
    float footGap = 3.0f;          // scene units between the feet across the path (> 0)
    double pauseAfterTurn = 1.0;   // game seconds to wait after a turn, while the legs hop
    float pickupReach = 6.0f;      // scene units ahead of the other leg a pickup is stepped on
    float pickupSideReach = 5.0f;  // scene units across the path a pickup may lie from it
    // Playing on: at an end screen press the way on instead of stopping.
    bool playOn = false;
    int screenPauseFrames = 50;  // frames a screen shows before the bot presses its button
    int panelPauseFrames = 150;  // the level-complete panel's, which animates first
};

// What a run came to, read from the level's state.
struct AutoplaySummary {
    float score = 0.0f;
    int stars = 0;
    int humansKilled = 0;
    float healthLeft = 0.0f;
    double gameSeconds = 0.0;
    bool reachedEnd = false;  // the legs stood at the end point
    bool endScreenShown = false;
    int taps = 0;
    int stomps = 0;
};

std::string formatSummary(const AutoplaySummary& summary);

class AutoplayBot final : public InputSource {
public:
    explicit AutoplayBot(Engine& engine, AutoplaySettings settings = {});

    void poll(Input& input, uint64_t frame) override;
    // The end screen is up (won or lost) and the bot does not play on: it taps no more.
    bool finished() const { return finished_; }
    // Presses of a way-on button (end screens and the panel), over the whole run.
    int screenPresses() const { return screenPresses_; }
    AutoplaySummary summary() const;

private:
    // The screen point of a ground tap for the selected leg, or nothing when no tap is due.
    std::optional<Vec2> nextStepPoint();
    std::optional<Vec2> stompButtonPoint() const;
    // The nearest crate, chest or key worth stepping on for the leg about to step.
    std::optional<Vec3> pickupFor(const Vec3& otherFoot, const Vec3& forward, bool stepRight);
    // Where a person taps for the next step: ahead of the other foot on the screen, to the
    // stepping leg's side, with the finger's scatter.
    // `pathPoint` is a point on the middle line of the active segment.
    std::optional<Vec2> personAim(const Vec3& otherFoot, const Vec3& pathPoint, const Vec3& forward,
                                  bool stepRight, const std::optional<Vec3>& pickup);
    // A normal draw of the finger's spread, in screen pixels.
    Vec2 scatter(float pixels);
    // Whether something the player must react to has been there long enough: `since` holds
    // when it was first seen (negative: not seen), and `present` says whether it is there now.
    bool noticed(bool present, double& since, double now) const;
    // The button of a screen that is up which leads on, with how many frames it must show.
    struct WayOn {
        const void* screen = nullptr;
        Vec2 point;
        int pauseFrames = 0;
    };
    std::optional<WayOn> wayOnButton() const;
    bool endScreenUp() const;
    // A scene load (a reload of the same level included) starts the per-level state afresh.
    void noteSceneLoads();
    // While a tutorial step holds the game still: nothing until the step has been read, then
    // the control that answers it.
    std::optional<Vec2> tutorialAnswerPoint();
    int clingers() const;
    void tap(Input& input, Vec2 point);

    Engine& engine_;
    AutoplaySettings settings_;
    bool finished_ = false;
    int lastPathPoint_ = -1;
    double waitUntil_ = 0.0;
    bool stepWasRunning_ = false;
    int taps_ = 0;
    int stomps_ = 0;
    int screenPresses_ = 0;
    uint64_t sceneLoads_ = 0;
    const void* screenSeen_ = nullptr;
    uint64_t screenSeenAt_ = 0;
    uint64_t resumePressedAt_ = 0;
    static constexpr uint64_t kResumeRetryFrames = 30;
    double tutorialShownAt_ = -1.0;  // real time the shown tutorial step was first seen, or -1
    Random random_;
    double nextTapAt_ = 0.0;            // a person's next tap, game seconds
    int misses_ = 0;                    // a person's taps in a row that started no step (to 3)
    bool stepSinceTap_ = false;         // a step ran after the person's last ground tap
    double clingersSeenAt_ = -1.0;      // game time enough humans first clung on, or -1
    const void* pickupSeen_ = nullptr;  // the pickup a person has in view
    double pickupSeenAt_ = -1.0;
};

}  // namespace gl::app
