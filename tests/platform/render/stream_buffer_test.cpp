// The buffers the renderer refills every frame: their storage sizes, and that a frame drawn from
// storage larger than it needs shows only itself.
#include "gl_fixture.h"

#include "platform/render/internal/gl_stream_buffer.h"

namespace gl::test {
namespace {

TEST(StreamCapacity, GrowsInPowersOfTwoThenWholeStepsAndNeverShrinks) {
    struct Case {
        size_t current, needed, expected;
    };
    const Case cases[] = {
        {0, 0, 4096},               // an empty fill still gets the smallest storage
        {0, 100, 4096},             //
        {0, 4096, 4096},            // a power of two fits itself
        {0, 4097, 8192},            //
        {0, 200'000, 256 * 1024},   // powers of two up to 256 KiB
        {0, 600'000, 768 * 1024},   // then steps of 256 KiB: a crowd's vertices
        {1u << 20, 100, 1u << 20},  // a smaller frame keeps the storage
        {1u << 20, (1u << 20) + 1, 1280 * 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(internal::streamCapacity(c.current, c.needed), c.expected)
            << "holding " << c.current << ", filling " << c.needed;
}

class StreamBuffers : public GlFixture, public ::testing::WithParamInterface<Batching> {
protected:
    static constexpr Vec3 kCentre{0, 0, 0};

    static void addCamera(Scene& scene) {
        SceneObject& o = scene.createObject("Camera");
        o.transform().setPosition({0, 0, -10});
        Camera& c = o.addComponent<Camera>();
        c.setOrthographic(true);
        c.setOrthographicSize(6.0f);
        c.setBackgroundColor(kClear);
    }
    static SceneObject& addBox(Scene& scene, const char* name, Vec3 position, Color color) {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition(position);
        o.transform().setLocalScale(Vec3(0.25f));
        o.addComponent<MeshRenderer>(Model::single(Primitive::Sphere),
                                     std::vector<MaterialPtr>{makeMaterial(color)})
            .setCastsContactShadow(true);
        return o;
    }
    // Screen pixel of a world point on the z = 0 plane.
    Rgba atWorld(Vec2 p) const {
        const float pixelsPerUnit = float(height) / 12.0f;
        return at(int(float(width) / 2 + p.x * pixelsPerUnit),
                  int(float(height) / 2 + p.y * pixelsPerUnit));
    }
};

TEST_P(StreamBuffers, AThinnedCrowdDrawsOnlyWhatIsLeftAndASceneLoadSizesThemDown) {
    render->setBatching(GetParam());
    const Color kept{0.9f, 0.5f, 0.1f, 1.0f};
    std::vector<SceneObject*> crowd;
    engine.setBuildList({
        {"Crowd",
         [&](Scene& scene) {
             addCamera(scene);
             addBox(scene, "Kept", kCentre, kept);
             for (int i = 0; i < 400; ++i)
                 crowd.push_back(
                     &addBox(scene, "Crowd",
                             {float(i % 20) * 0.3f - 2.85f, float(i / 20) * 0.3f - 2.85f, 1},
                             Color::green()));
         }},
        {"Alone",
         [&](Scene& scene) {
             addCamera(scene);
             addBox(scene, "Kept", kCentre, kept);
         }},
    });
    ASSERT_TRUE(engine.loadScene(0));
    engine.loadPendingScene();
    for (int i = 0; i < 2; ++i) frame();  // odd and even frames fill their own buffers
    const size_t crowdBytes = render->stats().streamBufferBytes;
    const Rgba crowdPixel = atWorld({-2.85f, -2.85f});
    EXPECT_GT(crowdPixel.g, 100) << "the crowd is drawn";

    for (SceneObject* o : crowd) engine.scene().destroy(*o);
    frame();  // the destroys land at the end of this frame
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(render->stats().streamBufferBytes, crowdBytes) << "kept within the scene";
    EXPECT_TRUE(near(atWorld({-2.85f, -2.85f}), kClearRgba))
        << "nothing is left of the crowd's frames in the larger storage";
    const std::vector<uint8_t> thinned = pixels;

    ASSERT_TRUE(engine.loadScene(1));
    engine.step(1.0 / 60.0);  // the load happens at the end of this frame
    frame();
    EXPECT_LT(render->stats().streamBufferBytes, crowdBytes);
    EXPECT_TRUE(pixels == thinned) << "the scene alone looks as the thinned crowd did";
}

INSTANTIATE_TEST_SUITE_P(BothBatchings, StreamBuffers,
                         ::testing::Values(Batching::Instanced, Batching::Merged));

}  // namespace
}  // namespace gl::test
