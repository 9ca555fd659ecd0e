#include "app/run_window.h"

#include "app/desktop_icon.h"
#include "app/window_state.h"
#include "platform/core/log.h"

#include <cstdlib>

namespace gl::app {

std::unique_ptr<Window> openRunWindow(const Options& o, const std::filesystem::path& stateFile) {
    const bool wantWindow = !o.headless || !o.screenshot.empty();
    if (!wantWindow) return nullptr;
    // Without overwriting: a driver the caller chose (a test's, say) still wins.
    if (o.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.hidden = o.headless;
    if (!o.headless) {
        ws.width = ws.height = 0;  // the default size for this screen
        if (const std::optional<WindowPlacement> last = loadWindowState(stateFile)) {
            ws.width = last->width;
            ws.height = last->height;
            ws.position = last->position;
            ws.fullscreen = last->fullscreen;
        }
    }
    ws.fullscreen = ws.fullscreen || o.fullscreen;
    std::unique_ptr<Window> window = Window::create(ws);
    if (!window) {
        logLine("No window could be opened: running headless");
        return window;
    }
    constexpr int kWindowIconSide = 64;  // pixels; desktops scale it to their taskbars
    window->setIcon(drawDesktopIcon(kWindowIconSide), kWindowIconSide);
    return window;
}

void saveRunWindow(const Window& window, const Options& o, const std::filesystem::path& stateFile) {
    if (o.headless) return;  // a hidden window says nothing about where the player wants one
    saveWindowState(stateFile, window.placement());
}

}  // namespace gl::app
