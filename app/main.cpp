// The giantlegs program: plays the game, or runs it headless for tests, demos and benchmarks.
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

struct Options {
    bool headless = false;
    double seconds = 5.0;
    uint64_t seed = 1;
    double fixedDt = 1.0 / 60.0;
};

// Until the game's own scenes exist, a small stand-in scene shows the frame loop at work:
// walkers that turn and pace, and a routine that counts laps.
class Walker final : public gl::Component {
public:
    float speed = 2.0f;       // scene units per second
    float turnRate = 45.0f;   // degrees per second
    int laps = 0;

    void start() override { startRoutine(countLaps()); }
    void update() override {
        transform().rotateAround(gl::Vec3(0, 1, 0), turnRate * time().deltaTime());
        transform().translate(transform().forward() * speed * time().deltaTime());
    }

private:
    gl::Routine countLaps() {
        for (;;) {
            co_await gl::WaitSeconds{360.0 / turnRate};
            ++laps;
        }
    }
};

void buildStandInScene(gl::Scene& scene) {
    for (int i = 0; i < 3; ++i) {
        gl::SceneObject& o = scene.createObject(gl::concat("Walker", i));
        o.transform().setPosition({float(i) * 4.0f, 0.0f, 0.0f});
        auto& w = o.addComponent<Walker>();
        w.turnRate = 30.0f + 15.0f * float(i);
    }
}

int runHeadless(const Options& options) {
    gl::Engine engine(options.seed);
    engine.setBuildList({{"StandIn", buildStandInScene}});
    engine.loadScene(0);
    engine.loadPendingScene();
    const int frames = int(options.seconds / options.fixedDt + 0.5);
    engine.run(frames, options.fixedDt);

    std::printf("ran %d frames, %.2f s of game time, scene '%s' with %zu objects\n", frames,
                engine.time().time(), engine.activeSceneName().c_str(),
                engine.scene().objectCount());
    for (Walker* w : engine.scene().findComponents<Walker>()) {
        const gl::Vec3 p = w->transform().position();
        std::printf("  %s: %d laps, at (%.2f, %.2f, %.2f)\n", w->sceneObject().name().c_str(),
                    w->laps, p.x, p.y, p.z);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Giant Legs: tap the ground and the giant legs step there."};
    Options options;
    app.add_flag("--headless", options.headless, "Run with no window and no sound device");
    app.add_option("--seconds", options.seconds, "Stop after this many seconds")
        ->check(CLI::Range(0.001, 86400.0));
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--fixed-dt", options.fixedDt, "A fixed frame step in seconds")
        ->check(CLI::Range(0.0001, 1.0));
    app.set_version_flag("--version", std::string("giantlegs ") + GIANTLEGS_VERSION);
    CLI11_PARSE(app, argc, argv);

    gl::ComponentTypes::instance().define<Walker>("Walker");
    // There is no window yet: every run is headless.
    return runHeadless(options);
}
