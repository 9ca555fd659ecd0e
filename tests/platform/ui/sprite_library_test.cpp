/*
 * Rasterises the built-in sprites and judges them by their alpha channel alone. Two helpers do the
 * reading: one sorts the pixels of a sprite into opaque, partial and clear, the other picks out a
 * single pixel. The tests apply them to each named shape, then probe known points, and last check
 * sharing and unknown names.
 */
#include "platform/ui/sprite_library.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

struct Coverage {
    int opaque = 0, partial = 0, clear = 0;
};

Coverage coverageOf(const Sprite& s) {
    Coverage c;
    // Pixels are four bytes each with alpha last, so the walk starts at byte 3.
    for (size_t i = 3; i < s.pixels.rgba.size(); i += 4) {
        const uint8_t a = s.pixels.rgba[i];
        (a == 255 ? c.opaque : a == 0 ? c.clear : c.partial)++;
    }
    return c;
}

uint8_t alphaAt(const Sprite& s, int x, int y) {
    // Rows are stored from the top down, so a small y is near the top of the shape.
    return s.pixels.rgba[(size_t(y) * size_t(s.pixels.width) + size_t(x)) * 4 + 3];
}

TEST(SpriteLibrary, EveryShapeIsAntiAliasedInsideItsSquare) {
    SpriteLibrary library(64);
    for (const std::string& name : SpriteLibrary::names()) {
        // This sprite is opaque throughout and would fail the checks for clear and soft pixels.
        if (name == "white") continue;
        const auto sprite = library.get(name);
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_EQ(sprite->pixels.rgba.size(), 64u * 64u * 4u) << name;
        const Coverage c = coverageOf(*sprite);
        const int total = 64 * 64;
        // At 64x64 these limits come to more than 409 opaque and 81 clear pixels.
        EXPECT_GT(c.opaque, total / 10) << name << " has a body";
        EXPECT_GT(c.clear, total / 50) << name << " leaves room around it";
        EXPECT_GT(c.partial, 32) << name << " has soft edges";
        EXPECT_EQ(alphaAt(*sprite, 0, 0), 0) << name << " corner is clear";
    }
}

TEST(SpriteLibrary, ShapesAreWhereTheyShouldBe) {
    SpriteLibrary library(64);
    const auto ring = library.get("ring");
    EXPECT_EQ(alphaAt(*ring, 32, 32), 0) << "a ring is hollow";
    EXPECT_EQ(alphaAt(*library.get("circle"), 32, 32), 255);
    const auto arrow = library.get("arrow");
    EXPECT_EQ(alphaAt(*arrow, 32, 6), 255) << "the arrow's head is at the top";
    EXPECT_EQ(alphaAt(*arrow, 6, 60), 0);
    const auto skull = library.get("skull");
    EXPECT_EQ(alphaAt(*skull, 23, 29), 0) << "eye holes go through";
    const auto white = library.get("white");
    EXPECT_EQ(coverageOf(*white).opaque, white->pixels.width * white->pixels.height);
}

TEST(SpriteLibrary, SharesOneSpritePerNameAndLogsUnknownNames) {
    SpriteLibrary library(32);
    // Compares the pointers, so an equal copy would not pass.
    EXPECT_EQ(library.get("coin"), library.get("coin"));
    LogCapture log;
    EXPECT_EQ(library.get("dragon"), nullptr);
    EXPECT_TRUE(log.contains("no sprite named 'dragon'"));
}

}  // namespace
}  // namespace gl
