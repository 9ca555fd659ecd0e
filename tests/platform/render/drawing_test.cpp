// What the renderer puts on screen, read back from an offscreen frame.
#include "gl_fixture.h"

#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/overlay.h"

#include <stb_image.h>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace gl::test {
namespace {

class Drawing : public GlFixture {
protected:
    // Sunlight straight along +z, onto the faces that look at the camera.
    void lightFromCamera() {
        render->lighting().sunDirection = Vec3(0, 0, 1);
        render->lighting().sunIntensity = 0.8f;
        render->lighting().skyAmbient = render->lighting().groundAmbient =
            Color{0.2f, 0.2f, 0.2f, 1};
        render->lighting().sunColor = Color::white();
    }
};

TEST_F(Drawing, LitBoxFillsTheCentreAndLeavesTheCornersClear) {
    addCamera();
    lightFromCamera();
    addMesh(Primitive::Box, {0, 0, 0}, makeMaterial(Color{0.8f, 0.5f, 0.25f, 1}));
    frame();
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // Ambient 0.2 + sun 0.8 on the facing side: the full base colour. The far side, seen
    // through a wrongly culled front, would get the ambient part only (0.16, 0.1, 0.05).
    EXPECT_TRUE(near(centre(), {204, 128, 64, 255})) << centre().r << " " << centre().g;
    for (auto [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
        EXPECT_TRUE(near(at(x, y), kClearRgba));
}

TEST_F(Drawing, CullingMaskHidesAndShowsALayer) {
    Camera& camera = addCamera();
    addMesh(Primitive::Box, {0, 0, 0}, makeMaterial(Color::red()), 9);
    camera.setCullingMask(kAllLayers & ~(1u << 9));
    frame();
    EXPECT_TRUE(near(centre(), kClearRgba));
    EXPECT_EQ(render->stats().drawCalls, 0);

    camera.setCullingMask(1u << 9);
    frame();
    EXPECT_FALSE(near(centre(), kClearRgba));
}

TEST_F(Drawing, SharedMaterialChangesBothAnInstanceChangesOne) {
    addCamera();
    render->lighting().skyAmbient = render->lighting().groundAmbient =
        Color::white();  // flat: pixels show the material colour
    render->lighting().sunIntensity = 0.0f;
    MaterialPtr shared = makeMaterial(Color::white());
    MeshRenderer& left = addMesh(Primitive::Box, {-2, 0, 0}, shared);
    MeshRenderer& right = addMesh(Primitive::Box, {2, 0, 0}, shared);
    const int leftX = 270 - 192, rightX = 270 + 192, y = 480;  // 96 pixels a unit

    shared->setColor(Color::red());
    frame();
    EXPECT_TRUE(near(at(leftX, y), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(rightX, y), {255, 0, 0, 255}));

    left.material()->setColor(Color::green());
    frame();
    EXPECT_TRUE(near(at(leftX, y), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(rightX, y), {255, 0, 0, 255}));
    EXPECT_EQ(right.sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::red());

    // The shared material no longer reaches the renderer that took its own copy.
    shared->setColor(Color::blue());
    frame();
    EXPECT_TRUE(near(at(leftX, y), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(rightX, y), {0, 0, 255, 255}));
}

TEST_F(Drawing, CompositeModelPartsUseTheirMaterialSlots) {
    addCamera();
    render->lighting().skyAmbient = render->lighting().groundAmbient = Color::white();
    render->lighting().sunIntensity = 0.0f;
    auto model = std::make_shared<Model>();
    model->parts.push_back({Primitive::Box, {-2, 0, 0}, Quat(1, 0, 0, 0), Vec3(1), 0});
    model->parts.push_back({Primitive::Sphere, {2, 0, 0}, Quat(1, 0, 0, 0), Vec3(1), 1});
    model->parts.push_back({Primitive::Box, {0, 3, 0}, Quat(1, 0, 0, 0), Vec3(1), 7});
    SceneObject& o = engine.scene().createObject("Composite");
    o.addComponent<MeshRenderer>(
        model, std::vector<MaterialPtr>{makeMaterial(Color::red()), makeMaterial(Color::blue())});
    frame();
    EXPECT_TRUE(near(at(270 - 192, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(270 + 192, 480), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(270, 480 + 288), {0, 0, 255, 255}));  // slot 7 falls back to the last
}

TEST_F(Drawing, EmissionFlashBrightensTheSurface) {
    addCamera();
    render->lighting().skyAmbient = render->lighting().groundAmbient = Color{0.2f, 0.2f, 0.2f, 1};
    render->lighting().sunIntensity = 0.0f;
    MaterialPtr m = makeMaterial(Color::white());
    m->renameInput(ShaderInput::EmissionColor, "Color_Flash");
    addMesh(Primitive::Box, {0, 0, 0}, m);
    frame();
    const Rgba idle = centre();
    m->setColor("Color_Flash", Color::red());
    frame();
    EXPECT_GT(centre().r, idle.r + 150);
    EXPECT_NEAR(centre().g, idle.g, 3);
}

TEST_F(Drawing, LineRendererDrawsItsWidthAndItsDashesScroll) {
    addCamera();
    SceneObject& o = engine.scene().createObject("Line");
    LineRenderer& line = o.addComponent<LineRenderer>();
    line.setPositions({{-2, 0, 0}, {2, 0, 0}});
    line.setWidth(1.0f);  // 96 pixels at 96 pixels a unit
    line.setColor(Color::yellow());
    frame();
    EXPECT_TRUE(near(centre(), {255, 235, 4, 255}));
    EXPECT_TRUE(near(at(270, 480 + 40), {255, 235, 4, 255}));
    EXPECT_TRUE(near(at(270, 480 + 60), kClearRgba));
    EXPECT_TRUE(near(at(270 + 230, 480), kClearRgba));  // past the line's end (x = 2.4)

    // Dashes one unit long, half drawn: a quarter of a dash in is drawn, and a half-dash offset
    // moves the gap there.
    line.setTexture(LineTexture::Dashed);
    line.setDashLength(1.0f);
    const int quarterIn = 270 - 2 * 96 + 24;  // x = -1.75
    frame();
    EXPECT_FALSE(near(at(quarterIn, 480), kClearRgba));
    line.setTextureOffset({0.5f, 0.0f});
    frame();
    EXPECT_TRUE(near(at(quarterIn, 480), kClearRgba));

    line.setEnabled(false);
    frame();
    EXPECT_TRUE(near(centre(), kClearRgba));
}

TEST_F(Drawing, DebugLinesDrawOverTheSceneUntilCleared) {
    Camera& camera = addCamera();
    // A box in front of the line, larger than its width.
    addMesh(Primitive::Box, {0, 0, -5}, makeMaterial(Color::blue()))
        .sceneObject()
        .transform()
        .setLocalScale({4, 4, 1});
    frame();
    const Rgba box = centre();
    render->debugLines().width = 1.0f;
    render->debugLines().add({-2, 0, 0}, {2, 0, 0}, Color::yellow());
    frame();
    EXPECT_TRUE(near(centre(), {255, 235, 4, 255}));  // seen through the box
    EXPECT_TRUE(near(at(270, 480 + 60), box));        // the width is the line's, no more

    // A camera that leaves out the default layer draws none of it.
    camera.setCullingMask(LayerMask(1u) << 5);
    frame();
    EXPECT_TRUE(near(centre(), kClearRgba));

    camera.setCullingMask(kAllLayers);
    render->debugLines().clear();
    frame();
    EXPECT_TRUE(near(centre(), box));
}

TEST_F(Drawing, OverlayDrawsOnTopAndReuploadsChangedImages) {
    addCamera();
    addMesh(Primitive::Box, {0, 0, -5}, makeMaterial(Color::blue()));  // nearer than anything
    Overlay overlay;
    OverlayImage image{2, 2, std::vector<uint8_t>(16, 255)};
    for (int i = 0; i < 4; ++i) image.rgba[size_t(i) * 4 + 1] = 0;  // magenta
    const OverlayImageId id = overlay.addImage(image);
    OverlayQuad quad;
    quad.corners[0] = {220, 430};
    quad.corners[1] = {320, 430};
    quad.corners[2] = {320, 530};
    quad.corners[3] = {220, 530};
    quad.image = id;
    overlay.push(quad);
    OverlayQuad tint = quad;  // half-transparent black over the left half, drawn after
    tint.image = 0;
    tint.color = Color{0, 0, 0, 0.5f};
    tint.corners[1].x = tint.corners[2].x = 270;
    overlay.push(tint);
    render->setOverlay(&overlay);
    frame();
    EXPECT_TRUE(near(at(300, 480), {255, 0, 255, 255}));
    EXPECT_TRUE(near(at(240, 480), {128, 0, 128, 255}));

    for (int i = 0; i < 4; ++i) image.rgba[size_t(i) * 4] = 0;  // now cyan... minus green: blue
    overlay.replaceImage(id, image);
    frame();
    EXPECT_TRUE(near(at(300, 480), {0, 0, 255, 255}));
    render->setOverlay(nullptr);
}

TEST_F(Drawing, ContactShadowDarkensTheGroundUnderAMovingThing) {
    Camera& camera = addCamera({0, 10, -10});
    camera.transform().setEulerAngles({45, 0, 0});  // looking down at the ground ahead
    render->lighting().skyAmbient = render->lighting().groundAmbient = Color{0.5f, 0.5f, 0.5f, 1};
    render->lighting().sunIntensity = 0.3f;
    render->lighting().sunDirection = Vec3(0, -1, 0);
    SceneObject& plane = engine.scene().createObject("Ground");
    plane.transform().setLocalScale({40, 1, 40});
    plane.addComponent<MeshRenderer>(Model::single(Primitive::Plane),
                                     std::vector<MaterialPtr>{makeMaterial(Color::white())});
    MeshRenderer& body = addMesh(Primitive::Sphere, {0, 1.5f, 0}, makeMaterial(Color::red()));
    render->setShadows(false);  // the discs stand in for the sun's shadows on slow machines
    // The ground point below the body shows clear of the body itself from this angle.
    const Vec3 below = camera.worldToScreenPoint({0, 0, 0});
    const Vec3 beside = camera.worldToScreenPoint({3, 0, 0});
    frame();
    const Rgba unshaded = at(int(below.x), int(below.y));
    ASSERT_TRUE(near(unshaded, at(int(beside.x), int(beside.y))));
    body.setCastsContactShadow(true);
    frame();
    EXPECT_LT(at(int(below.x), int(below.y)).r + 30, unshaded.r);
    EXPECT_TRUE(near(at(int(beside.x), int(beside.y)), unshaded));
}

TEST_F(Drawing, CaptureWritesAPngOfTheFrame) {
    addCamera();
    addMesh(Primitive::Box, {0, 0, 0}, makeMaterial(Color::red()));
    frame();
    const std::string path =
        (std::filesystem::temp_directory_path() / "giantlegs_render_capture.png").string();
    ASSERT_TRUE(render->captureToPng(path));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    const size_t top = 0, middle = (size_t(480) * 540 + 270) * 4;  // file rows run top down
    EXPECT_EQ(data[top], pixels[top]);
    EXPECT_EQ(data[middle], pixels[middle]);
    EXPECT_EQ(data[middle + 1], pixels[middle + 1]);
    stbi_image_free(data);
    std::remove(path.c_str());
}

// A stand-in human: body, head, two arms, two legs, a hat, in two materials.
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

TEST_F(Drawing, AReducedRenderScaleDrawsTheSceneSmallerAndTheOverlayAtFullSize) {
    addCamera();
    MeshRenderer& ball = addMesh(Primitive::Sphere, {0, 0, 0}, makeMaterial(Color::red()));
    ball.transform().setLocalScale(Vec3(1.5f));  // about 290 pixels across at full size
    Overlay overlay;
    OverlayQuad quad;  // a white square in the bottom left corner, away from the ball
    quad.corners[0] = {20, 20};
    quad.corners[1] = {60, 20};
    quad.corners[2] = {60, 60};
    quad.corners[3] = {20, 60};
    overlay.push(quad);
    render->setOverlay(&overlay);
    frame();
    const int fullWidth = width, fullHeight = height;
    const int fullTriangles = render->stats().triangles;
    ASSERT_TRUE(near(centre(), {255, 0, 0, 255}, 200));

    render->setRenderScale(0.5f);
    EXPECT_EQ(render->sceneSize(), glm::round(render->screenSize() * 0.5f));
    frame();
    EXPECT_EQ(width, fullWidth) << "the frame keeps the window's size";
    EXPECT_EQ(height, fullHeight);
    EXPECT_TRUE(near(centre(), {255, 0, 0, 255}, 200)) << "the scene fills the frame";
    EXPECT_TRUE(near(at(width / 2, height / 2 + 200), kClearRgba)) << "and keeps its proportions";
    // The overlay is sharp: its edge falls between two neighbouring pixels.
    EXPECT_TRUE(near(at(20, 40), {255, 255, 255, 255}, 1));
    EXPECT_TRUE(near(at(19, 40), kClearRgba, 1));
    // The ball covers half the pixels in the smaller buffer, and is cut coarser for them.
    EXPECT_LT(render->stats().triangles, fullTriangles);

    LogCapture log{/*echo=*/false};
    for (const float refused : {0.0f, 0.1f, 1.5f, -1.0f, std::nanf("")}) {
        render->setRenderScale(refused);
        EXPECT_EQ(render->renderScale(), 0.5f) << refused << " replaced the scale";
    }
    EXPECT_EQ(log.lines().size(), 5u);

    render->setRenderScale(1.0f);
    frame();
    EXPECT_EQ(render->stats().triangles, fullTriangles) << "back at full size, as before";
    render->setOverlay(nullptr);
}

TEST_F(Drawing, PartsWhollyOutsideTheViewAreLeftOutAndPartsAcrossItsEdgeAreDrawn) {
    addCamera();  // half-height 5, so about 2.8 across to either side of the portrait frame
    lightFromCamera();
    const MaterialPtr green = makeMaterial(Color::green());
    addMesh(Primitive::Box, {3.0f, 0, 0}, green);  // across the right edge
    // Centred outside on the left, lying along x: its end reaches in.
    MeshRenderer& capsule = addMesh(Primitive::Capsule, {-4.0f, 0, 0}, green);
    capsule.transform().setEulerAngles({0, 0, 90});
    capsule.transform().setLocalScale({1, 1.5f, 1});
    // Beside, above and behind the camera.
    for (const Vec3 outside : {Vec3(10, 0, 0), Vec3(-4, 2, 0), Vec3(0, 7, 0), Vec3(0, 0, -20)})
        addMesh(Primitive::Sphere, outside, green);
    frame();
    EXPECT_EQ(render->stats().instances, 6);
    EXPECT_EQ(render->stats().culled, 4) << "all but the box and the capsule";
    EXPECT_GT(at(width - 1, height / 2).g, 100) << "the box at the right edge";
    EXPECT_GT(at(0, height / 2).g, 100) << "the capsule's end at the left edge";
}

TEST_F(Drawing, IdenticalHumansShareAHandfulOfDrawCalls) {
    addCamera({0, 0, -10}, 12.0f);
    const ModelPtr model = humanModel();
    const std::vector<MaterialPtr> materials = {makeMaterial(Color::red()),
                                                makeMaterial(Color::white())};
    auto addHumans = [&](int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = engine.scene().createObject("Human");
            o.transform().setPosition({float(i % 20) - 10.0f, float(i / 20) - 8.0f, 0});
            auto& r = o.addComponent<MeshRenderer>(model, materials);
            r.setCastsContactShadow(true);
            if (i % 3 == 0) r.material(0)->setColor(Color::green());  // flashing ones
        }
    };
    render->setShadows(false);  // the contact shadows' one batch, as on a slow machine
    addHumans(10);
    frame();
    const int fewCalls = render->stats().drawCalls;
    addHumans(290);
    frame();
    EXPECT_EQ(render->stats().instances, 300 * 8);
    EXPECT_EQ(render->stats().drawCalls, fewCalls);
    EXPECT_LE(render->stats().drawCalls, 6);  // five primitive kinds and one shadow batch
}

TEST_F(Drawing, InstancedAndMergedBatchesDrawTheSameFrame) {
    addCamera({0, 0, -10}, 3.0f);  // close: curved parts at their finer cuts
    lightFromCamera();
    render->lighting().sunDirection = Vec3(0.4f, -0.5f, 1.0f);
    const ModelPtr model = humanModel();
    const std::vector<MaterialPtr> materials = {makeMaterial(Color::red()),
                                                makeMaterial(Color{0.3f, 0.6f, 0.9f, 0.5f})};
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = engine.scene().createObject("Human");
        o.transform().setPosition({float(i) - 1.5f, -1.0f, float(i)});
        o.transform().setEulerAngles({0, float(i) * 30.0f, 0});
        o.transform().setLocalScale(Vec3(1.0f + 0.2f * float(i)));
        o.addComponent<MeshRenderer>(model, materials);
    }
    render->setBatching(Batching::Instanced);
    EXPECT_EQ(render->batching(), Batching::Instanced);
    frame();
    const std::vector<uint8_t> instanced = pixels;
    const int instancedCalls = render->stats().drawCalls;
    render->setBatching(Batching::Merged);
    frame();
    EXPECT_EQ(render->stats().drawCalls, instancedCalls);
    ASSERT_EQ(pixels.size(), instanced.size());
    size_t differing = 0, coloured = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        differing += std::abs(int(pixels[i]) - int(instanced[i])) > 3 ? 1 : 0;
        coloured += pixels[i] != kClearRgba.r ? 1 : 0;
    }
    EXPECT_GT(coloured, 10000u);
    EXPECT_LT(differing, 50u);  // rounding at a few silhouette pixels at most
}

class Lit : public GlFixture {
protected:
    // A wide white ground that only takes shadows, seen from straight above.
    Camera& groundFromAbove() {
        Camera& camera = addCamera({0, 10, 0});
        camera.transform().setEulerAngles({90, 0, 0});
        MeshRenderer& ground = addMesh(Primitive::Box, {0, -0.5f, 0}, makeMaterial(Color::white()));
        ground.transform().setLocalScale({30, 1, 30});
        ground.setCastsShadows(false);
        return camera;
    }
    Rgba seen(const Camera& camera, Vec3 world) const {
        const Vec3 p = camera.worldToScreenPoint(world);
        return at(int(p.x), int(p.y));
    }
};

TEST_F(Lit, TheSunCastsASoftShadowThatTheSettingTurnsOff) {
    const Camera& camera = groundFromAbove();
    Lighting& light = render->lighting();
    light.sunDirection = Vec3(1, -1, 0);  // shadows fall towards +x, as far as the caster is high
    light.sunIntensity = 0.6f;
    light.sunShadowStrength = 1.0f;
    light.skyAmbient = light.groundAmbient = Color{0.4f, 0.4f, 0.4f, 1};
    MeshRenderer& caster = addMesh(Primitive::Box, {0, 2, 0}, makeMaterial(Color::white()));
    // The box's shadow covers x = 1 to 3 on the ground.
    const Vec3 shaded{2, 0, 0}, open{-2, 0, 0};
    frame();
    // Ambient only where the box hides the sun, ambient and sun beside it.
    const int dark = seen(camera, shaded).r, lit = seen(camera, open).r;
    EXPECT_TRUE(near(seen(camera, shaded), {102, 102, 102, 255})) << dark;
    EXPECT_GT(lit, 200);
    // Across the near edge the shade changes over a few pixels, not at one.
    int between = 0;
    const Vec3 from = camera.worldToScreenPoint({0.5f, 0, 0}),
               to = camera.worldToScreenPoint({1.5f, 0, 0});
    for (int x = int(std::min(from.x, to.x)); x <= int(std::max(from.x, to.x)); ++x) {
        const int r = at(x, int(from.y)).r;
        between += r > dark + 10 && r < lit - 10 ? 1 : 0;
    }
    EXPECT_GE(between, 2);
    EXPECT_LE(between, 24);
    EXPECT_GT(render->stats().shadowMapDrawCalls, 0);

    for (const bool viaCaster : {false, true}) {
        render->setShadows(viaCaster);
        caster.setCastsShadows(!viaCaster);
        frame();
        EXPECT_TRUE(near(seen(camera, shaded), seen(camera, open)))
            << (viaCaster ? "a renderer that casts none" : "shadows off");
        EXPECT_EQ(render->stats().shadowMapDrawCalls, 0);
    }
}

TEST_F(Lit, HemisphereAmbientLightsFacesUpFromTheSkyAndSidewaysHalfAndHalf) {
    struct Case {
        const char* name;
        Vec3 cameraAngles;
        Rgba expected;
    };
    render->lighting().sunIntensity = 0.0f;
    render->lighting().skyAmbient = Color{1.0f, 0.2f, 0.0f, 1};
    render->lighting().groundAmbient = Color{0.0f, 0.2f, 1.0f, 1};
    addMesh(Primitive::Box, {0, 0, 0}, makeMaterial(Color::white()));
    Camera& camera = addCamera();
    for (const Case& c : {Case{"top", {90, 0, 0}, {255, 51, 0, 255}},
                          Case{"side", {0, 0, 0}, {128, 51, 128, 255}}}) {
        camera.transform().setEulerAngles(c.cameraAngles);
        camera.transform().setPosition(camera.transform().forward() * -10.0f);
        frame();
        EXPECT_TRUE(near(centre(), c.expected, 3))
            << c.name << ": " << centre().r << " " << centre().g << " " << centre().b;
    }
}

TEST_F(Lit, FogFadesFarPartsIntoTheSkyButEmissionStillGlows) {
    addCamera();  // at z = -10, looking along +z
    Lighting& light = render->lighting();
    light.sunIntensity = 0.0f;
    light.skyAmbient = light.groundAmbient = Color::white();
    light.fogStart = 15.0f;
    light.fogEnd = 35.0f;
    light.fogAmount = 1.0f;
    const Vec3 nearBox{-1.5f, 0, 0}, farBox{1.5f, 0, 40};  // 10 and 50 units away
    MeshRenderer& far = addMesh(Primitive::Box, farBox, makeMaterial(Color::white()));
    addMesh(Primitive::Box, nearBox, makeMaterial(Color::white()));
    const auto pixelOf = [&](Vec3 p) {
        const Vec3 s = Camera::main(engine)->worldToScreenPoint(p);
        return at(int(s.x), int(s.y));
    };
    frame();
    EXPECT_TRUE(near(pixelOf(nearBox), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixelOf(farBox), kClearRgba)) << pixelOf(farBox).r;
    // Lava red at the far end: half its glow shows through the whole fog.
    far.sharedMaterial()->setColor("_EmissionColor", Color{0.8f, 0, 0, 1});
    frame();
    EXPECT_NEAR(pixelOf(farBox).r, kClearRgba.r + 102, 4);
    EXPECT_NEAR(pixelOf(farBox).g, kClearRgba.g, 3);
}

TEST_F(Lit, TheGradeTonesTheSceneAndTheSkyAlike) {
    struct Case {
        const char* name;
        float exposure, contrast, saturation;
        Color surface;
        int red, green;  // expected, 0..255
    };
    Camera& camera = addCamera();
    Lighting& light = render->lighting();
    light.sunIntensity = 0.0f;
    light.skyAmbient = light.groundAmbient = Color::white();
    MeshRenderer& box = addMesh(Primitive::Box, {0, 0, 0}, makeMaterial(Color::white()));
    box.transform().setLocalScale(Vec3(3));
    for (const Case& c : {
             Case{"none", 1, 0, 1, {0.25f, 0.5f, 0.0f, 1}, 64, 128},
             Case{"exposure", 2, 0, 1, {0.25f, 0.3f, 0.0f, 1}, 128, 153},
             Case{"contrast", 1, 1, 1, {0.25f, 0.75f, 0.0f, 1}, 40, 215},  // 0.25 -> 0.156
             Case{"grey", 1, 0, 0, {1.0f, 0.0f, 0.0f, 1}, 54, 54},         // red's luma
         }) {
        light.exposure = c.exposure;
        light.contrast = c.contrast;
        light.saturation = c.saturation;
        box.sharedMaterial()->setColor(c.surface);
        camera.setBackgroundColor(c.surface);
        frame();
        const Rgba expected{c.red, c.green, c.red == c.green ? c.red : 0, 255};
        EXPECT_TRUE(near(centre(), expected, 3))
            << c.name << ": " << centre().r << " " << centre().g << " " << centre().b;
        EXPECT_TRUE(near(at(2, 2), expected, 3)) << c.name << " (the sky)";
    }
}

}  // namespace
}  // namespace gl::test
