#include "platform/render/window.h"

#include "platform/core/log.h"
#include "platform/render/internal/sdl_input.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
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

constexpr float kDefaultHeightShare = 0.85f;     // of the usable height
constexpr float kPortraitAspect = 9.0f / 16.0f;  // width over height
constexpr float kSmallestSide = 160.0f;          // points; below this nothing can be played

// Where the window goes: the desktop spot and the display area it should fit.
struct Spot {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    std::optional<Vec2> usable;  // the usable area of that display, when SDL knows it
};

Spot chooseSpot(const WindowSettings& s) {
    Spot spot;
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0)
        spot.usable = Vec2{float(area.w), float(area.h)};
    if (!s.position) return spot;
    // A remembered spot counts only while the window's middle lands on a display.
    const int w = s.width > 0 ? s.width : 0, h = s.height > 0 ? s.height : 0;
    const SDL_Point middle{int((*s.position).x) + w / 2, int((*s.position).y) + h / 2};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(d, &bounds) != 0 || !SDL_PointInRect(&middle, &bounds))
            continue;
        spot.x = int((*s.position).x);
        spot.y = int((*s.position).y);
        spot.usable = Vec2{float(bounds.w), float(bounds.h)};
        return spot;
    }
    logLine("Window: the remembered position is off every display; centring the window");
    return spot;
}

// One attempt at a window and context of one flavour; both or neither come back.
bool tryCreate(const WindowSettings& s, const Spot& spot, const ContextFlavour& f,
               SDL_Window*& window, SDL_GLContext& context) {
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
    window = SDL_CreateWindow(s.title.c_str(), spot.x, spot.y, s.width, s.height, flags);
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

Vec2 Window::defaultSizeFor(Vec2 usable) {
    float h = usable.y * kDefaultHeightShare;
    float w = h * kPortraitAspect;
    if (w > usable.x) {  // a tall, narrow screen: as wide as it is, still 9:16
        w = usable.x;
        h = w / kPortraitAspect;
    }
    return {std::round(std::max(w, kSmallestSide)), std::round(std::max(h, kSmallestSide))};
}

Vec2 Window::fitTo(Vec2 size, Vec2 usable) {
    // Shrunk to the area keeping its shape (a smaller monitor than last time), never grown.
    const float shrink = std::min({1.0f, usable.x / size.x, usable.y / size.y});
    return {std::round(std::max(size.x * shrink, kSmallestSide)),
            std::round(std::max(size.y * shrink, kSmallestSide))};
}

std::unique_ptr<Window> Window::create(const WindowSettings& requested) {
    const bool chooseSize = requested.width == 0 && requested.height == 0;
    if (!chooseSize && (requested.width <= 0 || requested.height <= 0)) {
        logLine(concat("Window: refused size ", requested.width, "x", requested.height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine(concat("Window: no video: ", SDL_GetError()));
        return nullptr;
    }
    WindowSettings settings = requested;
    const Spot spot = chooseSpot(settings);
    // A hidden window (a headless screenshot) keeps the size it was asked for exactly.
    if (chooseSize || (spot.usable && !settings.hidden)) {
        const Vec2 usable = spot.usable.value_or(Vec2{1080.0f, 1130.0f});
        const Vec2 size = chooseSize
                              ? defaultSizeFor(usable)
                              : fitTo({float(settings.width), float(settings.height)}, usable);
        settings.width = int(size.x);
        settings.height = int(size.y);
    }
    auto impl = std::make_unique<Impl>();
    const ContextFlavour desktop{false, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
    const ContextFlavour es{true, SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    // GIANTLEGS_GLES=1 goes straight to the fallback, to try the phone's path on a desktop.
#ifdef __EMSCRIPTEN__
    // A browser's GL is WebGL2, which is ES 3.0 and nothing else.
    const bool esOnly = true;
    const bool esExpected = true;
#else
    const char* forceEs = std::getenv("GIANTLEGS_GLES");
    const bool esOnly = forceEs && std::strcmp(forceEs, "1") == 0;
    const bool esExpected = false;
#endif
    bool gles = false;
    if (!esOnly && tryCreate(settings, spot, desktop, impl->window, impl->context)) {
        gles = false;
    } else if (tryCreate(settings, spot, es, impl->window, impl->context)) {
        gles = true;
    } else {
        logLine(concat("Window: could not open a window with GL: ", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (gles && !esExpected) logLine("Window: drawing through OpenGL ES 3.0");
    auto window = std::unique_ptr<Window>(new Window(std::move(impl), gles));
    // Opened fullscreen, the windowed size is the one asked for, its spot not known yet.
    if (!window->windowed_.position) {
        window->windowed_.width = settings.width;
        window->windowed_.height = settings.height;
        window->windowed_.position = settings.position;
    }
    return window;
}

Window::Window(std::unique_ptr<Impl> impl, bool gles) : impl_(std::move(impl)), gles_(gles) {
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    rememberWindowed();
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
    if (on == fullscreen()) return;
    if (on) rememberWindowed();
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logLine(concat("Window: fullscreen switch failed: ", SDL_GetError()));
        return;
    }
    // Back to the window the player had: not every desktop gives the old size back by itself.
    if (!on && windowed_.width > 0 && windowed_.height > 0) {
        SDL_SetWindowSize(impl_->window, windowed_.width, windowed_.height);
        if (windowed_.position)
            SDL_SetWindowPosition(impl_->window, int(windowed_.position->x),
                                  int(windowed_.position->y));
    }
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::optional<WindowPlacement> Window::currentWindowed() const {
    const Uint32 flags = SDL_GetWindowFlags(impl_->window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return std::nullopt;
    WindowPlacement p;
    int x = 0, y = 0;
    SDL_GetWindowPosition(impl_->window, &x, &y);
    p.position = Vec2{float(x), float(y)};
    SDL_GetWindowSize(impl_->window, &p.width, &p.height);
    return p;
}

void Window::rememberWindowed() {
    if (const std::optional<WindowPlacement> now = currentWindowed()) windowed_ = *now;
}

// Asked of the window as it is, not followed through its events: the size events of a
// fullscreen switch arrive after the switch, and would pass the screen's size off as the
// window's.
WindowPlacement Window::placement() const {
    WindowPlacement p = currentWindowed().value_or(windowed_);
    p.fullscreen = fullscreen();
    return p;
}

bool Window::windowKey(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    const bool toggle = key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
    if (!toggle) return false;
    // Both the press and the release are the window's; a held key does not flicker.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) setFullscreen(!fullscreen());
    return true;
}

void Window::setIcon(const std::vector<uint8_t>& rgba, int size) {
    if (size <= 0 || rgba.size() != size_t(size) * size_t(size) * 4) {
        logLine(concat("Window: an icon of ", rgba.size(), " bytes is not ", size, "x", size));
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logLine(concat("Window: no icon: ", SDL_GetError()));
        return;
    }
    SDL_SetWindowIcon(impl_->window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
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
        if (windowKey(&e)) continue;
        if (auto event = internal::translateSdlEvent(e, points, pixels, impl_->fingers))
            input.queue(*event);
    }
}

}  // namespace gl
