#pragma once
// A simple player for --autoplay and the whole-game tests: it taps the ground a stride ahead of
// the legs along the path's active segment, presses the stomp button when humans cling to the
// legs, answers each tutorial step once it has had a moment to read it (the step's ground
// marker, or the control that goes on), and stops once the end screen shows. It reads the game's
// own state each frame and feeds taps through the engine's input, so it plays exactly as a
// finger would.
#include "platform/core/input.h"
#include "platform/core/math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gl {
class Engine;
}

namespace gl::app {

struct AutoplaySettings {
    float stride = 3.5f;            // scene units a step lands ahead of the other leg (> 0)
    float footGap = 3.0f;           // scene units between the feet across the path (> 0)
    int clingersToStomp = 2;        // humans on the legs that make the bot stomp (>= 1)
    double pauseAfterTurn = 1.0;    // game seconds to wait after a turn, while the legs hop
    double pauseBetweenTaps = 0.1;  // game seconds between a step's end and the next tap
    double tutorialReading = 1.0;   // real seconds a shown tutorial step is read before answering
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
    // The end screen is up (won or lost): the bot taps no more.
    bool finished() const { return finished_; }
    AutoplaySummary summary() const;

private:
    // The screen point of a ground tap for the selected leg, or nothing when no tap is due.
    std::optional<Vec2> nextStepPoint();
    std::optional<Vec2> stompButtonPoint() const;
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
    double tutorialShownAt_ = -1.0;  // real time the shown tutorial step was first seen, or -1
};

}  // namespace gl::app
