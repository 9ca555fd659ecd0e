// Line ribbons and particles: rebuilt from their components every frame, one draw call each.
#include "platform/render/internal/gl_renderer.h"

#include "platform/render/internal/gl_util.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"

#include <glm/gtc/type_ptr.hpp>

namespace gl::internal {

// Turns lines, debug segments and particles into camera-facing geometry and draws it blended. The
// two line passes build ribbons on the CPU, six vertices a segment, and share drawLineVertices for
// upload and drawing. Particles go up as one instance each, and the program gets the camera's axes
// to spread them with. Each pass puts back the blend, depth-test and depth-write state it changed,
// so the passes after it need not set it again.
void GlRenderer::drawLines(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                           const Lighting& lighting) {
    std::vector<LineVertex> vertices;
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    for (LineRenderer* line : engine.scene().findComponents<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        if (!camera.seesLayer(line->sceneObject().layer()) || line->width() <= 0.0f) continue;
        const std::vector<Vec3> points = line->worldPositions();
        const Vec4 color = toVec(line->color());
        const float dashed = line->texture() == LineTexture::Dashed ? 1.0f : 0.0f;
        const float half = line->width() * 0.5f;
        // Measured in dash lengths, not world units, and carried from segment to segment so the
        // pattern runs on through the joints. With a dash length of 0.5, a segment 2 units long
        // advances it by 4.
        float along = line->textureOffset().x;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i], b = points[i + 1];
            const Vec3 dir = b - a;
            const float length = glm::length(dir);
            if (length < 1e-6f) continue;
            // Orthographic view rays are all parallel, so one direction serves every segment; in
            // perspective it is taken from the segment's midpoint.
            const Vec3 toEye = camera.orthographic() ? -forward : eye - (a + b) * 0.5f;
            Vec3 side = glm::cross(dir, toEye);
            // A near-zero cross product has no direction, and normalizing it would give NaN
            // vertices.
            if (glm::dot(side, side) < 1e-12f) continue;  // seen end on
            side = glm::normalize(side) * half;
            const float next = along + length / line->dashLength();
            const LineVertex a0{a - side, color, {along, dashed}},
                a1{a + side, color, {along, dashed}};
            const LineVertex b0{b - side, color, {next, dashed}},
                b1{b + side, color, {next, dashed}};
            // Two triangles sharing the diagonal a0 to b1, written out in full because the draw
            // uses no index buffer.
            vertices.insert(vertices.end(), {a0, b0, b1, a0, b1, a1});
            along = next;
        }
    }
    drawLineVertices(vertices, viewProjection, &lighting);
}

// Debug segments have no layer of their own and count as layer 0, so a camera that culls that
// layer shows none.
void GlRenderer::drawDebugLines(const Camera& camera, const Mat4& viewProjection) {
    if (!debugLines_ || debugLines_->empty() || !camera.seesLayer(0)) return;
    std::vector<LineVertex> vertices;
    vertices.reserve(debugLines_->segments().size() * 6);
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    const float half = debugLines_->width * 0.5f;
    for (const DebugSegment& s : debugLines_->segments()) {
        const Vec3 dir = s.b - s.a;
        // Compares the squared length, so this is the same 1e-6 cut-off as in drawLines.
        if (glm::dot(dir, dir) < 1e-12f) continue;
        const Vec3 toEye = camera.orthographic() ? -forward : eye - (s.a + s.b) * 0.5f;
        Vec3 side = glm::cross(dir, toEye);
        if (glm::dot(side, side) < 1e-12f) continue;  // seen end on
        side = glm::normalize(side) * half;
        const Vec4 color = toVec(s.color);
        // The zero second coordinate is the dashed flag drawLines sets, so these ribbons are
        // solid.
        const LineVertex a0{s.a - side, color, {0, 0}}, a1{s.a + side, color, {0, 0}};
        const LineVertex b0{s.b - side, color, {0, 0}}, b1{s.b + side, color, {0, 0}};
        vertices.insert(vertices.end(), {a0, b0, b1, a0, b1, a1});
    }
    // Over everything: an outline inside a mesh is what one turns these on to see.
    glDisable(GL_DEPTH_TEST);
    drawLineVertices(vertices, viewProjection, nullptr);
    glEnable(GL_DEPTH_TEST);
}

// Expects whole triangles, three vertices each. Null lighting means the grade of a default
// Lighting. The depth test is left as the caller set it.
void GlRenderer::drawLineVertices(const std::vector<LineVertex>& vertices,
                                  const Mat4& viewProjection, const Lighting* lighting) {
    if (vertices.empty()) return;
    const GLuint prog = program(programs_, ShaderKind::Line);
    glUseProgram(prog);
    setGradeUniform(prog, lighting ? *lighting : Lighting{});
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(lineVao_);
    lineVbo_.fill(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(LineVertex));
    pointLineAttributes();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    countDraw(int(vertices.size() / 3));
    glDisable(GL_BLEND);
}

// All systems share one draw, unsorted: particles blend in the order they are gathered.
void GlRenderer::drawParticles(Engine& engine, const Camera& camera, const Mat4& viewProjection,
                               const Lighting& lighting) {
    std::vector<ParticleInstance> instances;
    for (ParticleSystem* ps : engine.scene().findComponents<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || !camera.seesLayer(ps->sceneObject().layer())) continue;
        const bool fade = ps->settings().fadeOut;
        for (const Particle& p : ps->particles())
            instances.push_back({Vec4(p.position, p.size), toVec(p.currentColor(fade))});
    }
    if (instances.empty()) return;
    const GLuint prog = program(programs_, ShaderKind::Particle);
    glUseProgram(prog);
    setGradeUniform(prog, lighting);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    const Vec3 right = camera.transform().right(), up = camera.transform().up();
    glUniform3f(glGetUniformLocation(prog, "uCameraRight"), right.x, right.y, right.z);
    glUniform3f(glGetUniformLocation(prog, "uCameraUp"), up.x, up.y, up.z);
    glBindVertexArray(particleVao_);
    instanceVbo_.fill(GL_ARRAY_BUFFER, instances.data(),
                      instances.size() * sizeof(ParticleInstance));
    // The attribute pointers record whichever buffer is bound now, so the fill must come first.
    // instanceVbo_ also serves the mesh and contact shadow passes, with other layouts.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), byteOffset(0));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          byteOffset(sizeof(Vec4)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still hidden by the scene but write no depth, or a near one drawn first would
    // cut out those behind it.
    glDepthMask(GL_FALSE);
    const auto count = GLsizei(instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count);
    // Each quad is two triangles: 100 particles count as 200.
    countDraw(2 * count);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace gl::internal
