// The giantlegs program: plays the game, or runs it headless for tests, demos and benchmarks.
#include "app/options.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <cstdio>

namespace {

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

int runHeadless(const gl::app::Options& options) {
    gl::Engine engine(options.seed);
    engine.setBuildList({{"StandIn", buildStandInScene}});
    engine.loadScene(0);
    engine.loadPendingScene();
    const double step = options.fixedDt.value_or(1.0 / 60.0);
    const int frames = int(options.seconds.value_or(5.0) / step + 0.5);
    engine.run(frames, step);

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
    gl::app::Options options;
    if (auto exitCode = gl::app::parseOptions(argc, argv, options)) return *exitCode;

    gl::ComponentTypes::instance().define<Walker>("Walker");
    // There is no window yet: every run is headless.
    return runHeadless(options);
}
