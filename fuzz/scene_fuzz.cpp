// Scene and template files with every component the game registers: the input is loaded as a
// scene and copied as a template into the game's engine, which then runs a frame; the objects
// are destroyed before the next input.
#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "tests/support/game_test_engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gl::LogCapture quiet;
    static game::test::GameTestEngine* game = new game::test::GameTestEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    game->writeContent("scenes/Fuzz.json", text);
    game->writeContent("templates/Fuzz.json", text);
    gl::ContentLibrary& content = game->content();
    content.clearTemplateCache();
    content.loadScene("scenes/Fuzz.json");
    content.instantiate("Fuzz", nullptr);
    gl::Engine& engine = game->engine();
    engine.step(1.0 / 60.0);
    for (gl::SceneObject* root : engine.scene().roots()) engine.scene().destroy(*root);
    engine.step(1.0 / 60.0);
    content.clearErrors();
    return 0;
}
