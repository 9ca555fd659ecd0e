// The giantlegs program: plays the game in a window, or runs it headless for tests, demos and
// benchmarks (see --help).
#include "app/game_app.h"
#include "app/options.h"
#include "app/register_engine_types.h"
#include "app/register_game_types.h"

int main(int argc, char** argv) {
    gl::app::Options options;
    if (auto exitCode = gl::app::parseOptions(argc, argv, options)) return *exitCode;
    gl::app::registerEngineTypes();
    gl::app::registerGameTypes();
    if (options.checkContent) return gl::app::runContentCheck(options);
    return gl::app::runGame(options);
}
