// The mesh pass: gathering renderers into batches by mesh, drawing them instanced or merged,
// and the contact shadows found on the way.
#include "platform/render/internal/gl_renderer.h"

#include "platform/render/internal/gl_util.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

namespace gl::internal {

namespace {

struct ResolvedMaterial {
    Vec4 color;
    Vec4 emission;
};

// Chooses how finely to cut a curved part from how many pixels it spans on screen.
class DetailPicker {
public:
    explicit DetailPicker(const Camera& camera)
        : eye_(camera.transform().position()),
          forward_(camera.transform().forward()),
          orthographic_(camera.orthographic()),
          near_(camera.nearClip()) {
        const float screenHeight = camera.screenSize().y;
        if (orthographic_) {
            pixelsPerUnit_ = screenHeight / (2.0f * camera.orthographicSize());
        } else {
            pixelsPerUnit_ =
                screenHeight / (2.0f * std::tan(camera.fieldOfView() * kDegToRad * 0.5f));
        }
    }

    MeshDetail pick(Primitive p, const Mat4& model) const {
        if (p == Primitive::Box || p == Primitive::Plane || p == Primitive::Quad)
            return MeshDetail::Tiny;  // flat faces: every level is the same mesh
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        // Unit primitives reach at most 1 unit from their centre (capsules and cylinders).
        float pixels = 2.0f * scale * pixelsPerUnit_;
        if (!orthographic_) pixels /= std::max(near_, glm::dot(Vec3(model[3]) - eye_, forward_));
        // A few pixels across: facets do not show, and a software rasteriser pays for each.
        if (pixels < 24.0f) return MeshDetail::Tiny;
        if (pixels < 64.0f) return MeshDetail::Low;
        if (pixels < 200.0f) return MeshDetail::Medium;
        return MeshDetail::High;
    }

private:
    Vec3 eye_, forward_;
    bool orthographic_;
    float near_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace

void GlRenderer::drawMeshes(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                            const Lighting& lighting) {
    constexpr size_t kKinds = size_t(Primitive::Count);
    constexpr size_t kLevels = size_t(MeshDetail::Count);
    constexpr size_t kMeshes = kKinds * kLevels;
    // Batches by mesh (primitive and detail), opaque first then blended: the material's values
    // travel with each instance, so per-object material copies do not split a batch.
    std::array<std::vector<LitInstance>, kMeshes * 2> batches;
    const DetailPicker detail(camera);
    std::unordered_map<const Material*, ResolvedMaterial> resolved;
    modelBounds_.clear();
    shadows_.clear();

    const ResolvedMaterial fallback{Vec4(1.0f), Vec4(0.0f)};
    for (MeshRenderer* r : engine.scene().findComponents<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->model()) continue;
        if (!camera.seesLayer(r->sceneObject().layer())) continue;
        const Mat4 world = r->transform().localToWorld();
        for (const ModelPart& part : r->model()->parts) {
            const Material* material = r->materialForPart(part.materialIndex);
            const ResolvedMaterial* values = &fallback;
            if (material) {
                auto [it, added] = resolved.try_emplace(material);
                if (added) {
                    it->second.color = toVec(material->resolvedBaseColor());
                    it->second.emission =
                        Vec4(material->resolvedEmission(), material->resolvedHighlight());
                }
                values = &it->second;
            }
            const size_t kind = std::min(size_t(part.primitive), kKinds - 1);
            const bool blended = values->color.w < 0.999f;
            const Mat4 model = world * part.localMatrix();
            const size_t mesh = size_t(detail.pick(Primitive(kind), model)) * kKinds + kind;
            batches[mesh + (blended ? kMeshes : 0)].push_back(
                {model, values->color, values->emission});
        }
        if (r->castsContactShadow()) {
            auto [bounds, fresh] = modelBounds_.try_emplace(r->model().get());
            if (fresh) r->model()->bounds(bounds->second.first, bounds->second.second);
            const auto& [lo, hi] = bounds->second;
            const Vec3 scale = r->transform().lossyScale();
            const float across =
                std::max((hi.x - lo.x) * std::abs(scale.x), (hi.z - lo.z) * std::abs(scale.z));
            const Vec3 p = r->transform().position();
            // Fades as the object rises: gone at 10 units above the ground.
            const float height = std::max(0.0f, p.y + lo.y * scale.y - lighting.groundHeight);
            const float strength =
                lighting.shadowStrength * std::clamp(1.0f - height / 10.0f, 0.0f, 1.0f);
            if (strength > 0.0f && across > 0.0f && isFinite(p))
                shadows_.push_back(
                    {Vec4(p.x, lighting.groundHeight + 0.01f, p.z, across * 0.55f), strength});
        }
    }

    size_t total = 0;
    for (const auto& b : batches) total += b.size();
    if (total == 0) return;
    // Where each batch starts: in instances (instanced) or in indices (merged).
    std::array<size_t, kMeshes * 2> offsets{}, mergedCounts{};
    if (merged_) {
        uploadMerged(batches, camera, offsets, mergedCounts);
    } else {
        instanceVbo_.reserve(GL_ARRAY_BUFFER, total * sizeof(LitInstance));
        size_t offset = 0;
        for (size_t i = 0; i < batches.size(); ++i) {
            offsets[i] = offset;
            if (batches[i].empty()) continue;
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset * sizeof(LitInstance)),
                            GLsizeiptr(batches[i].size() * sizeof(LitInstance)), batches[i].data());
            offset += batches[i].size();
        }
    }

    const GLuint prog = program(programs_, merged_ ? ShaderKind::LitMerged : ShaderKind::Lit);
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    Vec3 toSun = -lighting.sunDirection;
    toSun =
        glm::dot(toSun, toSun) > 1e-12f && isFinite(toSun) ? glm::normalize(toSun) : Vec3(0, 1, 0);
    const float i = isFinite(lighting.sunIntensity) ? lighting.sunIntensity : 0.0f;
    glUniform3f(glGetUniformLocation(prog, "uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(glGetUniformLocation(prog, "uSunColor"), lighting.sunColor.r * i,
                lighting.sunColor.g * i, lighting.sunColor.b * i);
    glUniform3f(glGetUniformLocation(prog, "uAmbient"), lighting.ambient.r, lighting.ambient.g,
                lighting.ambient.b);

    // The world is left-handed (+z forward) and the view mirrors it into GL's eye space, so
    // faces wound counter-clockwise in world terms arrive clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (size_t step = 0; step < batches.size(); ++step) {
        // Opaque batches from the finest detail down, so the small near parts that fill the
        // depth buffer come before the broad flat ground and boxes (Tiny), whose hidden pixels
        // the depth test then rejects before shading; blended batches after, in order.
        // Kinds keep their order within a level, so coplanar flat parts still stack the same.
        const size_t b =
            step < kMeshes ? (kLevels - 1 - step / kKinds) * kKinds + step % kKinds : step;
        if (batches[b].empty()) continue;
        const bool blended = b >= kMeshes;
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        const size_t meshIndex = b % kMeshes;
        const MeshBuffers& mesh = meshes_[meshIndex / kKinds][meshIndex % kKinds];
        const auto count = GLsizei(batches[b].size());
        stats_.instances += count;
        if (merged_) {
            if (mergedCounts[b] == 0) continue;  // every face turned away
            glBindVertexArray(mergedVao_);
            glDrawElements(GL_TRIANGLES, GLsizei(mergedCounts[b]), GL_UNSIGNED_INT,
                           byteOffset(offsets[b] * sizeof(uint32_t)));
            countDraw(int(mergedCounts[b] / 3));
        } else {
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.id());
            const size_t base = offsets[b] * sizeof(LitInstance);
            for (GLuint a = 0; a < 6; ++a) {
                glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(LitInstance),
                                      byteOffset(base + a * sizeof(Vec4)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    count);
            countDraw(mesh.indexCount / 3 * count);
        }
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::uploadMerged(const std::span<const std::vector<LitInstance>> batches,
                              const Camera& camera, std::span<size_t> indexOffsets,
                              std::span<size_t> indexCounts) {
    const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
    const bool orthographic = camera.orthographic();
    constexpr size_t kKinds = size_t(Primitive::Count);
    constexpr size_t kMeshes = kKinds * size_t(MeshDetail::Count);
    mergedVertices_.clear();
    mergedIndices_.clear();
    for (size_t b = 0; b < batches.size(); ++b) {
        indexOffsets[b] = mergedIndices_.size();
        if (batches[b].empty()) continue;
        const size_t meshIndex = b % kMeshes;
        const MeshData& mesh =
            primitiveMesh(Primitive(meshIndex % kKinds), MeshDetail(meshIndex / kKinds));
        for (const LitInstance& inst : batches[b]) {
            const auto first = uint32_t(mergedVertices_.size());
            const glm::mat3 m(inst.model);
            // The inverse transpose of rotation-and-scale, as the instanced shader does it.
            const Vec3 s2(glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2]));
            const Vec3 invS2 = 1.0f / glm::max(s2, Vec3(1e-8f));
            for (const MeshVertex& v : mesh.vertices) {
                const Vec3 p = Vec3(inst.model * Vec4(v.position, 1.0f));
                mergedVertices_.push_back({p, m * (v.normal * invS2), inst.color, inst.emission});
            }
            // A mirrored copy turns its faces inside out.
            const float handedness = glm::determinant(m) < 0.0f ? -1.0f : 1.0f;
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const uint32_t a = first + mesh.indices[i], b1 = first + mesh.indices[i + 1],
                               c = first + mesh.indices[i + 2];
                const Vec3& pa = mergedVertices_[a].position;
                const Vec3 face =
                    glm::cross(mergedVertices_[b1].position - pa, mergedVertices_[c].position - pa);
                const Vec3 toEye = orthographic ? -forward : eye - pa;
                if (glm::dot(face, toEye) * handedness <= 0.0f) continue;
                mergedIndices_.insert(mergedIndices_.end(), {a, b1, c});
            }
        }
        indexCounts[b] = mergedIndices_.size() - indexOffsets[b];
    }
    glBindVertexArray(mergedVao_);
    mergedVbo_.fill(GL_ARRAY_BUFFER, mergedVertices_.data(),
                    mergedVertices_.size() * sizeof(MergedVertex));
    pointMergedAttributes();
    mergedEbo_.fill(GL_ELEMENT_ARRAY_BUFFER, mergedIndices_.data(),
                    mergedIndices_.size() * sizeof(uint32_t));
}

void GlRenderer::drawShadows(const Mat4& viewProjection) {
    if (shadows_.empty()) return;
    const GLuint prog = program(programs_, ShaderKind::Shadow);
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(shadowVao_);
    instanceVbo_.fill(GL_ARRAY_BUFFER, shadows_.data(), shadows_.size() * sizeof(ShadowDisc));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowDisc), byteOffset(0));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowDisc),
                          byteOffset(offsetof(ShadowDisc, strength)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const auto count = GLsizei(shadows_.size());
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count);
    countDraw(2 * count);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace gl::internal
