// Screen, viewport and world conversions: pure maths, run headless with a configured screen.
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

#include <gtest/gtest.h>
#include <memory>

namespace gl {
namespace {

// Checks a camera's screen, viewport and world conversions against each other and against values
// worked out by hand. The fixture builds an engine, a render system without a window and one posed
// camera; tests change the lens or pose, then compare points through this helper, which applies
// the tolerance to each axis separately. Screen points are pixels with y growing upwards and z
// holding depth, on a 540 by 960 screen until a test changes it. Later tests cover refused
// settings, running without GL and the choice of main camera.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraMaths : public ::testing::Test {
protected:
    // The pose is off the origin and turned about two axes, so a conversion that ignored position
    // or rotation would fail the tests that keep it.
    CameraMaths() {
        render = &engine.addSystem(std::make_unique<RenderSystem>(engine));
        SceneObject& o = engine.scene().createObject("Camera");
        o.transform().setPosition({1, 8, -12});
        o.transform().setEulerAngles({30, 20, 0});
        camera = &o.addComponent<Camera>();
    }
    Engine engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vec3 screenPoint;  // pixels, depth in world units
};

class CameraRoundTrip : public CameraMaths, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldToScreenComesBack) {
    camera->setOrthographic(GetParam().orthographic);
    camera->setOrthographicSize(7.0f);
    camera->setFieldOfView(50.0f);
    const Vec3 s = GetParam().screenPoint;
    const Vec3 world = camera->screenToWorldPoint(s);
    expectNear(camera->worldToScreenPoint(world), s, 2e-3f);
    // The depth is the distance in front of the camera along its forward axis.
    EXPECT_NEAR(glm::dot(world - camera->transform().position(), camera->transform().forward()),
                s.z, 1e-3f);
    const Vec3 v = camera->worldToViewportPoint(world);
    expectNear(camera->viewportToWorldPoint(v), world);
    // Viewport x and y are fractions of the screen and z is still depth: {270, 480, 10} becomes
    // {0.5, 0.5, 10}. The tolerance grows with depth, from 3e-5 at depth 2 to about 2.5e-3 at
    // depth 250, to leave room for float rounding.
    expectNear(v, Vec3(s.x / 540.0f, s.y / 960.0f, s.z), 1e-5f * (1.0f + s.z));
}

// The off-screen case, at x -100 and y 1500, fails if a conversion clamps to the screen.
// GoogleTest needs the generated names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Projections, CameraRoundTrip,
    ::testing::Values(ProjectionCase{"OrthoCentre", true, {270, 480, 10}},
                      ProjectionCase{"OrthoCorner", true, {0, 960, 3}},
                      ProjectionCase{"OrthoOffscreen", true, {-100, 1500, 40}},
                      ProjectionCase{"PerspectiveCentre", false, {270, 480, 10}},
                      ProjectionCase{"PerspectiveCorner", false, {540, 0, 2}},
                      ProjectionCase{"PerspectiveFar", false, {123, 777, 250}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraMaths, OrthographicSizeIsHalfTheViewHeight) {
    camera->transform().setEulerAngles({0, 0, 0});
    camera->transform().setPosition({0, 0, 0});
    camera->setOrthographic(true);
    camera->setOrthographicSize(4.0f);
    // Top edge at y = size; the width follows the portrait aspect.
    expectNear(camera->worldToScreenPoint({0, 4, 5}), {270, 960, 5});
    // Half the width is 4 * 540 / 960 = 2.25 units, so this point is the bottom right corner.
    expectNear(camera->worldToScreenPoint({4.0f * 540 / 960, -4, 5}), {540, 0, 5});
    // Depth does not change an orthographic point's place on screen.
    expectNear(camera->worldToScreenPoint({1, 1, 50}) - camera->worldToScreenPoint({1, 1, 5}),
               {0, 0, 45});
}

TEST_F(CameraMaths, PerspectiveFieldOfViewSpansTheViewHeight) {
    camera->transform().setEulerAngles({0, 0, 0});
    camera->transform().setPosition({0, 0, 0});
    camera->setFieldOfView(90.0f);  // half-height equals depth
    expectNear(camera->worldToScreenPoint({0, 10, 10}), {270, 960, 10});
    expectNear(camera->worldToScreenPoint({0, -2, 2}), {270, 0, 2});
}

TEST_F(CameraMaths, RayThroughTheCentreRunsAlongForward) {
    for (bool ortho : {true, false}) {
        camera->setOrthographic(ortho);
        const Ray ray = camera->screenPointToRay({270, 480});
        const Vec3 eye = camera->transform().position(), forward = camera->transform().forward();
        expectNear(ray.direction, forward);
        // The ray starts on the near plane, not at the eye.
        expectNear(ray.origin, eye + forward * camera->nearClip());
    }
}

TEST_F(CameraMaths, RayThroughAPointPassesTheWorldPointBehindIt) {
    for (bool ortho : {true, false}) {
        camera->setOrthographic(ortho);
        const Vec3 target = camera->screenToWorldPoint({100, 800, 30});
        const Ray ray = camera->screenPointToRay({100, 800});
        const Vec3 toTarget = target - ray.origin;
        // The cross product is zero when the target lies on the ray's line, which a reversed ray
        // would satisfy too; the dot product rules that out.
        EXPECT_NEAR(glm::length(glm::cross(toTarget, ray.direction)), 0.0f, 1e-3f);
        EXPECT_GT(glm::dot(toTarget, ray.direction), 0.0f);
    }
}

TEST_F(CameraMaths, ConfiguredScreenSizeChangesTheConversions) {
    camera->setOrthographic(true);
    const Vec3 world = camera->screenToWorldPoint({270, 480, 10});
    render->setScreenSize({1080, 1920});
    // Both screens have the same aspect, so the centre stays the centre and only its pixel
    // coordinates double.
    expectNear(camera->worldToScreenPoint(world), {540, 960, 10});
    LogCapture log;
    render->setScreenSize({0, 100});
    EXPECT_TRUE(log.contains("refused screen size"));
    EXPECT_EQ(render->screenSize(), Vec2(1080, 1920));
}

TEST_F(CameraMaths, HeadlessSystemDrawsNothingAndSaysSo) {
    EXPECT_FALSE(render->hasGl());
    engine.step(0.1);  // a frame with a camera and no GL is fine
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(render->readPixels(rgba, w, h));
    LogCapture log;
    EXPECT_FALSE(render->captureToPng("/nonexistent/never.png"));
    // A failed file write could return false too, so the log line is what ties the refusal to the
    // lack of a frame.
    EXPECT_TRUE(log.contains("nothing was drawn"));
}

TEST_F(CameraMaths, BadLensValuesAreRefusedAndLogged) {
    LogCapture log;
    // NaN compares false with every number, so a check for size <= 0 alone would let it through.
    camera->setOrthographicSize(std::nanf(""));
    camera->setOrthographicSize(-1.0f);
    camera->setFieldOfView(0.0f);
    camera->setClipPlanes(5.0f, 1.0f);
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(camera->nearClip(), 0.3f);
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(CameraMain, PrefersTheTaggedActiveCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(engine), nullptr);
    // Created first and left untagged, so simply picking the first camera would fail the next
    // check.
    Camera& first = engine.scene().createObject("A").addComponent<Camera>();
    SceneObject& tagged = engine.scene().createObject("B");
    tagged.setTag("MainCamera");
    Camera& main = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &main);
    tagged.setActive(false);
    EXPECT_EQ(Camera::main(engine), &first);
    // Without a render system the portrait default screen applies.
    EXPECT_EQ(first.screenSize(), Vec2(540, 960));
}

}  // namespace
}  // namespace gl
