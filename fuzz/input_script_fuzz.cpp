// The --script file: parsed, then played through a few seconds of frames.
#include "app/input_script.h"
#include "platform/core/input.h"
#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gl::LogCapture quiet;
    gl::app::InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "script.json", error))
        return 0;
    // A world point maps to the screen by dropping z, so no camera is needed.
    script.setWorldToScreen([](const gl::Vec3& p) { return std::optional(gl::Vec2(p.x, p.y)); });
    // A non-empty path gives the point (1, 2) and an empty one gives none.
    script.setInterfaceCentre([](const std::string& path) {
        return path.empty() ? std::nullopt : std::optional(gl::Vec2(1.0f, 2.0f));
    });
    gl::Input input;
    // The cap ends a script that never finishes: 240 frames at 60 per second take loop time from 0
    // to 239/60, about 3.98 seconds.
    for (uint64_t frame = 0; frame < 240 && !script.finished(); ++frame) {
        script.setLoopTime(double(frame) / 60.0);
        input.beginFrame();
        script.poll(input, frame);
        input.applyQueued();
    }
    return 0;
}
