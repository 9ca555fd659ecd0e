#include "app/desktop_icon.h"

#include <algorithm>
#include <cmath>

namespace gl::app {

namespace {

struct Colour {
    float r, g, b, a;
};

// Signed distance, in icon units (the icon spans 0..1 both ways, y down), to a rounded box.
float roundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A leg leaning by `lean` (x shift from hip to ankle): a box sheared along its height.
float leg(float x, float y, float hipX, float lean) {
    const float top = 0.16f, ankle = 0.74f;
    const float t = std::clamp((y - top) / (ankle - top), 0.0f, 1.0f);
    return roundedBox(x - lean * t, y, hipX, (top + ankle) / 2, 0.075f, (ankle - top) / 2, 0.05f);
}

struct Painter {
    std::vector<float> rgba;
    int size;
    float pixel;  // one pixel in icon units, for the soft edges

    void fill(float (*shape)(float, float, const void*), const void* data, Colour c) {
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                const float x = (float(px) + 0.5f) / float(size);
                const float y = (float(py) + 0.5f) / float(size);
                const float cover = std::clamp(0.5f - shape(x, y, data) / pixel, 0.0f, 1.0f);
                const float a = cover * c.a;
                float* p = &rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
                p[0] = p[0] * (1 - a) + c.r * a;
                p[1] = p[1] * (1 - a) + c.g * a;
                p[2] = p[2] * (1 - a) + c.b * a;
                p[3] = p[3] * (1 - a) + a;
            }
    }
};

struct Box {
    float cx, cy, halfW, halfH, radius;
};
float boxShape(float x, float y, const void* d) {
    const Box& b = *static_cast<const Box*>(d);
    return roundedBox(x, y, b.cx, b.cy, b.halfW, b.halfH, b.radius);
}
// Limits another shape to the tile, so the ground does not spill past its rounded corners.
struct Clipped {
    Box shape, tile;
};
float clippedShape(float x, float y, const void* d) {
    const Clipped& c = *static_cast<const Clipped*>(d);
    return std::max(boxShape(x, y, &c.shape), boxShape(x, y, &c.tile));
}
struct Leg {
    float hipX, lean;
};
float legShape(float x, float y, const void* d) {
    const Leg& l = *static_cast<const Leg*>(d);
    return leg(x, y, l.hipX, l.lean);
}

}  // namespace

std::vector<uint8_t> drawDesktopIcon(int size) {
    Painter p{std::vector<float>(size_t(size) * size_t(size) * 4, 0.0f), size, 1.0f / float(size)};
    const Box tile{0.5f, 0.5f, 0.47f, 0.47f, 0.12f};
    p.fill(boxShape, &tile, {0.45f, 0.72f, 0.95f, 1});
    const Clipped ground{{0.5f, 0.9f, 0.6f, 0.14f, 0.0f}, tile};
    p.fill(clippedShape, &ground, {0.33f, 0.7f, 0.3f, 1});
    // The back leg first, then the front one over it; the shorts join them at the hips.
    const Leg back{0.40f, -0.09f}, front{0.60f, 0.11f};
    p.fill(legShape, &back, {0.93f, 0.74f, 0.6f, 1});
    p.fill(legShape, &front, {0.98f, 0.8f, 0.66f, 1});
    const Box shorts{0.5f, 0.2f, 0.2f, 0.1f, 0.05f};
    p.fill(boxShape, &shorts, {0.2f, 0.35f, 0.8f, 1});
    const Box backShoe{0.28f, 0.77f, 0.11f, 0.045f, 0.04f};
    const Box frontShoe{0.76f, 0.77f, 0.11f, 0.045f, 0.04f};
    p.fill(boxShape, &backShoe, {0.85f, 0.2f, 0.15f, 1});
    p.fill(boxShape, &frontShoe, {0.95f, 0.25f, 0.18f, 1});

    std::vector<uint8_t> bytes(p.rgba.size());
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const float a = p.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Colours were blended as if over black; undo that so soft edges keep their colour.
            const float straight = a > 0 ? p.rgba[i + c] / a : 0.0f;
            bytes[i + c] = uint8_t(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
        }
        bytes[i + 3] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return bytes;
}

}  // namespace gl::app
