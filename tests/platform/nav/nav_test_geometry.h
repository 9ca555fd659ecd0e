#pragma once
// Level geometry for the navigation tests: flat rectangles of triangles on the y = height plane.
#include "platform/core/math.h"

#include <vector>

namespace gl::test {

struct Geometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    // A rectangle from (minX, minZ) to (maxX, maxZ), split into 1-unit squares so the level is
    // made of many triangles, as a real level is.
    Geometry& addRectangle(float minX, float minZ, float maxX, float maxZ, float height = 0.0f) {
        for (float x = minX; x < maxX; x += 1.0f)
            for (float z = minZ; z < maxZ; z += 1.0f) {
                const float x1 = x + 1.0f < maxX ? x + 1.0f : maxX;
                const float z1 = z + 1.0f < maxZ ? z + 1.0f : maxZ;
                const int base = int(vertices.size());
                vertices.insert(vertices.end(), {Vec3(x, height, z), Vec3(x1, height, z),
                                                 Vec3(x1, height, z1), Vec3(x, height, z1)});
                // Wound so the face points up (Recast keeps only upward faces as walkable).
                indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        return *this;
    }
};

inline Geometry flatGround(float size) {
    return Geometry().addRectangle(0, 0, size, size);
}

// A square ground with a square hole in its middle, where a building would stand.
inline Geometry groundWithHole(float size, float holeMin, float holeMax) {
    Geometry g;
    g.addRectangle(0, 0, size, holeMin);              // the strip in front of the hole
    g.addRectangle(0, holeMax, size, size);           // behind it
    g.addRectangle(0, holeMin, holeMin, holeMax);     // left of it
    g.addRectangle(holeMax, holeMin, size, holeMax);  // right of it
    return g;
}

}  // namespace gl::test
