#include "platform/render/mesh.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace gl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Segments around the axis and rings from pole to pole, per detail level.
struct Tessellation {
    int segments, rings;
};
constexpr Tessellation kTessellation[] = {{4, 2}, {6, 4}, {10, 6}, {20, 12}};

uint16_t addVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

void addQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData makeBox() {
    MeshData m;
    const std::array<Vec3, 6> normals = {Vec3(1, 0, 0),  Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                         Vec3(0, -1, 0), Vec3(0, 0, 1),  Vec3(0, 0, -1)};
    for (const Vec3& n : normals) {
        // Two axes spanning the face, chosen so (u, v, n) is right-handed.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) * n.y : Vec3(-n.z, 0, n.x);
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const uint16_t a = addVertex(m, c - u * 0.5f - v * 0.5f, n);
        const uint16_t b = addVertex(m, c + u * 0.5f - v * 0.5f, n);
        const uint16_t d = addVertex(m, c + u * 0.5f + v * 0.5f, n);
        const uint16_t e = addVertex(m, c - u * 0.5f + v * 0.5f, n);
        addQuad(m, a, b, d, e);
    }
    return m;
}

// A surface of revolution around y from a profile of (radius, height, normal) points, bottom
// to top. Rings of equal radius 0 collapse to a pole.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;  // (outward, up)
};

void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, const Tessellation& t) {
    // Every vertex is shared as far as it can be (no texture coordinates need a seam): a ring
    // has one vertex per segment, and a pole whose normal runs along the axis is one vertex.
    // Fewer vertices is what a software rasteriser's vertex stage is paid by.
    std::vector<uint16_t> ringStart;
    std::vector<bool> isPole;
    for (const ProfilePoint& p : profile) {
        const bool pole = p.radius <= 1e-6f && std::abs(p.normal.x) <= 1e-6f;
        isPole.push_back(pole);
        ringStart.push_back(static_cast<uint16_t>(m.vertices.size()));
        const int count = pole ? 1 : t.segments;
        for (int s = 0; s < count; ++s) {
            const float a = 2.0f * kPi * float(s) / float(t.segments);
            const Vec3 dir(std::sin(a), 0.0f, std::cos(a));
            addVertex(m, dir * p.radius + Vec3(0, p.y, 0),
                      dir * p.normal.x + Vec3(0, p.normal.y, 0));
        }
    }
    auto at = [&](size_t r, int s) {
        return isPole[r] ? ringStart[r] : static_cast<uint16_t>(ringStart[r] + s % t.segments);
    };
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < t.segments; ++s) {
            const uint16_t i0 = at(r, s), i1 = at(r, s + 1);
            const uint16_t j0 = at(r + 1, s), j1 = at(r + 1, s + 1);
            // Where a ring shrinks to a point one triangle of the quad has no area.
            if (profile[r].radius > 1e-6f) m.indices.insert(m.indices.end(), {i0, i1, j1});
            if (profile[r + 1].radius > 1e-6f) m.indices.insert(m.indices.end(), {i0, j1, j0});
        }
    }
}

// A flat disc, fanned out from its first rim vertex: two triangles fewer than a fan from a
// centre vertex, covering the same pixels in the same colour (every vertex has the cap's
// normal), and a software rasteriser pays for every triangle it sets up.
void addCap(MeshData& m, float y, float radius, bool up, const Tessellation& t) {
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s < t.segments; ++s) {
        const float a = 2.0f * kPi * float(s) / float(t.segments);
        addVertex(m, Vec3(std::sin(a) * radius, y, std::cos(a) * radius), n);
    }
    for (int s = 1; s + 1 < t.segments; ++s) {
        const auto a = static_cast<uint16_t>(first + s);
        const auto b = static_cast<uint16_t>(first + s + 1);
        if (up) {
            m.indices.insert(m.indices.end(), {first, a, b});
        } else {
            m.indices.insert(m.indices.end(), {first, b, a});
        }
    }
}

std::vector<ProfilePoint> hemisphereProfile(float radius, float centreY, bool top,
                                            const Tessellation& t) {
    std::vector<ProfilePoint> out;
    for (int r = 0; r <= t.rings / 2; ++r) {
        const float f = float(r) / float(t.rings / 2);
        // Bottom: from the pole (-90 degrees) to the equator; top: equator to the pole.
        const float lat = top ? f * kPi * 0.5f : -kPi * 0.5f + f * kPi * 0.5f;
        const Vec2 n(std::cos(lat), std::sin(lat));
        out.push_back({radius * n.x, centreY + radius * n.y, n});
    }
    return out;
}

MeshData makeSphere(const Tessellation& t) {
    MeshData m;
    std::vector<ProfilePoint> p = hemisphereProfile(0.5f, 0.0f, false, t);
    std::vector<ProfilePoint> top = hemisphereProfile(0.5f, 0.0f, true, t);
    p.insert(p.end(), top.begin() + 1, top.end());
    revolve(m, p, t);
    return m;
}

MeshData makeCapsule(const Tessellation& t) {
    MeshData m;
    std::vector<ProfilePoint> p = hemisphereProfile(0.5f, -0.5f, false, t);
    std::vector<ProfilePoint> top = hemisphereProfile(0.5f, 0.5f, true, t);
    p.insert(p.end(), top.begin(), top.end());
    revolve(m, p, t);
    return m;
}

MeshData makeCylinder(const Tessellation& t) {
    MeshData m;
    revolve(m, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}}, t);
    addCap(m, 1.0f, 0.5f, true, t);
    addCap(m, -1.0f, 0.5f, false, t);
    return m;
}

MeshData makeCone(const Tessellation& t) {
    MeshData m;
    const Vec2 n = glm::normalize(Vec2(1.0f, 0.5f));  // slope of a 0.5 radius over 1 height
    revolve(m, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}}, t);
    addCap(m, -0.5f, 0.5f, false, t);
    return m;
}

MeshData makePlane() {
    MeshData m;
    const Vec3 n(0, 1, 0);
    const uint16_t a = addVertex(m, Vec3(-0.5f, 0, -0.5f), n);
    const uint16_t b = addVertex(m, Vec3(-0.5f, 0, 0.5f), n);
    const uint16_t c = addVertex(m, Vec3(0.5f, 0, 0.5f), n);
    const uint16_t d = addVertex(m, Vec3(0.5f, 0, -0.5f), n);
    addQuad(m, a, b, c, d);
    return m;
}

MeshData makeQuad() {
    MeshData m;
    const Vec3 n(0, 0, -1);
    const uint16_t a = addVertex(m, Vec3(-0.5f, -0.5f, 0), n);
    const uint16_t b = addVertex(m, Vec3(-0.5f, 0.5f, 0), n);
    const uint16_t c = addVertex(m, Vec3(0.5f, 0.5f, 0), n);
    const uint16_t d = addVertex(m, Vec3(0.5f, -0.5f, 0), n);
    addQuad(m, a, b, c, d);
    return m;
}

void computeBounds(MeshData& m) {
    m.boundsMin = Vec3(1e30f);
    m.boundsMax = Vec3(-1e30f);
    for (const MeshVertex& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
}

MeshData build(Primitive p, const Tessellation& t) {
    MeshData m;
    switch (p) {
        case Primitive::Box:
            m = makeBox();
            break;
        case Primitive::Sphere:
            m = makeSphere(t);
            break;
        case Primitive::Capsule:
            m = makeCapsule(t);
            break;
        case Primitive::Cylinder:
            m = makeCylinder(t);
            break;
        case Primitive::Cone:
            m = makeCone(t);
            break;
        case Primitive::Plane:
            m = makePlane();
            break;
        case Primitive::Quad:
        case Primitive::Count:
            m = makeQuad();
            break;
    }
    computeBounds(m);
    return m;
}

}  // namespace

std::string_view primitiveName(Primitive p) {
    switch (p) {
        case Primitive::Box:
            return "Box";
        case Primitive::Sphere:
            return "Sphere";
        case Primitive::Capsule:
            return "Capsule";
        case Primitive::Cylinder:
            return "Cylinder";
        case Primitive::Cone:
            return "Cone";
        case Primitive::Plane:
            return "Plane";
        case Primitive::Quad:
            return "Quad";
        case Primitive::Count:
            break;
    }
    return "?";
}

const MeshData& primitiveMesh(Primitive p, MeshDetail detail) {
    constexpr size_t kKinds = size_t(Primitive::Count), kLevels = size_t(MeshDetail::Count);
    static const auto meshes = [] {
        std::array<std::array<MeshData, kKinds>, kLevels> all;
        for (size_t level = 0; level < kLevels; ++level) {
            for (size_t i = 0; i < kKinds; ++i)
                all[level][i] = build(Primitive(i), kTessellation[level]);
        }
        return all;
    }();
    const size_t i = size_t(p) < kKinds ? size_t(p) : size_t(Primitive::Box);
    const size_t level = size_t(detail) < kLevels ? size_t(detail) : kLevels - 1;
    return meshes[level][i];
}

Mat4 ModelPart::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

void Model::bounds(Vec3& outMin, Vec3& outMax) const {
    outMin = Vec3(1e30f);
    outMax = Vec3(-1e30f);
    for (const ModelPart& part : parts) {
        const MeshData& mesh = primitiveMesh(part.primitive);
        const Mat4 m = part.localMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 c((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                         (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                         (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
            const Vec3 w = Vec3(m * Vec4(c, 1.0f));
            outMin = glm::min(outMin, w);
            outMax = glm::max(outMax, w);
        }
    }
    if (parts.empty()) outMin = outMax = Vec3(0.0f);
}

std::shared_ptr<const Model> Model::single(Primitive p) {
    auto model = std::make_shared<Model>();
    model->parts.push_back(ModelPart{p});
    return model;
}

}  // namespace gl
