#pragma once
// The program's window and GL context, and its input: the mouse is the primary pointer, touch
// fingers are touches, keys are keys; screen positions are drawable pixels from the bottom left.
// While the window is unfocused or minimised paused() is true, and the program should stop
// advancing the game (0 s steps or skipped frames) until it returns. Runs with no display
// under SDL_VIDEODRIVER=offscreen.
#include "platform/core/input.h"
#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gl {

// Where a window sits on the desktop, in points (the drawable may be larger on high-DPI screens).
struct WindowPlacement {
    std::optional<Vec2> position;  // top left, in desktop coordinates; none: not known yet
    int width = 0, height = 0;
    bool fullscreen = false;
};

struct WindowSettings {
    std::string title = "Giant Legs";
    // Window points. 0 x 0: a portrait 9:16 window about 85 % of the screen's usable height.
    int width = 540;
    int height = 960;
    // A remembered spot on the desktop; used only while most of the window would be on a
    // display (a monitor since unplugged would hide it). None: centred.
    std::optional<Vec2> position;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // tests and screenshots: no window on screen
    bool vsync = true;
};

class Window final : public InputSource {
public:
    // Null (and logged) when SDL or every GL context flavour fails.
    static std::unique_ptr<Window> create(const WindowSettings& settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in points, and the drawable size in pixels (what the renderer draws into).
    Vec2 size() const;
    Vec2 drawableSize() const;
    // True when the context is OpenGL ES 3.0 (the fallback) rather than OpenGL 3.3 core.
    bool isGles() const { return gles_; }

    bool paused() const { return focusLost_ || minimised_; }
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // F11 and Alt+Enter switch it too (poll() keeps those keys from the game).
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The windowed size and spot (kept while fullscreen) and whether it is fullscreen now, to
    // remember for the next run.
    WindowPlacement placement() const;

    // True under SDL's offscreen driver: nothing is ever shown, so presenting can be skipped.
    bool offscreen() const { return offscreen_; }

    // Shows the drawn frame.
    void present();
    // Reads every pending window event, queueing input on `input`.
    void poll(Input& input, uint64_t frame) override;

    // Makes the window's context current (the renderer's calls need it).
    void makeCurrent();

    // The picture the desktop shows for the window: size x size RGBA pixels, the top row
    // first. Ignored (logged) when the pixels do not match the size.
    void setIcon(const std::vector<uint8_t>& rgba, int size);

    // The default size for a screen's usable area: portrait 9:16 at 85 % of its height, narrowed
    // to fit its width; and a remembered size brought within the same area.
    static Vec2 defaultSizeFor(Vec2 usableArea);
    static Vec2 fitTo(Vec2 size, Vec2 usableArea);

private:
    void rememberWindowed();
    std::optional<WindowPlacement> currentWindowed() const;
    bool windowKey(const void* sdlEvent);

    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl, bool gles);
    std::unique_ptr<Impl> impl_;
    bool gles_ = false;
    bool offscreen_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool quit_ = false;
    WindowPlacement windowed_;  // the last windowed size and spot
};

}  // namespace gl
