#include "app/run_window.h"

#include "platform/core/log.h"

#include <cstdlib>

namespace gl::app {

std::unique_ptr<Window> openRunWindow(const Options& o) {
    const bool wantWindow = !o.headless || !o.screenshot.empty();
    if (!wantWindow) return nullptr;
    // Without overwriting: a driver the caller chose (a test's, say) still wins.
    if (o.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.fullscreen = o.fullscreen;
    ws.hidden = o.headless;
    std::unique_ptr<Window> window = Window::create(ws);
    if (!window) logLine("No window could be opened: running headless");
    return window;
}

}  // namespace gl::app
