/*
 * Builds a camera's view and projection matrices and converts points between world, viewport and
 * screen. World conversions go through viewport space, and the screen ones only scale by the
 * screen size. The point conversions do not use the matrices but repeat their maths from the same
 * fields, so a change to one projection must be made in both. The setters refuse values that would
 * break the divisions in this maths and keep the previous ones.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace gl {

namespace {
constexpr Vec2 kDefaultScreen{540.0f, 960.0f};
}

// A tagged camera ends the search at once; an untagged one is only remembered, in case the loop
// finds no tagged one. Inactive cameras are skipped even when tagged.
Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.scene().findComponents<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->sceneObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::setOrthographicSize(float size) {
    if (!isFinite(size) || size <= 0.0f) {
        logLine(concat("Camera: refused orthographic size ", size));
        return;
    }
    orthographicSize_ = size;
}

// The limits keep the tangent of the half angle finite and above zero; at 180 degrees the half
// angle would be 90, where it has no value.
void Camera::setFieldOfView(float degrees) {
    if (!isFinite(degrees) || degrees < 1.0f || degrees > 179.0f) {
        logLine(concat("Camera: refused field of view ", degrees));
        return;
    }
    fieldOfView_ = degrees;
}

// The planes are checked and set as a pair, since the projection divides by their difference.
void Camera::setClipPlanes(float nearPlane, float farPlane) {
    if (!isFinite(nearPlane) || !isFinite(farPlane) || nearPlane <= 0.0f || farPlane <= nearPlane) {
        logLine(concat("Camera: refused clip planes ", nearPlane, "..", farPlane));
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

Vec2 Camera::screenSize() const {
    if (const auto* rs = engine().system<RenderSystem>()) return rs->screenSize();
    return kDefaultScreen;
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    // The default screen gives 540 / 960 = 0.5625; a screen without height counts as square.
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    // The world is +z forward; GL's eye space looks down -z, hence the mirrored z.
    const Mat4 eye =
        glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // A point 5 units ahead has z = 5 after the inverse and -5 after the mirror, as glm's
    // projections expect by default.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(eye);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float h = orthographicSize_, w = h * aspect();
        return glm::ortho(-w, w, -h, h, near_, far_);
    }
    return glm::perspective(fieldOfView_ * kDegToRad, aspect(), near_, far_);
}

// With a 60 degree view, half the view height at z = 10 is about 5.77, so a point 2.89 above the
// axis gives ny = 0.5 and a viewport y of 0.75. In perspective a point behind the camera comes out
// mirrored, so callers must look at the sign of z.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 rel = world - transform().position();
    const Quat inv = glm::inverse(transform().rotation());
    const Vec3 local = inv * rel;  // camera space, +z forward
    float nx, ny;
    if (orthographic_) {
        nx = local.x / (orthographicSize_ * aspect());
        ny = local.y / orthographicSize_;
    } else {
        const float t = std::tan(fieldOfView_ * kDegToRad * 0.5f);
        // Keeps the division finite in the camera's own plane; the z returned is still the real
        // one.
        const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
        nx = local.x / (z * t * aspect());
        ny = local.y / (z * t);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

// Undoes worldToViewportPoint for the same z. In perspective, a z of 0 gives the camera's position
// whatever x and y are.
Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vec3 local;
    if (orthographic_) {
        local = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, viewport.z};
    } else {
        const float t = std::tan(fieldOfView_ * kDegToRad * 0.5f);
        local = {nx * viewport.z * t * aspect(), ny * viewport.z * t, viewport.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
    const Vec2 s = screenSize();
    return {screen.x / s.x, screen.y / s.y, screen.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& viewport) const {
    const Vec2 s = screenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    Ray ray;
    ray.origin = viewportToWorldPoint(Vec3(viewport, near_));
    if (orthographic_) {
        ray.direction = transform().forward();
    } else {
        // Needs a near distance above 0, which setClipPlanes ensures; otherwise the two points
        // would coincide and leave no direction.
        ray.direction = glm::normalize(ray.origin - transform().position());
    }
    return ray;
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    // The z given here is dropped, as the ray starts at the near plane.
    const Vec3 v = screenToViewportPoint(Vec3(screen, 0.0f));
    return viewportPointToRay(Vec2(v.x, v.y));
}

}  // namespace gl
