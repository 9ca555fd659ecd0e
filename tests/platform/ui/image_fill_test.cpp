#include "ui_fixture.h"

#include "platform/core/log.h"
#include "platform/ui/image_fill.h"

#include <cmath>

namespace gl {
namespace {

// Area of a quad in its plane, by the shoelace formula (a triangle's repeated corner adds 0).
float area(const Vec2* c) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;  // positive when counter-clockwise
}

bool insideQuad(const Vec2* c, Vec2 p) {
    // Split as the renderer does: triangles (0,1,2) and (0,2,3).
    auto inTri = [&](Vec2 a, Vec2 b, Vec2 d) {
        auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
        if (cross(b - a, d - a) <= 0) return false;  // the repeated corner of a triangle
        const float s1 = cross(b - a, p - a), s2 = cross(d - b, p - b), s3 = cross(a - d, p - d);
        return s1 >= 0 && s2 >= 0 && s3 >= 0;
    };
    return inTri(c[0], c[1], c[2]) || inTri(c[0], c[2], c[3]);
}

bool covered(const std::vector<OverlayQuad>& quads, Vec2 p) {
    for (const OverlayQuad& q : quads)
        if (insideQuad(q.corners, p)) return true;
    return false;
}

float totalArea(const std::vector<OverlayQuad>& quads) {
    float sum = 0.0f;
    for (const OverlayQuad& q : quads) sum += area(q.corners);
    return sum;
}

class FilledImageTest : public UiFixture {
protected:
    Image& filled(FillMethod method, FillOrigin origin, float amount) {
        Image& img = imageAt("Bar", {100, 200}, {400, 100});
        img.setSprite(ui.sprites().get("white"));
        img.setType(ImageType::Filled);
        img.setFillMethod(method);
        img.setFillOrigin(origin);
        img.setFillAmount(amount);
        return img;
    }
};

TEST_F(FilledImageTest, HorizontalHalfCoversTheLeftHalfOfItsRectangle) {
    filled(FillMethod::Horizontal, FillOrigin::Left, 0.5f);
    frame();
    const auto& quads = ui.overlay().quads();
    ASSERT_EQ(quads.size(), 1u);
    const OverlayQuad& q = quads[0];
    EXPECT_EQ(q.corners[0], Vec2(100, 200));
    EXPECT_EQ(q.corners[1], Vec2(300, 200));
    EXPECT_EQ(q.corners[2], Vec2(300, 300));
    EXPECT_EQ(q.corners[3], Vec2(100, 300));
    // The texture is cut the same way, not squeezed.
    EXPECT_EQ(q.uv[1], Vec2(0.5f, 1.0f));
    EXPECT_EQ(q.uv[3], Vec2(0.0f, 0.0f));
    EXPECT_NE(q.image, 0u);
}

TEST_F(FilledImageTest, VerticalFromTheTopCoversTheTopPart) {
    filled(FillMethod::Vertical, FillOrigin::Top, 0.25f);
    frame();
    const auto& quads = ui.overlay().quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(totalArea(quads), 400.0f * 25.0f, 1e-2f);
    EXPECT_TRUE(covered(quads, {300, 290}));
    EXPECT_FALSE(covered(quads, {300, 270}));
}

TEST_F(FilledImageTest, EmptyAndFullFills) {
    Image& img = filled(FillMethod::Radial360, FillOrigin::Top, 0.0f);
    frame();
    EXPECT_TRUE(ui.overlay().quads().empty());
    img.setFillAmount(1.0f);
    frame();
    EXPECT_NEAR(totalArea(ui.overlay().quads()), 400.0f * 100.0f, 1e-2f);
}

struct RadialCase {
    const char* name;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;                 // of the unit rectangle
    std::vector<Vec2> in, out;  // unit-rectangle points
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, SweepsFromItsOriginInItsDirection) {
    const RadialCase& c = GetParam();
    const auto pieces = fillPieces(FillMethod::Radial360, c.origin, c.clockwise, c.amount);
    std::vector<OverlayQuad> quads;
    for (const FillPiece& p : pieces) {
        OverlayQuad q;
        std::copy(p.begin(), p.end(), q.corners);
        EXPECT_GE(area(q.corners), 0.0f) << "every piece is counter-clockwise";
        quads.push_back(q);
    }
    EXPECT_NEAR(totalArea(quads), c.area, 1e-4f);
    for (Vec2 p : c.in) EXPECT_TRUE(covered(quads, p)) << p.x << "," << p.y;
    for (Vec2 p : c.out) EXPECT_FALSE(covered(quads, p)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(
        // A quarter from the top, clockwise: the top-right quadrant.
        RadialCase{"QuarterFromTopClockwise",
                   FillOrigin::Top,
                   true,
                   0.25f,
                   0.25f,
                   {{0.9f, 0.9f}, {0.6f, 0.55f}},
                   {{0.1f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}}},
        // A quarter from the top, counter-clockwise: the top-left quadrant.
        RadialCase{"QuarterFromTopCounterClockwise",
                   FillOrigin::Top,
                   false,
                   0.25f,
                   0.25f,
                   {{0.1f, 0.9f}},
                   {{0.9f, 0.9f}, {0.1f, 0.1f}}},
        // Three quarters from the bottom, clockwise: everything but the bottom-right quadrant.
        RadialCase{"ThreeQuartersFromBottom",
                   FillOrigin::Bottom,
                   true,
                   0.75f,
                   0.75f,
                   {{0.1f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}},
                   {{0.9f, 0.1f}}},
        // Just over half from the left, clockwise: the top half and 18 degrees past the right
        // midpoint (a triangle of 0.5 * 0.5 * tan 18 / 2 of the square).
        RadialCase{"JustOverHalfFromLeft",
                   FillOrigin::Left,
                   true,
                   0.55f,
                   0.540615f,
                   {{0.5f, 0.9f}, {0.95f, 0.45f}},
                   {{0.5f, 0.1f}, {0.1f, 0.3f}}}),
    [](const ::testing::TestParamInfo<RadialCase>& param) { return param.param.name; });

TEST_F(FilledImageTest, NotANumberFillIsRefusedAndLogged) {
    LogCapture log;
    Image& img = filled(FillMethod::Horizontal, FillOrigin::Left, 0.3f);
    img.setFillAmount(NAN);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.3f);
    EXPECT_TRUE(log.contains("fill amount is not a number"));
    img.setFillAmount(7.0f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
}

TEST_F(FilledImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    Image& img = imageAt("Icon", {0, 0}, {400, 100});
    img.setSprite(ui.sprites().get("circle"));  // square
    img.setPreserveAspect(true);
    frame();
    const OverlayQuad& q = ui.overlay().quads().at(0);
    // Pivot (0,0): the square sits at the left, as tall as the rectangle.
    EXPECT_EQ(q.corners[0], Vec2(0, 0));
    EXPECT_EQ(q.corners[2], Vec2(100, 100));
}

}  // namespace
}  // namespace gl
