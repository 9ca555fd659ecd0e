#include "app/game_engine.h"

#include "state/game_registry.h"
#include "state/ui_manager.h"
#include "tools/level_reset_link.h"

#include "platform/anim/animation_library.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "services/outside_services.h"
#include "services/preference_manager.h"
#include "services/string_table.h"
#include "ui/debug_view.h"

namespace gl::app {

Layers gameLayers() {
    Layers layers;
    layers.setName(kHumansLayer, "Humans");
    layers.setName(kToolsLayer, "Tools");
    return layers;
}

std::unique_ptr<Engine> makeGameEngine(const GameEngineSettings& settings, GameSystems* out) {
    auto engine = std::make_unique<Engine>(settings.seed);
    // The tools' lines end on the game's level reset; the tools cannot name it themselves.
    game::LevelResetLink::event = &game::UiManager::OnLevelReset;
    Engine& e = *engine;
    e.layers() = gameLayers();
    GameSystems s;
    // Systems of one phase run in this order: physics steps before anything reads contacts;
    // agents move after the components' updates; the interface refills its overlay in late
    // update, after the camera has followed; the renderer draws last.
    e.addSystem(std::make_unique<game::GameRegistry>());
    s.services = &e.addSystem(std::make_unique<game::OutsideServices>());
    // Scenes without a registry (the splash) read and write the same store as the levels.
    game::PreferenceManager::attach(e);
    s.physics = &e.addSystem(std::make_unique<PhysicsWorld>(e));
    // Humans do not push each other: their agents already keep them apart on the ground, and a
    // crowd piled round the feet would cost contacts that grow with the square of its size.
    s.physics->setLayersCollide(kHumansLayer, kHumansLayer, false);
    // Agents walk on the ground the navigation mesh is baked from, which holds them at its
    // height: their contacts with it need finding only when they begin.
    s.physics->setAgentGroundLayers(e.layers().mask({"Ground"}));
    s.navigation =
        &e.addSystem(std::make_unique<NavigationSystem>(NavBakeSettings{}, settings.crowd));
    s.navigation->setGeometrySource(
        [physics = s.physics, &e](std::vector<Vec3>& vertices, std::vector<int>& indices) {
            physics->collectStaticTriangles(e.layers().mask({"Ground"}), vertices, indices);
        });
    s.tweens = &e.addSystem(std::make_unique<TweenSystem>(e));
    s.clips = &e.addSystem(std::make_unique<ClipLibrary>(settings.contentDir));
    e.addSystem(std::make_unique<AnimationLibrary>(settings.contentDir));
    s.audio =
        &e.addSystem(settings.openSoundDevice ? AudioSystem::open() : AudioSystem::createSilent());
    UiSettings ui;
    ui.screenSize = settings.headlessScreen;
    if (!settings.fontPath.empty()) ui.fontPath = settings.fontPath;
    s.ui = &e.addSystem(std::make_unique<UiSystem>(e, ui));
    // Texts hold the game's Chinese; they show in the language the player chose.
    s.ui->setTextTranslator([](const std::string& text) {
        return game::shownText(text, game::PreferenceManager::Language());
    });
    s.render =
        &e.addSystem(std::make_unique<RenderSystem>(e, settings.window, settings.headlessScreen));
    s.render->setOverlay(&s.ui->overlay());
    // After the renderer: its debug lines are refilled before the frame is drawn.
    e.addSystem(std::make_unique<game::DebugView>(e));
    syncScreenSize(s);
    if (out) *out = s;
    return engine;
}

void syncScreenSize(const GameSystems& systems) {
    if (systems.ui && systems.render) systems.ui->setScreenSize(systems.render->screenSize());
}

void syncRenderScale(const GameSystems& systems) {
    if (!systems.render) return;
    const float scale = float(game::PreferenceManager::RenderScale()) / 100.0f;
    if (scale != systems.render->renderScale()) systems.render->setRenderScale(scale);
}

void syncShadows(const GameSystems& systems) {
    if (!systems.render) return;
    const bool on = game::PreferenceManager::Shadows() == 1;
    if (on != systems.render->shadows()) systems.render->setShadows(on);
}

}  // namespace gl::app
