// Animation files, checked against the component types the game registers.
#include "app/register_engine_types.h"
#include "app/register_game_types.h"
#include "platform/anim/animation_file.h"
#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer of a function-local static runs once, on the first input, so later inputs
    // reuse the registered component types instead of registering them again.
    static const bool registered = [] {
        gl::app::registerEngineTypes();
        gl::app::registerGameTypes();
        return true;
    }();
    (void)registered;
    // Lives until the return, so it spans the whole parse.
    gl::LogCapture quiet;
    (void)gl::parseAnimationFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                 "animations/Fuzz.json", "Fuzz");
    return 0;
}
