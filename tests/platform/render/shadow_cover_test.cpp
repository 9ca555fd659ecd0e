// The ground the parts' shadows may fall on: all of it covered, no pixel covered twice, and not
// much more than the shadows' outlines.
#include "platform/render/internal/shadow_cover.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace gl {
namespace {

using internal::coverOnce;
using internal::Footprint;

// A box's footprint: a rectangle from `a` to `b` in x and z, four corners each twice (top and
// bottom of the box cast to the same spot), turned by `degrees` about its centre.
Footprint box(Vec2 a, Vec2 b, float degrees = 0.0f) {
    const Vec2 centre = (a + b) * 0.5f;
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    const auto turned = [&](Vec2 p) {
        const Vec2 d = p - centre;
        return centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    };
    const Vec2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    Footprint f;
    for (size_t i = 0; i < 8; ++i) f[i] = turned(corners[i % 4]);
    return f;
}

bool inside(const Vec4& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w;
}

struct CoverCase {
    const char* name;
    std::vector<Footprint> footprints;
    float mostArea;  // scene units squared the cover may take at most
};

TEST(ShadowCover, CoversEveryShadowOnceAndLittleElse) {
    constexpr float kCell = 0.25f;
    const std::vector<CoverCase> cases = {
        {"one box", {box({0, 0}, {2, 1})}, (2 + 4 * kCell) * (1 + 4 * kCell)},
        // A long thin shadow across the axes: far less than its bounding square (64).
        {"diagonal", {box({-4, -0.25f}, {4, 0.25f}, 45.0f)}, 20.0f},
        // A crowd standing close: their overlap is covered once.
        {"crowd",
         {box({0, 0}, {1, 1}), box({0.5f, 0.5f}, {1.5f, 1.5f}), box({0.2f, 0.8f}, {1.2f, 1.8f})},
         (1.5f + 4 * kCell) * (1.8f + 4 * kCell)},
        {"apart",
         {box({0, 0}, {1, 1}), box({10, 10}, {11, 11})},
         2 * (1 + 4 * kCell) * (1 + 4 * kCell)},
    };
    std::vector<Vec4> cover;
    std::vector<uint8_t> cells;
    for (const CoverCase& c : cases) {
        coverOnce(c.footprints, kCell, cover, cells);
        ASSERT_FALSE(cover.empty()) << c.name;
        float area = 0.0f;
        for (size_t i = 0; i < cover.size(); ++i) {
            const Vec4& r = cover[i];
            area += (r.z - r.x) * (r.w - r.y);
            for (size_t j = i + 1; j < cover.size(); ++j) {
                const Vec4& o = cover[j];
                const float overlapX = std::min(r.z, o.z) - std::max(r.x, o.x);
                const float overlapZ = std::min(r.w, o.w) - std::max(r.y, o.y);
                EXPECT_FALSE(overlapX > 1e-4f && overlapZ > 1e-4f) << c.name << " overlaps";
            }
        }
        EXPECT_LE(area, c.mostArea) << c.name;
        // Every footprint's corners and centre, and a point a little past each corner (the
        // filtered edge), lie in the cover.
        for (const Footprint& f : c.footprints) {
            Vec2 centre(0.0f);
            for (const Vec2 p : f) centre += p / 8.0f;
            for (const Vec2 p : f)
                for (const Vec2 q : {p, centre, p + glm::normalize(p - centre) * 0.1f}) {
                    bool covered = false;
                    for (const Vec4& r : cover) covered = covered || inside(r, q);
                    EXPECT_TRUE(covered) << c.name << " leaves (" << q.x << ", " << q.y << ")";
                }
        }
    }
    // Nothing to cover, or nothing usable: no quads.
    coverOnce({}, kCell, cover, cells);
    EXPECT_TRUE(cover.empty());
    const Footprint broken = box({0, 0}, {std::nanf(""), 1});
    coverOnce(std::vector<Footprint>{broken}, kCell, cover, cells);
    EXPECT_TRUE(cover.empty());
}

}  // namespace
}  // namespace gl
