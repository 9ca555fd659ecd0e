/*
 * Picks one virtual camera and writes its pose, shake and lens to the main camera. driveMainCamera
 * makes the choice; drive then works out the rest position, the turn towards the look target, the
 * shake and the lens, in that order. The rest pose is kept on this component's own transform and
 * the shake is added only to the real camera, so shaking never feeds back into the damping.
 */
#include "platform/render/virtual_camera.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/smooth_noise.h"

#include <cmath>

namespace gl {

void VirtualCamera::setFollowOffset(const Vec3& offset) {
    if (!isFinite(offset)) {
        logLine("VirtualCamera: refused a non-finite follow offset");
        return;
    }
    followOffset_ = offset;
}

void VirtualCamera::setDamping(float seconds) {
    if (!isFinite(seconds) || seconds < 0.0f) {
        logLine(concat("VirtualCamera: refused damping ", seconds));
        return;
    }
    damping_ = seconds;
}

void VirtualCamera::drive(Camera& camera, float deltaTime) {
    Transform& self = transform();
    if (SceneObject* target = follow_.get()) {
        const Vec3 goal = target->transform().position() + followOffset_;
        if (!placed_ || damping_ <= 0.0f) {
            restPosition_ = goal;
        } else if (deltaTime > 0.0f) {
            // Exponential decay makes the glide independent of frame rate: with damping 0.5 and a
            // still target, one step of 0.5 s or two of 0.25 s both leave about 37% of the gap.
            const float k = 1.0f - std::exp(-deltaTime / damping_);
            restPosition_ += (goal - restPosition_) * k;
        }
    } else {
        // With no follow target, the object's own position counts, so it can be moved by other
        // means.
        restPosition_ = self.position();
    }
    if (!isFinite(restPosition_)) {
        logLine("VirtualCamera: target position is not finite; holding the last pose");
        // A NaN left in restPosition_ would spoil each later damped step, since those build on the
        // previous value.
        restPosition_ = camera.transform().position();
    }
    placed_ = true;
    self.setPosition(restPosition_);
    if (SceneObject* target = lookAt_.get()) {
        const Vec3 to = target->transform().position() - restPosition_;
        // A target at almost the same point gives no direction, so the current rotation is kept.
        if (glm::dot(to, to) > 1e-10f && isFinite(to)) self.lookAt(target->transform().position());
    }

    const float amp = isFinite(noise_.amplitudeGain) ? noise_.amplitudeGain : 0.0f;
    const float freq = isFinite(noise_.frequencyGain) ? noise_.frequencyGain : 0.0f;
    // The phase advances by frequency, so a change of frequency never makes the shake jump.
    if (deltaTime > 0.0f) noiseTime_ += deltaTime * freq * noise_.frequency;
    Vec3 shakeOffset(0.0f), shakeAngles(0.0f);
    if (amp != 0.0f) {
        for (int axis = 0; axis < 3; ++axis) {
            shakeOffset[axis] = smoothNoise(noiseTime_, uint32_t(axis)) * noise_.positionAmplitude;
            // Seeds 0 to 2 move and 3 to 5 turn, so the axes differ. The noise is 0 at whole
            // phases; the 17.3 shift keeps both shakes from resting at once.
            shakeAngles[axis] =
                smoothNoise(noiseTime_ + 17.3f, uint32_t(axis + 3)) * noise_.rotationAmplitude;
        }
        shakeOffset *= amp;
        shakeAngles *= amp;
    }
    const Quat rest = self.rotation();
    // Rotating the offset by the rest pose shakes along the camera's own axes, not the world's.
    camera.transform().setPosition(restPosition_ + rest * shakeOffset);
    camera.transform().setRotation(rest * quatFromEuler(shakeAngles));
    // The lens is written on every drive, so values set directly on the main camera do not last
    // while a virtual camera is active.
    camera.setOrthographicSize(lens_.orthographicSize);
    camera.setFieldOfView(lens_.fieldOfView);
}

void VirtualCamera::driveMainCamera(Engine& engine, float deltaTime) {
    Camera* camera = Camera::main(engine);
    if (!camera) return;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : engine.scene().findComponents<VirtualCamera>()) {
        if (!v->isActiveAndEnabled()) continue;
        if (&v->sceneObject() == &camera->sceneObject()) continue;  // would chase itself
        if (!best || v->priority() > best->priority()) best = v;
    }
    if (best) best->drive(*camera, deltaTime);
}

void VirtualCamera::setOrthographicSize(float size) {
    // Infinity passes the first test, hence the second.
    if (!(size > 0.0f) || !isFinite(size)) {
        logLine(concat(sceneObject().name(), ": VirtualCamera: orthographic size ", size,
                       " refused: it must be a finite number > 0"));
        return;
    }
    lens_.orthographicSize = size;
}

void VirtualCamera::setFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        logLine(concat(sceneObject().name(), ": VirtualCamera: field of view ", degrees,
                       " refused: it must be between 0 and 180 degrees"));
        return;
    }
    lens_.fieldOfView = degrees;
}

}  // namespace gl
