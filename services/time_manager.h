#pragma once
// Two readings of the game clock (seconds since the game started, advancing with the time
// scale): the launch and the last ad watched. Nothing calls it in this game.
#include "platform/core/component.h"

namespace game {

class TimeManager : public gl::Component {
public:
    float launchTime = 0.0f;         // s
    float timeSinceLaunch = 0.0f;    // s, last GetTimeSinceGameLaunch result
    float lastAdWatchedTime = 0.0f;  // s
    float timeBetweenAds = 0.0f;     // s, last GetTimeSinceLastAdWatched result

    void start() override;
    void SetAdWatchedTime();
    float GetTimeSinceLastAdWatched();
    float GetTimeSinceGameLaunch();

private:
    float now() const;
};

}  // namespace game
