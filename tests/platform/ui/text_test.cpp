/*
 * Renders text with the real font and checks the raster images and the quads that show them. Glyph
 * coverage and rendering at several sizes are tested on the font library, and alignment, caching
 * and cleanup on text components after a frame has run. An image is looked up by the id its text
 * holds, and its version tells whether it was rasterised again. Tests that need other fonts or
 * settings build their own library or engine.
 */
#include "ui_fixture.h"

#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace gl {
namespace {

int opaquePixels(const OverlayImage& image) {
    int n = 0;
    // Alpha is the fourth byte of each pixel, and counting just those above 128 leaves out the
    // faint edges of the glyphs.
    for (size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 128;
    return n;
}

class ChineseLine : public UiFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChineseLine, EveryGlyphIsInTheFontAndRasterisesToPixels) {
    const char* line = GetParam();
    ASSERT_TRUE(ui.fonts().available()) << "font missing: run scripts/setup";
    // Counts code points and not bytes: each of these characters takes three bytes in UTF-8, so
    // the line is 12 bytes long.
    EXPECT_EQ(decodeUtf8(line).size(), 4u);
    EXPECT_TRUE(ui.fonts().missingGlyphs(line).empty());

    SceneObject& o = element("Title", {0, 0}, {600, 200});
    Text& text = o.addComponent<Text>();
    text.setFontSize(64);
    text.setText(line);
    frame();
    const OverlayImage* image = ui.overlay().image(text.imageId());
    ASSERT_NE(image, nullptr);
    // Four full-width glyphs at 64 px: wider than three glyphs, with a good share of ink.
    EXPECT_GT(image->width, 3 * 64);
    EXPECT_GE(image->height, 64);
    // Asks for ink on a tenth of four 64x64 cells, which is more than 1638 pixels, so blank images
    // or thin marks do not pass.
    EXPECT_GT(opaquePixels(*image), 4 * 64 * 64 / 10);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChineseLine, ::testing::Values("开始游戏", "关卡完成"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // the lines themselves cannot serve as names.
                             return param.index == 0 ? "StartGame" : "LevelComplete";
                         });

// One face is set to each size in turn: what it draws at a size must not depend on the sizes
// drawn before.
TEST(FontLibrary, OneFaceDrawsEachSizeAsIfOpenedAtIt) {
    constexpr const char* kLine = "得分 62";
    FontLibrary shared;
    if (!shared.available()) GTEST_SKIP() << "font missing: run scripts/setup";
    const auto at64 = shared.render(kLine, 64, TextAlignH::Center);
    const auto at44 = shared.render(kLine, 44, TextAlignH::Center);
    // Going back to 64 after 44 shows whether the smaller size left anything behind in the shared
    // face.
    const auto at64Again = shared.render(kLine, 64, TextAlignH::Center);
    FontLibrary alone;  // opened straight at 44
    const auto alone44 = alone.render(kLine, 44, TextAlignH::Center);
    // The pointers are dereferenced below, so a failed render has to end the test here.
    ASSERT_TRUE(at64 && at44 && at64Again && alone44);
    EXPECT_LT(at44->height, at64->height);
    EXPECT_EQ(at64Again->width, at64->width);
    EXPECT_TRUE(at64Again->rgba == at64->rgba);
    EXPECT_EQ(alone44->width, at44->width);
    EXPECT_TRUE(alone44->rgba == at44->rgba);
}

using TextTest = UiFixture;

// The literal is cut before the B because a hex escape takes in all the hex digits after it, and B
// is one of them.
TEST_F(TextTest, GlyphTestReportsWhatTheFontLacks) {
    // U+E000 is a private-use code point no text font draws.
    const auto missing = ui.fonts().missingGlyphs(
        "A\xEE\x80\x80"
        "B");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], U'\uE000');
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    SceneObject& o = element("Label", {100, 100}, {800, 400});
    Text& text = o.addComponent<Text>();
    text.setText("12");
    for (auto [h, v] : {std::pair{TextAlignH::Left, TextAlignV::Bottom},
                        std::pair{TextAlignH::Center, TextAlignV::Middle},
                        std::pair{TextAlignH::Right, TextAlignV::Top}}) {
        text.setAlignment(h, v);
        frame();
        const Vec2 size = text.drawnSize();
        ASSERT_GT(size.x, 0.0f);
        const float fx = h == TextAlignH::Left ? 0.0f : h == TextAlignH::Right ? 1.0f : 0.5f;
        const float fy = v == TextAlignV::Bottom ? 0.0f : v == TextAlignV::Top ? 1.0f : 0.5f;
        // The space left over is shared out by the alignment factors. A text of 600x100 would
        // leave 200x300, so centred it starts at (100 + 100, 100 + 150) = (200, 250). Canvas units
        // equal pixels on this screen, so the quad's corner can be compared directly.
        const Vec2 expect = Vec2(100, 100) + (Vec2(800, 400) - size) * Vec2(fx, fy);
        const Vec2 got = ui.overlay().quads().at(0).corners[0];
        EXPECT_NEAR(got.x, expect.x, 1e-3f);
        EXPECT_NEAR(got.y, expect.y, 1e-3f);
    }
}

TEST_F(TextTest, KeepsItsCanvasSizeOnASmallerScreenAndReRastersOnlyOnChange) {
    SceneObject& o = element("Label", {0, 0}, {800, 400});
    Text& text = o.addComponent<Text>();
    text.setText("开始游戏");
    text.setFontSize(60);
    frame();
    const Vec2 bigScreenSize = text.drawnSize();
    const OverlayImageId id = text.imageId();
    const uint32_t version = ui.overlay().image(id)->version;
    text.setColor(Color::red());  // tints the quad only
    frame();
    EXPECT_EQ(ui.overlay().image(id)->version, version);

    ui.setScreenSize({540, 960});  // half the pixels per canvas unit
    frame();
    EXPECT_EQ(text.imageId(), id);
    // The new scale needs new pixels, but they go into the same image, so the id stays and the
    // version rises.
    EXPECT_GT(ui.overlay().image(id)->version, version);
    EXPECT_NEAR(text.drawnSize().y, bigScreenSize.y, bigScreenSize.y * 0.1f);
    // The image should be about half as wide as before. The limit of three quarters leaves room
    // for rounding: a text 240 wide may now take fewer than 180 pixels.
    EXPECT_LT(ui.overlay().image(id)->width, 3 * int(bigScreenSize.x) / 4);
}

TEST_F(TextTest, MissingFontIsLoggedOnceAndTextsDrawNothing) {
    LogCapture log;
    // Uses an engine of its own, since the font path is handed to the UI system when it is
    // constructed.
    Engine other;
    UiSettings settings;
    settings.fontPath = "/nonexistent/font.ttc";
    UiSystem& noFont = other.addSystem(std::make_unique<UiSystem>(other, settings));
    SceneObject& root = other.scene().createObject("Canvas");
    root.addComponent<Canvas>();
    for (const char* name : {"A", "B"}) {
        SceneObject& o = other.scene().createObject(name, &root);
        o.addComponent<RectTransform>();
        o.addComponent<Text>().setText("开始游戏");
    }
    // Two texts over two frames give four occasions to report the font, and one line is expected
    // from them all.
    other.run(2, kFrame);
    EXPECT_TRUE(noFont.overlay().quads().empty());
    int lines = 0;
    for (const std::string& l : log.lines())
        lines += l.find("/nonexistent/font.ttc") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextTest, DestroyedTextFreesItsImage) {
    SceneObject& o = element("Label", {0, 0}, {800, 400});
    Text& text = o.addComponent<Text>();
    text.setText("关卡完成");
    frame();
    // The id is copied first because the text no longer exists after the destroy call.
    const OverlayImageId id = text.imageId();
    ASSERT_NE(ui.overlay().image(id), nullptr);
    engine.scene().destroy(o);
    // The image is looked up after a further frame, which gives the destruction time to take
    // effect.
    frame();
    EXPECT_EQ(ui.overlay().image(id), nullptr);
}

}  // namespace
}  // namespace gl
