#pragma once
// Starts the attribution SDK with the Android app token when it first runs.
#include "platform/core/component.h"

#include <string>

namespace game {

class AdjustInitializer : public gl::Component {
public:
    // The SDK's app tokens per platform; content sets the real ones. Only Android's is used.
    std::string ios_app_token = "{Your iOS app token}";
    std::string android_app_token = "{Your Android app token}";

    void start() override;
    void InitAdjust(const std::string& appToken);
};

}  // namespace game
