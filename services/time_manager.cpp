/*
 * Stores clock marks as floats and answers each query by subtracting a mark from the current time,
 * keeping the result in a field as well.
 */
#include "services/time_manager.h"

#include "platform/core/time.h"

namespace game {

float TimeManager::now() const {
    return float(time().time());
}

// Both marks begin equal, so until SetAdWatchedTime is called the time since the last ad counts
// from launch.
void TimeManager::start() {
    launchTime = now();
    lastAdWatchedTime = now();
}

void TimeManager::SetAdWatchedTime() {
    lastAdWatchedTime = now();
}

float TimeManager::GetTimeSinceLastAdWatched() {
    timeBetweenAds = now() - lastAdWatchedTime;
    return timeBetweenAds;
}

float TimeManager::GetTimeSinceGameLaunch() {
    timeSinceLaunch = now() - launchTime;
    return timeSinceLaunch;
}

}  // namespace game
