#include "platform/core/main_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#else
#include <chrono>
#include <thread>
#endif

namespace gl {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void browserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const std::unique_ptr<BrowserLoop> done(loop);
    const int code = done->finish();
    // Ends the program (and tells the page how) now that nothing runs any more.
    emscripten_force_exit(code);
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // 0: at the browser's own frame rate; 1: leave this call at once, never to come back.
    emscripten_set_main_loop_arg(browserFrame, loop, 0, 1);
    return 0;
}

void sleepSeconds(double) {}

#else

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

#endif

}  // namespace gl
