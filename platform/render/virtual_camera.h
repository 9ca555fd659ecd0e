#pragma once
// A virtual camera: a description of where the real camera should be. It follows one target
// (at a world offset, with damping), turns to look at another, sets the lens, and shakes with
// smooth noise. The render system applies the highest-priority active virtual camera to the
// main camera after every component's late update, so targets moved in late updates are seen.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace gl {

class Camera;
class Engine;
class SceneObject;
class Time;

struct LensSettings {
    float orthographicSize = 5.0f;  // half the view height, world units (> 0)
    float fieldOfView = 60.0f;      // vertical, degrees (perspective cameras)
};

// The shake: the gains scale a fixed profile; both 0 keeps the camera still.
struct NoiseSettings {
    float amplitudeGain = 0.0f;      // 1 = the profile's amplitudes below
    float frequencyGain = 1.0f;      // 1 = the profile's frequency below
    float positionAmplitude = 0.1f;  // world units at gain 1, on each axis
    float rotationAmplitude = 1.0f;  // degrees at gain 1, about each axis
    float frequency = 1.0f;          // noise cycles per second at gain 1
};

class VirtualCamera : public Component {
public:
    // The highest priority active virtual camera drives the main camera; ties go to the first.
    int priority() const { return priority_; }
    void setPriority(int p) { priority_ = p; }

    Ref<SceneObject> follow() const { return follow_; }
    void setFollow(Ref<SceneObject> target) { follow_ = target; }
    Ref<SceneObject> lookAt() const { return lookAt_; }
    void setLookAt(Ref<SceneObject> target) { lookAt_ = target; }

    // World-space offset from the follow target.
    Vec3 followOffset() const { return followOffset_; }
    void setFollowOffset(const Vec3& offset);
    // Seconds to close about two thirds of the gap to the follow point; 0 follows rigidly.
    float damping() const { return damping_; }
    void setDamping(float seconds);

    // The lens as content sets it; non-positive or non-finite values are refused (logged).
    float orthographicSize() const { return lens_.orthographicSize; }
    void setOrthographicSize(float size);
    float fieldOfView() const { return lens_.fieldOfView; }
    void setFieldOfView(float degrees);

    LensSettings& lens() { return lens_; }
    const LensSettings& lens() const { return lens_; }
    NoiseSettings& noise() { return noise_; }
    const NoiseSettings& noise() const { return noise_; }

    // Moves this virtual camera one frame of `deltaTime` game seconds towards its targets and
    // writes the result, with the shake on top, to `camera`.
    void drive(Camera& camera, float deltaTime);
    // The pose before the shake (where this virtual camera itself stands).
    Vec3 restPosition() const { return restPosition_; }

    // Picks the highest priority active virtual camera and drives the main camera with it.
    static void driveMainCamera(Engine& engine, float deltaTime);

protected:
    void onEnable() override { placed_ = false; }

private:
    int priority_ = 10;
    Ref<SceneObject> follow_;
    Ref<SceneObject> lookAt_;
    Vec3 followOffset_{0.0f};
    float damping_ = 0.0f;
    LensSettings lens_;
    NoiseSettings noise_;

    bool placed_ = false;  // the first drive snaps to the target instead of gliding
    Vec3 restPosition_{0.0f};
    float noiseTime_ = 0.0f;  // noise phase, advanced by frequency
};

}  // namespace gl
