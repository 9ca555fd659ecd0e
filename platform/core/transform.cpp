/*
 * Reads recurse to the root and combine each level's local values on the way back. World writes do
 * the reverse: setPosition and setRotation take the parent's pose out, store a local value and
 * call noteWrite, which counts the change and tells any watchers. rotateAround and lookAt go
 * through setRotation.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gl {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::tellWatchers() {
    owner_->tellWatchersMoved();
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    Vec3 world = localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* p = parent();
    return p ? p->transformPoint(world) : world;
}

// Undoes transformPoint in reverse order: ancestors first, then this offset, rotation and scale.
// An axis with scale 0 gives 0 instead of an infinity, which setPosition on a child would
// otherwise store.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Transform* p = parent();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    noteWrite();
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left. Normalising keeps
    // rounding from building up over repeated turns.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    noteWrite();
}

void Transform::rotateAround(const Vec3& worldAxis, float degrees) {
    // The turn multiplies from the left, so its axis is a world axis; on the right it would be a
    // local one.
    setRotation(angleAxis(degrees, worldAxis) * rotation());
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction: the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1), f);  // looking straight up/down
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    setRotation(glm::quat_cast(basis));
}

}  // namespace gl
