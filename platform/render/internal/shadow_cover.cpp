/*
 * Rasterises convex footprints into a coarse grid of bytes and reads the marked cells back as
 * rectangles, so overlapping footprints merge because they set the same cells. Each finite
 * footprint is reduced to its hull, then each grid row it touches is filled over the x span the
 * hull has there. The marks are grown by one cell before the runs are read out, so the order of
 * the passes matters. Nothing is kept between calls except what the caller's two vectors hold.
 */
#include "platform/render/internal/shadow_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gl::internal {

namespace {

bool finite(const Footprint& f) {
    // Adding x and y tests both at once: an infinity or NaN in either leaves the sum non-finite,
    // opposite infinities included.
    return std::all_of(f.begin(), f.end(), [](Vec2 p) { return std::isfinite(p.x + p.y); });
}

// The convex outline of the points, counter-clockwise (monotone chain); returns its size.
size_t outline(Footprint points, std::array<Vec2, 16>& hull) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    size_t k = 0;
    for (const Vec2 p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // Starts at the second-last point, since the last already ends the lower chain; `lower` stops
    // the upper chain from popping into it.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The walk ends on its starting point again, so that repeat is dropped. Collinear or
    // coinciding points give 2.
    return k > 1 ? k - 1 : k;
}

// The x the outline spans within z0..z1, false when it does not reach the band.
bool spanInBand(const std::array<Vec2, 16>& hull, size_t n, float z0, float z1, float& lo,
                float& hi) {
    // Starts inverted, so lo <= hi holds at the end only if something was taken.
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    const auto take = [&](float x) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % n];
        // A convex outline clipped to the band has its x extremes at corners inside it or where
        // edges cross z0 or z1. Edge (0,0) to (4,2) crosses z = 1 at x = 2. The strict sign test
        // below also keeps level edges from dividing by zero.
        if (a.y >= z0 && a.y <= z1) take(a.x);
        for (const float z : {z0, z1})
            if ((a.y - z) * (b.y - z) < 0.0f) take(a.x + (b.x - a.x) * (z - a.y) / (b.y - a.y));
    }
    return lo <= hi;
}

}  // namespace

void coverOnce(std::span<const Footprint> footprints, float cell, std::vector<Vec4>& cover,
               std::vector<uint8_t>& cells) {
    cover.clear();
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Footprint& f : footprints) {
        if (!finite(f)) continue;
        for (const Vec2 p : f) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    // With no finite footprint the bounds are still inverted, and `cover` stays empty.
    if (!(low.x <= high.x && low.y <= high.y)) return;
    constexpr int kMostCells = 160;
    // A cell more all round: the filtered edge of a shadow reaches a little past its outline.
    const Vec2 unpadded = high - low;
    // Dividing by 158 leaves room for the padding: a width of 316 gives cells of 2, and 320 padded
    // is exactly 160 cells. The 1e-4 floor keeps the divisions below from meeting a zero cell.
    cell = std::max(
        {cell, unpadded.x / float(kMostCells - 2), unpadded.y / float(kMostCells - 2), 1e-4f});
    low -= Vec2(cell);
    high += Vec2(cell);
    const Vec2 extent = high - low;
    const int across = std::clamp(int(std::ceil(extent.x / cell)), 1, kMostCells);
    const int down = std::clamp(int(std::ceil(extent.y / cell)), 1, kMostCells);
    cells.assign(size_t(across) * size_t(down), 0);
    const auto column = [&](float x) {
        return std::clamp(int(std::floor((x - low.x) / cell)), 0, across - 1);
    };
    std::array<Vec2, 16> hull{};
    for (const Footprint& f : footprints) {
        if (!finite(f)) continue;
        const size_t n = outline(f, hull);
        float zMin = hull[0].y, zMax = hull[0].y;
        for (size_t i = 1; i < n; ++i) {
            zMin = std::min(zMin, hull[i].y);
            zMax = std::max(zMax, hull[i].y);
        }
        const int firstRow = std::clamp(int(std::floor((zMin - low.y) / cell)), 0, down - 1);
        const int lastRow = std::clamp(int(std::floor((zMax - low.y) / cell)), 0, down - 1);
        for (int z = firstRow; z <= lastRow; ++z) {
            float x0 = 0.0f, x1 = 0.0f;
            const float z0 = low.y + float(z) * cell, z1 = z0 + cell;
            if (n < 3) {  // flattened to a line or a point
                x0 = hull[0].x;
                x1 = hull[n - 1].x;
                if (x0 > x1) std::swap(x0, x1);
            } else if (!spanInBand(hull, n, z0, z1, x0, x1)) {
                continue;
            }
            const int c0 = column(x0), c1 = column(x1);
            std::fill_n(cells.begin() + z * across + c0, c1 - c0 + 1, uint8_t(1));
        }
    }
    // Grown by a cell each way: along x, then along z (2 marks the cells grown into).
    for (int z = 0; z < down; ++z) {
        uint8_t* row = cells.data() + size_t(z) * size_t(across);
        for (int x = 0; x < across; ++x)
            if (row[x] == 1) {
                if (x > 0 && !row[x - 1]) row[x - 1] = 2;
                if (x + 1 < across && !row[x + 1]) row[x + 1] = 2;
            }
    }
    for (int z = 0; z < down; ++z)
        for (int x = 0; x < across; ++x) {
            uint8_t& c = cells[size_t(z) * size_t(across) + size_t(x)];
            // Skipping 3 stops growth from cascading down the rows; starting from 2 as well fills
            // the diagonals, so a lone cell becomes 3 by 3.
            if (c == 0 || c == 3) continue;
            for (const int n : {z - 1, z + 1})
                if (n >= 0 && n < down && !cells[size_t(n) * size_t(across) + size_t(x)])
                    cells[size_t(n) * size_t(across) + size_t(x)] = 3;
        }
    for (int z = 0; z < down; ++z) {
        const uint8_t* row = cells.data() + size_t(z) * size_t(across);
        for (int x = 0; x < across;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < across && row[x]) ++x;
            cover.emplace_back(low.x + float(start) * cell, low.y + float(z) * cell,
                               low.x + float(x) * cell, low.y + float(z + 1) * cell);
        }
    }
}

}  // namespace gl::internal
