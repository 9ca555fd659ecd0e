// A gameplay-sized frame drawn offscreen at 540 x 960: 300 humans of 8 primitive parts each on
// a ground plane, with contact shadows, a couple of lines, a particle burst and an interface
// layer of 60 quads. Reports the frame time and the draw calls of one frame; the argument is
// the number of humans, so the runs show draw calls staying flat as the crowd grows. A second
// benchmark steps frames without waiting on them, as a headless screenshot run does, and reports
// how much resident memory grew. GameplayFrameScaled draws the scene at a reduced render scale.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace {

using namespace gl;

ModelPtr humanModel() {
    auto m = std::make_shared<Model>();
    const Quat id(1, 0, 0, 0);
    m->parts = {{Primitive::Capsule, {0, 1.0f, 0}, id, {0.5f, 0.4f, 0.3f}, 0},
                {Primitive::Sphere, {0, 1.6f, 0}, id, Vec3(0.35f), 1},
                {Primitive::Capsule, {-0.35f, 1.0f, 0}, id, {0.15f, 0.3f, 0.15f}, 0},
                {Primitive::Capsule, {0.35f, 1.0f, 0}, id, {0.15f, 0.3f, 0.15f}, 0},
                {Primitive::Cylinder, {-0.12f, 0.35f, 0}, id, {0.18f, 0.35f, 0.18f}, 1},
                {Primitive::Cylinder, {0.12f, 0.35f, 0}, id, {0.18f, 0.35f, 0.18f}, 1},
                {Primitive::Cone, {0, 1.9f, 0}, id, Vec3(0.3f), 0},
                {Primitive::Box, {0, 1.05f, 0.15f}, id, {0.3f, 0.3f, 0.1f}, 1}};
    return m;
}

// Moves a human about so the transforms change every frame, as in play.
class Wander : public Component {
public:
    float phase = 0.0f;
    void update() override {
        phase += time().deltaTime();
        Vec3 p = transform().position();
        p.x += 0.5f * std::sin(phase * 2.0f) * time().deltaTime();
        transform().setPosition(p);
        transform().setEulerAngles({0, phase * 40.0f, 0});
    }
};

void fillOverlay(Overlay& overlay) {
    OverlayImage icon{32, 32, std::vector<uint8_t>(32 * 32 * 4, 255)};
    const OverlayImageId iconId = overlay.addImage(icon);
    for (int i = 0; i < 60; ++i) {
        OverlayQuad q;
        const float x = float(i % 6) * 85.0f + 15.0f, y = float(i / 6) * 90.0f + 20.0f;
        q.corners[0] = {x, y};
        q.corners[1] = {x + 70, y};
        q.corners[2] = {x + 70, y + 40};
        q.corners[3] = {x, y + 40};
        q.color = Color{1, 1, 1, 0.6f};
        q.image = (i % 10 < 5) ? 0 : iconId;  // runs of flat panels and icons
        overlay.push(q);
    }
}

std::unique_ptr<Window> offscreenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    return Window::create(settings);
}

// The gameplay-sized scene above with `humans` humans, drawn by `engine`'s render system.
void buildGameplayScene(Engine& engine, int humans) {
    SceneObject& camObject = engine.scene().createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.transform().setPosition({0, 18, -20});
    camObject.transform().setEulerAngles({40, 0, 0});
    Camera& camera = camObject.addComponent<Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(14.0f);

    SceneObject& ground = engine.scene().createObject("Ground");
    ground.transform().setLocalScale({60, 1, 60});
    ground.addComponent<MeshRenderer>(
        Model::single(Primitive::Plane),
        std::vector<MaterialPtr>{makeMaterial({0.5f, 0.8f, 0.4f, 1})});

    const ModelPtr model = humanModel();
    const std::vector<MaterialPtr> materials = {makeMaterial(Color::red()),
                                                makeMaterial({0.9f, 0.8f, 0.7f, 1})};
    for (int i = 0; i < humans; ++i) {
        SceneObject& o = engine.scene().createObject("Human");
        o.transform().setPosition({float(i % 20) - 10.0f, 0, float(i / 20) * 1.2f - 9.0f});
        auto& r = o.addComponent<MeshRenderer>(model, materials);
        r.setCastsContactShadow(true);
        if (i % 7 == 0) r.material(0)->setColor("_EmissionColor", Color::red());
        o.addComponent<Wander>().phase = float(i);
    }
    for (int i = 0; i < 2; ++i) {
        auto& line = engine.scene().createObject("Line").addComponent<LineRenderer>();
        std::vector<Vec3> points;
        for (int k = 0; k < 100; ++k) points.push_back({float(k) * 0.2f - 10.0f, 0.2f, float(i)});
        line.setPositions(points);
        line.setTexture(LineTexture::Dashed);
    }
    auto& fx = engine.scene().createObject("Fx").addComponent<ParticleSystem>();
    fx.settings().looping = true;
    fx.settings().rateOverTime = 100.0f;
}

// Resident memory of this process now, in MB (0 where /proc cannot tell).
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The crowd of `humans` drawn frame after frame, the scene at `renderScale` of the frame's size.
void gameplayFrames(benchmark::State& state, int humans, float renderScale) {
    auto window = offscreenWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    Engine engine;
    auto& render = engine.addSystem(std::make_unique<RenderSystem>(engine, window.get()));
    buildGameplayScene(engine, humans);
    render.setRenderScale(renderScale);

    Overlay overlay;
    fillOverlay(overlay);
    render.setOverlay(&overlay);

    engine.run(5, 1.0 / 60.0);  // warm up: uploads, first-use copies
    for (auto _ : state) {
        engine.step(1.0 / 60.0);
        render.finish();
    }
    state.counters["draw_calls"] = render.stats().drawCalls;
    state.counters["instances"] = render.stats().instances;
    state.counters["culled"] = render.stats().culled;
    state.counters["triangles"] = render.stats().triangles;
    render.setOverlay(nullptr);
}

void BM_GameplayFrame(benchmark::State& state) {
    gameplayFrames(state, int(state.range(0)), 1.0f);
}
BENCHMARK(BM_GameplayFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The scene drawn smaller and scaled up: the arguments are the humans and the render scale in
// percent.
void BM_GameplayFrameScaled(benchmark::State& state) {
    gameplayFrames(state, int(state.range(0)), float(state.range(1)) / 100.0f);
}
BENCHMARK(BM_GameplayFrameScaled)
    ->Args({300, 75})
    ->Args({300, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames stepped as a headless screenshot run steps them, with nothing waiting for the driver:
// resident memory must stay flat however many frames go by (an offscreen frame that is never
// finished leaves its work queued in the driver). Reports the growth over the run's frames.
void BM_UnpresentedFramesMemory(benchmark::State& state) {
    auto window = offscreenWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    Engine engine;
    engine.addSystem(std::make_unique<RenderSystem>(engine, window.get()));
    buildGameplayScene(engine, 100);
    engine.run(30, 1.0 / 60.0);  // warm up: uploads, first-use copies
    const double before = residentMegabytes();
    const auto frames = int(state.range(0));
    for (auto _ : state) engine.run(frames, 1.0 / 60.0);
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["growth_MB"] = residentMegabytes() - before;
}
BENCHMARK(BM_UnpresentedFramesMemory)
    ->Arg(600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
