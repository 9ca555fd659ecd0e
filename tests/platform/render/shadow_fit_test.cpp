// Where the sun's shadow map lies: over what the camera sees of the ground, and moved in whole
// texels as the camera slides.
#include "platform/render/internal/shadow_fit.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace gl {
namespace {

using internal::fitShadowToView;
using internal::ShadowFit;

constexpr float kBottom = -1.0f, kTop = 12.0f, kReach = 40.0f;
constexpr int kMapSize = 1024;

struct ViewCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 angles;  // degrees
    Vec3 toSun;   // normalised in the test
};

class ShadowFitOfView : public ::testing::TestWithParam<ViewCase> {
protected:
    ShadowFitOfView() {
        engine.addSystem(std::make_unique<RenderSystem>(engine));  // 540 x 960, headless
        SceneObject& o = engine.scene().createObject("Camera");
        camera = &o.addComponent<Camera>();
        camera->setOrthographicSize(13.0f);
        camera->setFieldOfView(40.0f);
    }
    void place(const ViewCase& c) {
        camera->setOrthographic(c.orthographic);
        camera->transform().setPosition(c.position);
        camera->transform().setEulerAngles(c.angles);
    }
    ShadowFit fit(const ViewCase& c) const {
        return fitShadowToView(camera->projectionMatrix() * camera->viewMatrix(),
                               glm::normalize(c.toSun), kBottom, kTop, kReach, kMapSize);
    }
    // Where the ray through a viewport point meets height y.
    Vec3 seenAtHeight(Vec2 viewport, float y) const {
        const Ray ray = camera->viewportPointToRay(viewport);
        return ray.pointAt((y - ray.origin.y) / ray.direction.y);
    }
    static Vec3 inMap(const ShadowFit& f, Vec3 world) {
        const Vec4 p = f.viewProjection * Vec4(world, 1.0f);
        return Vec3(p) / p.w;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_P(ShadowFitOfView, EverythingSeenInTheBandAndWhatShadesItLiesInTheMap) {
    const ViewCase& c = GetParam();
    place(c);
    const ShadowFit f = fit(c);
    const Vec3 toSun = glm::normalize(c.toSun);
    for (const float y : {kBottom, 0.0f, kTop})
        for (const float u : {0.0f, 0.5f, 1.0f})
            for (const float v : {0.0f, 0.5f, 1.0f}) {
                const Vec3 seen = seenAtHeight({u, v}, y);
                // The point itself, and a caster above the band on its way to the sun.
                const Vec3 caster = seen + toSun * ((kTop - y + kReach * 0.9f) / toSun.y);
                for (const Vec3& p : {seen, caster}) {
                    const Vec3 m = inMap(f, p);
                    for (int axis = 0; axis < 3; ++axis)
                        EXPECT_LE(std::abs(m[axis]), 1.0f)
                            << c.name << " at (" << u << ", " << v << ") height " << y << " axis "
                            << axis << (p == caster ? " (caster)" : "");
                }
            }
    // The band at this view is far smaller than the map's whole reach would allow: the texels
    // are spent on it, not on the view's far end.
    EXPECT_LT(f.texelSize, 0.1f) << c.name;
}

TEST_P(ShadowFitOfView, SlidingTheCameraMovesTheMapByWholeTexels) {
    const ViewCase& c = GetParam();
    place(c);
    const ShadowFit before = fit(c);
    const Vec3 ground(3.0f, 0.0f, 5.0f);
    const Vec3 start = inMap(before, ground);
    for (const Vec3 slide : {Vec3(0.37f, 0, 0), Vec3(0, 0, 1.213f), Vec3(-2.61f, 0, 0.77f)}) {
        camera->transform().setPosition(c.position + slide);
        const ShadowFit after = fit(c);
        EXPECT_FLOAT_EQ(after.texelSize, before.texelSize) << c.name;
        // In map texels the ground point moved a whole number of them.
        const Vec2 moved = (Vec2(inMap(after, ground)) - Vec2(start)) * (kMapSize * 0.5f);
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(moved[axis], std::round(moved[axis]), 0.02f)
                << c.name << " slid by " << slide.x << ", " << slide.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ShadowFitOfView,
    ::testing::Values(
        // The levels' camera: orthographic, high above and looking down at 50 degrees.
        ViewCase{"level", true, {-11.11f, 30.64f, -16.27f}, {50, 30, 0}, {0.3f, 1.0f, -0.45f}},
        ViewCase{"noon", true, {0, 30, -20}, {55, 0, 0}, {0, 1, 0}},
        ViewCase{"perspective", false, {0, 12, -18}, {35, 10, 0}, {-0.6f, 0.8f, 0.2f}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace gl
