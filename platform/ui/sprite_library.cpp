/*
 * Draws the built-in pictures from signed distance fields and keeps them by name. A request is
 * answered from the cache, or else paintSprite builds the picture at the library's size: plain
 * silhouettes choose a field that gets one white fill, while the heart, coin, key and chest bring
 * their own colours. The fields take points in -1..1 with y up and join simple shapes by union and
 * subtraction. Finished sprites are shared between the cache and the callers.
 */
#include "platform/ui/sprite_library.h"

#include "platform/core/log.h"
#include "platform/ui/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gl {

namespace {

constexpr Color kWhite = Color::white();
constexpr Color kGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kDarkGold{0.78f, 0.52f, 0.08f, 1.0f};
constexpr Color kWood{0.55f, 0.33f, 0.16f, 1.0f};
constexpr Color kDarkWood{0.38f, 0.21f, 0.1f, 1.0f};
constexpr Color kHeartRed{0.9f, 0.15f, 0.2f, 1.0f};

float starField(Vec2 p) {
    std::array<Vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd points are notches, 36 degrees apart and starting straight
        // up. The first tip lands at (0, 0.95 - 0.05) = (0, 0.9); the small shift down evens out
        // the margins, as the lowest tips reach only about -0.77 before it.
        const float radius = i % 2 == 0 ? 0.95f : 0.4f;
        const float angle = (90.0f + 36.0f * float(i)) * kDegToRad;
        points[size_t(i)] = Vec2(std::cos(angle), std::sin(angle)) * radius + Vec2(0, -0.05f);
    }
    return sdf::polygon(p, points);
}

float heartField(Vec2 p) {
    const float lobes =
        sdf::unite(sdf::circle(p, {-0.42f, 0.3f}, 0.45f), sdf::circle(p, {0.42f, 0.3f}, 0.45f));
    // The upper corners of the triangle lie just inside the two circles (about 0.437 from their
    // centres, radius 0.45), so no corner sticks out of the lobes.
    static constexpr std::array<Vec2, 3> tip{{{-0.84f, 0.18f}, {0.0f, -0.85f}, {0.84f, 0.18f}}};
    return sdf::unite(lobes, sdf::polygon(p, tip));
}

float arrowField(Vec2 p) {
    // The points must follow the outline in order, since each is joined to the next and the last
    // to the first. Here they go counter-clockwise from the foot of the shaft to a tip at y 0.9.
    static constexpr std::array<Vec2, 7> outline{{{-0.22f, -0.9f},
                                                  {0.22f, -0.9f},
                                                  {0.22f, 0.1f},
                                                  {0.6f, 0.1f},
                                                  {0.0f, 0.9f},
                                                  {-0.6f, 0.1f},
                                                  {-0.22f, 0.1f}}};
    return sdf::polygon(p, outline);
}

float boltField(Vec2 p) {
    static constexpr std::array<Vec2, 6> outline{{{0.25f, 0.95f},
                                                  {-0.55f, -0.05f},
                                                  {-0.05f, -0.05f},
                                                  {-0.25f, -0.95f},
                                                  {0.55f, 0.1f},
                                                  {0.05f, 0.1f}}};
    return sdf::polygon(p, outline);
}

float checkField(Vec2 p) {
    // Both strokes share the point (-0.18, -0.45), so their round ends merge into one elbow.
    return sdf::unite(sdf::capsule(p, {-0.62f, 0.02f}, {-0.18f, -0.45f}, 0.14f),
                      sdf::capsule(p, {-0.18f, -0.45f}, {0.66f, 0.55f}, 0.14f));
}

// A hand pointing up with the index finger, the others folded into the palm.
float handField(Vec2 p) {
    // The palm spans x -0.37..0.47 and y -0.8..0.04. Each finger starts inside it so that the
    // union leaves no gap, and the index finger ends at 0.78 + 0.14 = 0.92.
    float d = sdf::box(p, {0.05f, -0.38f}, {0.42f, 0.42f}, 0.2f);                   // palm
    d = sdf::unite(d, sdf::capsule(p, {-0.14f, -0.1f}, {-0.14f, 0.78f}, 0.14f));    // index
    d = sdf::unite(d, sdf::capsule(p, {0.12f, -0.05f}, {0.12f, 0.22f}, 0.13f));     // middle
    d = sdf::unite(d, sdf::capsule(p, {0.34f, -0.1f}, {0.34f, 0.12f}, 0.12f));      // ring
    d = sdf::unite(d, sdf::capsule(p, {-0.35f, -0.35f}, {-0.62f, -0.02f}, 0.13f));  // thumb
    return d;
}

float skullField(Vec2 p) {
    const float head = sdf::unite(sdf::circle(p, {0.0f, 0.15f}, 0.72f),
                                  sdf::box(p, {0.0f, -0.6f}, {0.38f, 0.28f}, 0.1f));
    float holes =
        sdf::unite(sdf::circle(p, {-0.28f, 0.12f}, 0.2f), sdf::circle(p, {0.28f, 0.12f}, 0.2f));
    static constexpr std::array<Vec2, 3> nose{{{-0.09f, -0.3f}, {0.09f, -0.3f}, {0.0f, -0.1f}}};
    holes = sdf::unite(holes, sdf::polygon(p, nose));
    // The slots between the teeth reach down to -0.78 - 0.1 = -0.88, the lower edge of the jaw, so
    // they open at the bottom.
    for (float x : {-0.16f, 0.0f, 0.16f})
        holes = sdf::unite(holes, sdf::box(p, {x, -0.78f}, {0.035f, 0.1f}));
    return sdf::subtract(head, holes);
}

void paintCoin(SpritePainter& painter) {
    // Later fills cover earlier ones, so the order is the layering: the dark disc shows only as a
    // rim from radius 0.8 to 0.95.
    painter.fill([](Vec2 p) { return sdf::circle(p, {0, 0}, 0.95f); }, kDarkGold);
    painter.fill([](Vec2 p) { return sdf::circle(p, {0, 0}, 0.8f); }, kGold);
    // The absolute value turns the disc's edge into a band of half width 0.04, here from radius
    // 0.58 to 0.66.
    painter.fill([](Vec2 p) { return std::abs(sdf::circle(p, {0, 0}, 0.62f)) - 0.04f; }, kDarkGold);
    painter.fill([](Vec2 p) { return sdf::box(p, {0, 0}, {0.1f, 0.36f}, 0.08f); }, kDarkGold);
}

void paintKey(SpritePainter& painter) {
    painter.fill(
        [](Vec2 p) {
            float d = sdf::subtract(sdf::circle(p, {-0.5f, 0.0f}, 0.38f),
                                    sdf::circle(p, {-0.5f, 0.0f}, 0.17f));
            // The shaft starts at x -0.25, within the ring's right side (-0.33..-0.12), so it
            // joins the ring without entering the hole.
            d = sdf::unite(d, sdf::box(p, {0.3f, 0.0f}, {0.55f, 0.09f}));
            d = sdf::unite(d, sdf::box(p, {0.62f, -0.2f}, {0.07f, 0.16f}));
            d = sdf::unite(d, sdf::box(p, {0.4f, -0.16f}, {0.06f, 0.12f}));
            return d;
        },
        kGold);
}

// A cog: a ring of eight teeth round a disc with a hole (the settings button).
float gearField(Vec2 p) {
    constexpr int kTeeth = 8;
    float d = sdf::circle(p, {0, 0}, 0.62f);
    for (int i = 0; i < kTeeth; ++i) {
        // Instead of turning the box, each step turns the point into that tooth's frame. For i = 0
        // the tooth points right, and p = (0.72, 0) becomes (0, 0.72), the centre of the box.
        const float a = float(i) * 6.2831853f / float(kTeeth);
        const Vec2 along{std::cos(a), std::sin(a)};
        const Vec2 across{-along.y, along.x};
        // The tooth's frame: `along` from the centre outwards.
        const Vec2 local{p.x * across.x + p.y * across.y, p.x * along.x + p.y * along.y};
        // The tooth runs from 0.52 to 0.92 outwards, so its root overlaps the disc of radius 0.62.
        d = sdf::unite(d, sdf::box(local, {0, 0.72f}, {0.14f, 0.2f}, 0.04f));
    }
    return sdf::subtract(d, sdf::circle(p, {0, 0}, 0.26f));
}

void paintChest(SpritePainter& painter) {
    // Painted from back to front: the lid hides the top of the body (y 0.12..0.25), the gold bands
    // cross both, and the keyhole comes last on the lock plate.
    painter.fill([](Vec2 p) { return sdf::box(p, {0, -0.25f}, {0.9f, 0.5f}, 0.08f); }, kWood);
    painter.fill([](Vec2 p) { return sdf::box(p, {0, 0.42f}, {0.9f, 0.3f}, 0.22f); }, kDarkWood);
    painter.fill(
        [](Vec2 p) {
            return sdf::unite(sdf::box(p, {-0.55f, 0.0f}, {0.08f, 0.72f}),
                              sdf::box(p, {0.55f, 0.0f}, {0.08f, 0.72f}));
        },
        kGold);
    painter.fill([](Vec2 p) { return sdf::box(p, {0, 0.1f}, {0.16f, 0.2f}, 0.05f); }, kGold);
    painter.fill([](Vec2 p) { return sdf::circle(p, {0, 0.08f}, 0.05f); }, kDarkWood);
}

}  // namespace

bool paintSprite(std::string_view name, int size, Sprite& out) {
    // A uniform picture needs no resolution, so the requested size is ignored. The constant -1 is
    // deep inside the shape for every pixel, which gives full coverage.
    if (name == "white") {
        SpritePainter painter(4, 4);
        painter.fill([](Vec2) { return -1.0f; }, kWhite);
        out = painter.finish("white");
        return true;
    }
    SpritePainter painter(size, size);
    // Stays empty when no plain silhouette matches, which sends the name on to the coloured
    // pictures below.
    DistanceField silhouette;
    if (name == "circle")
        silhouette = [](Vec2 p) { return sdf::circle(p, {0, 0}, 0.95f); };
    else if (name == "ring")
        silhouette = [](Vec2 p) { return std::abs(sdf::circle(p, {0, 0}, 0.8f)) - 0.15f; };
    else if (name == "rounded_box")
        silhouette = [](Vec2 p) { return sdf::box(p, {0, 0}, {0.95f, 0.95f}, 0.3f); };
    else if (name == "star")
        silhouette = starField;
    else if (name == "check")
        silhouette = checkField;
    else if (name == "hand")
        silhouette = handField;
    else if (name == "arrow")
        silhouette = arrowField;
    else if (name == "skull")
        silhouette = skullField;
    else if (name == "bolt")
        silhouette = boltField;
    else if (name == "gear")
        silhouette = gearField;

    if (silhouette)
        painter.fill(silhouette, kWhite);
    else if (name == "heart")
        painter.fill(heartField, kHeartRed);
    else if (name == "coin")
        paintCoin(painter);
    else if (name == "key")
        paintKey(painter);
    else if (name == "chest")
        paintChest(painter);
    else
        return false;
    // Reached only for a known name; for an unknown one `out` is left untouched.
    out = painter.finish(std::string(name));
    return true;
}

SpriteLibrary::SpriteLibrary(int size) : size_(std::max(8, size)) {}

std::shared_ptr<const Sprite> SpriteLibrary::get(std::string_view name) {
    // The map's transparent comparison allows a lookup by string_view without building a string.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    // A failed name is not cached, so every further request for it tries again and logs again.
    if (!paintSprite(name, size_, *sprite)) {
        logLine(concat("ui: no sprite named '", name, "'"));
        return nullptr;
    }
    cache_.emplace(std::string(name), sprite);
    return sprite;
}

const std::vector<std::string>& SpriteLibrary::names() {
    // Kept by hand: a picture added to paintSprite must be added here too.
    static const std::vector<std::string> all{"white", "circle", "ring",  "rounded_box", "star",
                                              "heart", "coin",   "key",   "chest",       "check",
                                              "hand",  "arrow",  "skull", "bolt",        "gear"};
    return all;
}

}  // namespace gl
