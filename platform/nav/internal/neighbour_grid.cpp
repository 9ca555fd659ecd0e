#include "platform/nav/internal/neighbour_grid.h"

#include <algorithm>
#include <cmath>

namespace gl::nav_detail {

namespace {

// Past this many cells the cells grow instead: a crowd spread over a huge level costs memory
// in proportion to its size, not to the level's.
constexpr int64_t kMaxCells = 1 << 18;

// Keeps `out` (n entries, nearest first) the kMaxNeighbours nearest seen so far.
int insertNearest(NeighbourGrid::Neighbour* out, int n, int index, float distSq) {
    int at = n;
    while (at > 0 && (out[at - 1].distSq > distSq ||
                      (out[at - 1].distSq == distSq && out[at - 1].index > index)))
        --at;
    if (at >= NeighbourGrid::kMaxNeighbours) return n;
    const int last = std::min(n, NeighbourGrid::kMaxNeighbours - 1);
    for (int i = last; i > at; --i) out[i] = out[i - 1];
    out[at] = {index, distSq};
    return std::min(n + 1, NeighbourGrid::kMaxNeighbours);
}

}  // namespace

void NeighbourGrid::build(const float* x, const float* z, int count, float cellSize) {
    x_ = x;
    z_ = z;
    cellSize_ = cellSize > 0.0f ? cellSize : 1.0f;
    if (count <= 0) {
        columns_ = rows_ = 0;
        cellStart_.assign(1, 0);
        sorted_.clear();
        return;
    }
    float maxX = x[0], maxZ = z[0];
    minX_ = x[0];
    minZ_ = z[0];
    for (int i = 1; i < count; ++i) {
        minX_ = std::min(minX_, x[i]);
        maxX = std::max(maxX, x[i]);
        minZ_ = std::min(minZ_, z[i]);
        maxZ = std::max(maxZ, z[i]);
    }
    const float width = maxX - minX_, depth = maxZ - minZ_;
    const auto cellsFor = [&](float size) {
        return (int64_t(width / size) + 1) * (int64_t(depth / size) + 1);
    };
    while (cellsFor(cellSize_) > kMaxCells) cellSize_ *= 2.0f;
    invCellSize_ = 1.0f / cellSize_;
    columns_ = int(width * invCellSize_) + 1;
    rows_ = int(depth * invCellSize_) + 1;

    // Counting sort by cell.
    const size_t cells = size_t(columns_) * size_t(rows_);
    cellStart_.assign(cells + 1, 0);
    cellOfPoint_.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int cell = cellOf(x[i], z[i]);
        cellOfPoint_[size_t(i)] = cell;
        ++cellStart_[size_t(cell) + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    sorted_.resize(size_t(count));
    sortedX_.resize(size_t(count));
    sortedZ_.resize(size_t(count));
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < count; ++i)  // in index order, so each cell keeps its points in order
        sorted_[size_t(cursor_[size_t(cellOfPoint_[size_t(i)])]++)] = i;
    for (int s = 0; s < count; ++s) {
        sortedX_[size_t(s)] = x[sorted_[size_t(s)]];
        sortedZ_[size_t(s)] = z[sorted_[size_t(s)]];
    }
}

int NeighbourGrid::cellOf(float x, float z) const {
    const int cx = std::clamp(int((x - minX_) * invCellSize_), 0, columns_ - 1);
    const int cz = std::clamp(int((z - minZ_) * invCellSize_), 0, rows_ - 1);
    return cz * columns_ + cx;
}

int NeighbourGrid::nearest(int self, float range, Neighbour* out) const {
    if (columns_ == 0 || !(range > 0.0f)) return 0;
    const float px = x_[self], pz = z_[self];
    const float rangeSq = range * range;
    const int cell = cellOfPoint_[size_t(self)];
    const int cx = cell % columns_, cz = cell / columns_;
    // How far the agent is from the nearest side of its own cell: a block of cells R around it
    // holds every point within (R * cellSize + inset) of it.
    const float inset =
        std::min({px - (minX_ + float(cx) * cellSize_), minX_ + float(cx + 1) * cellSize_ - px,
                  pz - (minZ_ + float(cz) * cellSize_), minZ_ + float(cz + 1) * cellSize_ - pz});
    const int maxRing = int(std::ceil(range * invCellSize_)) + 1;

    int n = 0;
    // Cells of one row lie next to each other in sorted_: a run of them is one stretch.
    auto scanRow = [&](int gz, int gx0, int gx1) {
        if (gz < 0 || gz >= rows_) return;
        gx0 = std::max(gx0, 0);
        gx1 = std::min(gx1, columns_ - 1);
        if (gx0 > gx1) return;
        const size_t row = size_t(gz) * size_t(columns_);
        for (int32_t s = cellStart_[row + size_t(gx0)], end = cellStart_[row + size_t(gx1) + 1];
             s < end; ++s) {
            const float dx = sortedX_[size_t(s)] - px, dz = sortedZ_[size_t(s)] - pz;
            const float d = dx * dx + dz * dz;
            if (d > rangeSq) continue;
            if (n == kMaxNeighbours && d > out[n - 1].distSq) continue;
            const int index = sorted_[size_t(s)];
            if (index == self) continue;
            n = insertNearest(out, n, index, d);
        }
    };
    for (int ring = 0; ring <= maxRing; ++ring) {
        if (ring == 0) {
            scanRow(cz, cx, cx);
        } else {
            scanRow(cz - ring, cx - ring, cx + ring);
            scanRow(cz + ring, cx - ring, cx + ring);
            for (int gz = cz - ring + 1; gz <= cz + ring - 1; ++gz) {
                scanRow(gz, cx - ring, cx - ring);
                scanRow(gz, cx + ring, cx + ring);
            }
        }
        const float covered = float(ring) * cellSize_ + std::max(inset, 0.0f);
        if (covered >= range) break;
        // The whole grid seen.
        if (cx - ring <= 0 && cz - ring <= 0 && cx + ring >= columns_ - 1 && cz + ring >= rows_ - 1)
            break;
        // Full and nobody unseen can be nearer than the farthest kept.
        if (n == kMaxNeighbours && out[n - 1].distSq <= covered * covered) break;
    }
    return n;
}

}  // namespace gl::nav_detail
