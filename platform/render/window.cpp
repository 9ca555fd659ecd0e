#include "platform/render/window.h"

#include "platform/core/log.h"
#include "platform/render/internal/sdl_input.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace gl {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    internal::FingerIds fingers;

    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

struct ContextFlavour {
    bool gles;
    int profile, major, minor;
};

// One attempt at a window and context of one flavour; both or neither come back.
bool tryCreate(const WindowSettings& s, const ContextFlavour& f, SDL_Window*& window,
               SDL_GLContext& context) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, f.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, f.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, f.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              s.width, s.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        logLine(concat("Window: no ", f.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                       " context: ", SDL_GetError()));
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0) {
        logLine(concat("Window: refused size ", settings.width, "x", settings.height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine(concat("Window: no video: ", SDL_GetError()));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const ContextFlavour desktop{false, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
    const ContextFlavour es{true, SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    // GIANTLEGS_GLES=1 goes straight to the fallback, to try the phone's path on a desktop.
    const char* forceEs = std::getenv("GIANTLEGS_GLES");
    const bool esOnly = forceEs && std::strcmp(forceEs, "1") == 0;
    bool gles = false;
    if (!esOnly && tryCreate(settings, desktop, impl->window, impl->context)) {
        gles = false;
    } else if (tryCreate(settings, es, impl->window, impl->context)) {
        gles = true;
    } else {
        logLine(concat("Window: could not open a window with GL: ", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (gles) logLine("Window: drawing through OpenGL ES 3.0");
    return std::unique_ptr<Window>(new Window(std::move(impl), gles));
}

Window::Window(std::unique_ptr<Impl> impl, bool gles) : impl_(std::move(impl)), gles_(gles) {
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
}

Window::~Window() = default;

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {float(w), float(h)};
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {float(w), float(h)};
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logLine(concat("Window: fullscreen switch failed: ", SDL_GetError()));
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void Window::present() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::poll(Input& input, uint64_t /*frame*/) {
    SDL_Event e;
    const Vec2 points = size(), pixels = drawableSize();
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        // A phone sending the game to the background.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) {
            minimised_ = true;
            continue;
        }
        if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            minimised_ = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLost_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            continue;
        }
        if (auto event = internal::translateSdlEvent(e, points, pixels, impl_->fingers))
            input.queue(*event);
    }
}

}  // namespace gl
