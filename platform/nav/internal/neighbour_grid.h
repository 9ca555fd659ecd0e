#pragma once
// A uniform grid over the ground plane (x, z) for finding each agent's nearest neighbours. It is
// rebuilt from scratch every crowd step from contiguous position arrays: a counting sort puts
// the agents of one cell next to each other, so a query walks a few short runs of memory
// instead of chasing per-agent links. Free of Detour so it can be tested on its own.
#include <cstdint>
#include <vector>

namespace gl::nav_detail {

class NeighbourGrid {
public:
    // The most neighbours a query keeps, nearest first (as many as the crowd steers by).
    static constexpr int kMaxNeighbours = 6;

    struct Neighbour {
        int index = 0;     // into the arrays given to build()
        float distSq = 0;  // squared distance on the ground plane
    };

    // Sorts `count` points (x[i], z[i]) into cells `cellSize` units across (> 0). The grid
    // covers the points' bounding box; when that would take too many cells, the cells grow.
    void build(const float* x, const float* z, int count, float cellSize);

    // The up to kMaxNeighbours points nearest to point `self` within `range` units, itself
    // left out, nearest first; ties keep the lower index first. Returns how many were written.
    int nearest(int self, float range, Neighbour* out) const;

    float cellSize() const { return cellSize_; }

private:
    int cellOf(float x, float z) const;

    const float* x_ = nullptr;
    const float* z_ = nullptr;
    float minX_ = 0, minZ_ = 0;
    float cellSize_ = 1.0f, invCellSize_ = 1.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<int32_t> cellStart_;  // columns_ * rows_ + 1 offsets into sorted_
    std::vector<int32_t> sorted_;     // point indices, cell by cell
    std::vector<int32_t> cellOfPoint_;
    std::vector<int32_t> cursor_;  // fill position of each cell while sorting
    // Sorted copies of the coordinates, so the inner loop of a query reads memory in order.
    std::vector<float> sortedX_, sortedZ_;
};

}  // namespace gl::nav_detail
