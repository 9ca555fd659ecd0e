// The mesh pass: gathering renderers into batches by mesh, drawing them instanced or merged,
// and the contact shadows found on the way.
#include "platform/render/internal/gl_renderer.h"

#include "platform/render/internal/gl_util.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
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
    // `pixelScale`: the drawing buffer's pixels per screen pixel (the render scale).
    DetailPicker(const Camera& camera, float pixelScale)
        : eye_(camera.transform().position()),
          forward_(camera.transform().forward()),
          orthographic_(camera.orthographic()),
          near_(camera.nearClip()) {
        const float screenHeight = camera.screenSize().y * pixelScale;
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

// The six planes of a camera's view volume, facing in, from its view-projection matrix.
class ViewVolume {
public:
    explicit ViewVolume(const Mat4& viewProjection) {
        const auto row = [&](int i) {
            return Vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                        viewProjection[3][i]);
        };
        for (int axis = 0; axis < 3; ++axis) {
            planes_[size_t(axis) * 2] = row(3) + row(axis);
            planes_[size_t(axis) * 2 + 1] = row(3) - row(axis);
        }
        for (Vec4& p : planes_) {
            const float length = glm::length(Vec3(p));
            p = length > 0.0f ? p / length : Vec4(0, 0, 0, 1);  // a degenerate plane keeps all
        }
    }

    // False only when the ball lies wholly outside: a part that may show is always drawn.
    bool mayShow(Vec3 centre, float radius) const {
        for (const Vec4& p : planes_)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    std::array<Vec4, 6> planes_{};
};

// How far a unit primitive reaches from its centre, the radius of a ball round it.
float unitReach(Primitive p) {
    switch (p) {
        case Primitive::Box:
            return 0.8661f;  // a corner
        case Primitive::Sphere:
            return 0.5f;
        case Primitive::Capsule:
            return 1.0f;
        case Primitive::Cylinder:
            return 1.1181f;  // a rim of radius 0.5 at height 1
        case Primitive::Cone:
        case Primitive::Plane:
        case Primitive::Quad:
        case Primitive::Count:
            break;
    }
    return 0.7072f;  // a corner of the plane or the quad, the cone's rim
}

// Each triangle's outward normal (not normalised) in the primitive's own space, by detail
// level: the faces a merged copy turns away are found with one dot product each.
const std::vector<Vec3>& modelFaceNormals(Primitive kind, MeshDetail level) {
    constexpr size_t kKinds = size_t(Primitive::Count), kLevels = size_t(MeshDetail::Count);
    static const auto normals = [] {
        std::array<std::array<std::vector<Vec3>, kKinds>, kLevels> all;
        for (size_t l = 0; l < kLevels; ++l)
            for (size_t k = 0; k < kKinds; ++k) {
                const MeshData& mesh = primitiveMesh(Primitive(k), MeshDetail(l));
                for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                    const Vec3& a = mesh.vertices[mesh.indices[i]].position;
                    const Vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
                    const Vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
                    all[l][k].push_back(glm::cross(b - a, c - a));
                }
            }
        return all;
    }();
    return normals[std::min(size_t(level), kLevels - 1)][std::min(size_t(kind), kKinds - 1)];
}

}  // namespace

void GlRenderer::drawMeshes(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                            const Lighting& lighting) {
    // Batches by mesh (primitive and detail) in three groups: opaque parts that cast a sun
    // shadow, opaque parts that do not (the ground), and blended parts. The material's values
    // travel with each instance, so per-object material copies do not split a batch.
    std::array<std::vector<LitInstance>, kBatches> batches;
    const DetailPicker detail(camera, scenePixelScale_);
    // Parts wholly outside the view cost a software rasteriser their vertices all the same.
    const ViewVolume view(viewProjection);
    std::unordered_map<const Material*, ResolvedMaterial> resolved;
    modelBounds_.clear();
    shadows_.clear();
    footprints_.clear();
    const Vec3 toSun = towardsSun(lighting);
    const bool sunShadows = shadowsOn_ && sunShadowsCast(lighting);

    const ResolvedMaterial fallback{Vec4(1.0f), Vec4(0.0f)};
    for (MeshRenderer* r : engine.scene().findComponents<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->model()) continue;
        if (!camera.seesLayer(r->sceneObject().layer())) continue;
        const Mat4 world = r->transform().localToWorld();
        const size_t opaqueGroup = r->castsShadows() ? kCasting : kNotCasting;
        const bool casting = sunShadows && r->castsShadows() && toSun.y > 0.05f;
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
            const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                          glm::length(Vec3(model[2]))});
            if (!view.mayShow(Vec3(model[3]), scale * unitReach(Primitive(kind)))) {
                ++stats_.instances;
                ++stats_.culled;
                continue;
            }
            const size_t mesh = size_t(detail.pick(Primitive(kind), model)) * kKinds + kind;
            batches[(blended ? kBlended : opaqueGroup) * kMeshes + mesh].push_back(
                {model, values->color, values->emission});
            if (casting && !blended) addFootprint(model, Primitive(kind), toSun, lighting);
        }
        // With the sun's shadows on, the things that move about already cast a real shadow.
        if (r->castsContactShadow() && !sunShadows) {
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

    size_t total = 0, casters = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        total += batches[b].size();
        if (b / kMeshes == kCasting) casters += batches[b].size();
    }
    if (total == 0) {
        clearFor(camera, lighting);
        return;
    }
    // Where each batch starts: in instances (instanced) or in indices (merged).
    std::array<size_t, kBatches> offsets{}, mergedCounts{};
    IndexRange casterIndices;
    if (merged_) {
        casterIndices =
            uploadMerged(batches, camera, sunShadows ? &toSun : nullptr, offsets, mergedCounts);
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
    std::optional<ShadowFit> fit;
    if (sunShadows && casters > 0)
        fit = drawShadowMap(batches, offsets, casterIndices, viewProjection, toSun, lighting);
    clearFor(camera, lighting);

    const ShaderKind kind = merged_ ? ShaderKind::LitMerged : ShaderKind::Lit;
    const GLuint prog = program(programs_, kind);
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    setLightUniforms(prog, camera, lighting, nullptr);

    // The world is left-handed (+z forward) and the view mirrors it into GL's eye space, so
    // faces wound counter-clockwise in world terms arrive clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    bool receiversDrawn = false;
    for (const size_t b : drawOrder()) {
        if (batches[b].empty()) continue;
        const bool blended = b / kMeshes == kBlended;
        if (blended && !receiversDrawn && fit) {
            // The ground's shadows go on the opaque world, under anything seen through.
            drawShadowReceivers(camera, viewProjection, lighting, *fit);
            receiversDrawn = true;
            glUseProgram(prog);
            glEnable(GL_CULL_FACE);
        }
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
            // Merged batches mean a software rasteriser, which otherwise waits for the whole
            // frame before its threads start: handed each opaque batch as it is set up, they
            // fill pixels while the next batch's triangles are still being prepared.
            if (!blended) glFlush();
        } else {
            glBindVertexArray(mesh.vao);
            pointInstanceAttributes(offsets[b]);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    count);
            countDraw(mesh.indexCount / 3 * count);
        }
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (fit && !receiversDrawn) drawShadowReceivers(camera, viewProjection, lighting, *fit);
    if (fit) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

void GlRenderer::addFootprint(const Mat4& model, Primitive kind, Vec3 toSun,
                              const Lighting& lighting) {
    // The unit primitive's box: capsules, cylinders and cones stand two units tall.
    const bool tall =
        kind == Primitive::Capsule || kind == Primitive::Cylinder || kind == Primitive::Cone;
    const Vec3 half(0.5f, tall ? 1.0f : 0.5f, 0.5f);
    Footprint f;
    bool above = false;
    for (int c = 0; c < 8; ++c) {
        const Vec3 corner((c & 1) ? half.x : -half.x, (c & 2) ? half.y : -half.y,
                          (c & 4) ? half.z : -half.z);
        const Vec3 w = Vec3(model * Vec4(corner, 1.0f));
        above = above || w.y > lighting.groundHeight;
        const Vec3 onGround = w - toSun * ((w.y - lighting.groundHeight) / toSun.y);
        f[size_t(c)] = Vec2(onGround.x, onGround.z);
    }
    if (above) footprints_.push_back(f);
}

const std::array<size_t, GlRenderer::kBatches>& GlRenderer::drawOrder() {
    // Opaque batches from the finest detail down, so the small near parts that fill the depth
    // buffer come before the broad flat ground and boxes (Tiny), whose hidden pixels the depth
    // test then rejects before shading; blended batches after, in order. Kinds keep their
    // order within a level, so coplanar flat parts still stack the same, the ground first.
    static const auto order = [] {
        std::array<size_t, kBatches> o{};
        size_t n = 0;
        for (size_t step = 0; step < kMeshes; ++step) {
            const size_t mesh = (kLevels - 1 - step / kKinds) * kKinds + step % kKinds;
            o[n++] = kNotCasting * kMeshes + mesh;
            o[n++] = kCasting * kMeshes + mesh;
        }
        for (size_t mesh = 0; mesh < kMeshes; ++mesh) o[n++] = kBlended * kMeshes + mesh;
        return o;
    }();
    return order;
}

void GlRenderer::pointInstanceAttributes(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.id());
    const size_t base = firstInstance * sizeof(LitInstance);
    for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(LitInstance),
                              byteOffset(base + a * sizeof(Vec4)));
}

GlRenderer::IndexRange GlRenderer::uploadMerged(
    const std::span<const std::vector<LitInstance>> batches, const Camera& camera,
    const Vec3* toSun, std::span<size_t> indexOffsets, std::span<size_t> indexCounts) {
    const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
    const bool orthographic = camera.orthographic();
    size_t vertexCount = 0, indexBound = 0, casterBound = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        const size_t meshIndex = b % kMeshes;
        const MeshData& mesh =
            primitiveMesh(Primitive(meshIndex % kKinds), MeshDetail(meshIndex / kKinds));
        vertexCount += batches[b].size() * mesh.vertices.size();
        indexBound += batches[b].size() * mesh.indices.size();
        if (toSun && b / kMeshes == kCasting)
            casterBound += batches[b].size() * mesh.indices.size();
    }
    // Grown, never shrunk: each frame overwrites what it uses without clearing it first. The
    // casters' faces for the sun's map are listed after the camera's, at `casterOut`.
    if (mergedVertices_.size() < vertexCount) mergedVertices_.resize(vertexCount);
    if (mergedIndices_.size() < indexBound + casterBound)
        mergedIndices_.resize(indexBound + casterBound);
    MergedVertex* vertexOut = mergedVertices_.data();
    uint32_t* indexOut = mergedIndices_.data();
    uint32_t* const casterStart = mergedIndices_.data() + indexBound;
    uint32_t* casterOut = casterStart;
    for (size_t b = 0; b < batches.size(); ++b) {
        indexOffsets[b] = size_t(indexOut - mergedIndices_.data());
        if (batches[b].empty()) continue;
        const size_t meshIndex = b % kMeshes;
        const Primitive kind = Primitive(meshIndex % kKinds);
        const MeshDetail level = MeshDetail(meshIndex / kKinds);
        const MeshData& mesh = primitiveMesh(kind, level);
        const std::vector<Vec3>& faceNormals = modelFaceNormals(kind, level);
        const bool casts = toSun && b / kMeshes == kCasting;
        for (const LitInstance& inst : batches[b]) {
            const auto first = uint32_t(vertexOut - mergedVertices_.data());
            const glm::mat3 m(inst.model);
            // The inverse transpose of rotation-and-scale, as the instanced shader does it.
            const Vec3 s2(glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2]));
            const Vec3 invS2 = 1.0f / glm::max(s2, Vec3(1e-8f));
            for (const MeshVertex& v : mesh.vertices)
                *vertexOut++ = {Vec3(inst.model * Vec4(v.position, 1.0f)), m * (v.normal * invS2),
                                inst.color, inst.emission};
            // Faces turned away are found in the copy's own space, where the outward normals
            // are known: the eye (or the view direction) is taken back through the inverse
            // of the copy's matrix, which also keeps a mirrored copy's faces the right way out.
            // A flattened copy (no inverse) has no face to show.
            const glm::mat3 toModel = glm::inverse(m);
            const Vec3 eyeInModel = toModel * (orthographic ? -forward : eye - Vec3(inst.model[3]));
            for (size_t i = 0, f = 0; i + 2 < mesh.indices.size(); i += 3, ++f) {
                const Vec3 toEye = orthographic
                                       ? eyeInModel
                                       : eyeInModel - mesh.vertices[mesh.indices[i]].position;
                if (!(glm::dot(faceNormals[f], toEye) > 0.0f)) continue;
                *indexOut++ = first + mesh.indices[i];
                *indexOut++ = first + mesh.indices[i + 1];
                *indexOut++ = first + mesh.indices[i + 2];
            }
            if (!casts) continue;
            // The sun's map holds the faces turned away from the sun: a lit face is then
            // compared with the far side of its own object and never shadows itself.
            const Vec3 sunInModel = toModel * *toSun;
            for (size_t i = 0, f = 0; i + 2 < mesh.indices.size(); i += 3, ++f) {
                if (!(glm::dot(faceNormals[f], sunInModel) < 0.0f)) continue;
                *casterOut++ = first + mesh.indices[i];
                *casterOut++ = first + mesh.indices[i + 1];
                *casterOut++ = first + mesh.indices[i + 2];
            }
        }
        indexCounts[b] = size_t(indexOut - mergedIndices_.data()) - indexOffsets[b];
    }
    const size_t indexCount = size_t(indexOut - mergedIndices_.data());
    const size_t casterCount = size_t(casterOut - casterStart);
    glBindVertexArray(mergedVao_);
    mergedVbo_.fill(GL_ARRAY_BUFFER, mergedVertices_.data(), vertexCount * sizeof(MergedVertex));
    pointMergedAttributes();
    mergedEbo_.reserve(GL_ELEMENT_ARRAY_BUFFER, (indexCount + casterCount) * sizeof(uint32_t));
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexCount * sizeof(uint32_t)),
                    mergedIndices_.data());
    if (casterCount > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(indexCount * sizeof(uint32_t)),
                        GLsizeiptr(casterCount * sizeof(uint32_t)), casterStart);
    return {indexCount, casterCount};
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
