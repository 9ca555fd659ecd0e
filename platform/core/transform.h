#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are derived
// on demand by walking the parent chain, so moving a parent moves its children with no
// bookkeeping; level hierarchies are a few levels deep. The one exception: a write walks down to
// the watched objects below (SceneObject::setWatcher), and only into subtrees that hold one.
#include "platform/core/math.h"

#include <cstdint>

namespace gl {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& sceneObject() const { return *owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        noteWrite();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        noteWrite();
    }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = quatFromEuler(degrees);
        noteWrite();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        noteWrite();
    }
    // The rotation exactly as given, for one already of unit length (as quatFromEuler makes).
    void setLocalRotationAsIs(const Quat& q) {
        localRotation_ = q;
        noteWrite();
    }

    // Counts every write of this transform's own values and every change of its parent (not
    // moves of the parent itself): a reader that saw the same count on a transform without a
    // parent knows its world pose is as it was, without reading it. A watcher of the object
    // (SceneObject::setWatcher) is told of moves of its ancestors as well.
    uint64_t changeCount() const { return changes_; }
    void noteParentChanged() { noteWrite(); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    // The world scale, ignoring any skew that rotated non-uniform parents would add.
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    // Rotates by `degrees` about a world axis through the object's own position.
    void rotateAround(const Vec3& worldAxis, float degrees);
    // Turns the forward axis toward a world point, keeping `worldUp` up where possible.
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

private:
    friend class SceneObject;
    void noteWrite() {
        ++changes_;
        if (watchedInSubtree_ != 0) tellWatchers();
    }
    void tellWatchers();

    SceneObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint64_t changes_ = 0;
    // Watched objects among this one and its descendants: a write tells only those subtrees.
    uint32_t watchedInSubtree_ = 0;
};

}  // namespace gl
