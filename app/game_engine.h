#pragma once
// An engine with every system the game uses, in the order the frame loop needs them. The
// program and the whole-game tests both build their engine here, so they run the same game.
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/nav/navigation_system.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gl {
class AudioSystem;
class ClipLibrary;
class NavigationSystem;
class PhysicsWorld;
class RenderSystem;
class TweenSystem;
class UiSystem;
class Window;
}  // namespace gl

namespace game {
class OutsideServices;
}

namespace gl::app {

struct GameEngineSettings {
    uint64_t seed = 1;
    Window* window = nullptr;             // null: headless (no drawing, same game)
    Vec2 headlessScreen{540.0f, 960.0f};  // pixels, when headless
    bool openSoundDevice = false;         // false: silent, with the same timings
    std::string contentDir;               // where sound files are looked up
    std::string fontPath;                 // the interface font; empty: the system's
    NavCrowdSettings crowd;               // how many agents the navigation takes at once
};

// The systems of a game engine, for the program's wiring.
struct GameSystems {
    game::OutsideServices* services = nullptr;
    PhysicsWorld* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    TweenSystem* tweens = nullptr;
    ClipLibrary* clips = nullptr;
    AudioSystem* audio = nullptr;
    UiSystem* ui = nullptr;
    RenderSystem* render = nullptr;
};

// The layers the game's content names beyond the engine's own ("Ground", "UI", ...).
constexpr int kHumansLayer = 9;
// Objects that only a scene's second camera shows (the practice scene's tool table).
constexpr int kToolsLayer = 10;
Layers gameLayers();

std::unique_ptr<Engine> makeGameEngine(const GameEngineSettings& settings,
                                       GameSystems* out = nullptr);

// Once per frame, before Engine::step: the interface lays out on the drawable's current size.
void syncScreenSize(const GameSystems& systems);
// Once per frame too: the scene is drawn at the saved render scale (RenderScale, percent).
void syncRenderScale(const GameSystems& systems);
// And the sun's shadows as the graphics setting has them (Shadows).
void syncShadows(const GameSystems& systems);

}  // namespace gl::app
