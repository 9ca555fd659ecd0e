#pragma once
// Makes its object a moving body: its solid colliders form one shape, simulated by the physics
// world. Dynamic bodies write their pose to the transform after each step; kinematic bodies (and
// bodies driven by a navigation agent) follow their transform and push dynamic bodies aside.
#include "platform/core/component.h"
#include "platform/core/math.h"

class btRigidBody;

namespace gl {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over the next physics step (call it each step to hold it)
    Impulse,         // newton-seconds, a velocity change of impulse / mass at once
    Acceleration,    // m/s², applied over the next step regardless of mass
    VelocityChange,  // m/s at once regardless of mass
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kg, > 0
    void setMass(float kg);

    // Linear velocity, m/s. Setting it on a kinematic body changes nothing it would use; on a
    // body driven by an agent it is kept for the moment the agent lets go.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    // Angular velocity, radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);

    // While driven, the body follows its transform like a kinematic body (a navigation agent
    // moves the transform). Released, it is dynamic again (unless kinematic) and starts from rest
    // unless a velocity was set meanwhile.
    bool drivenByAgent() const { return drivenByAgent_; }
    void setDrivenByAgent(bool driven);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // Locks stop rotation about a world axis; freezeRotation locks all three.
    void setRotationLocks(bool x, bool y, bool z);
    void setFreezeRotation(bool freeze) { setRotationLocks(freeze, freeze, freeze); }
    bool rotationLockedX() const { return lockX_; }
    bool rotationLockedY() const { return lockY_; }
    bool rotationLockedZ() const { return lockZ_; }

    // Per-second slowing of linear and angular motion, >= 0 (0 = none; about 63 % of the speed
    // is lost per second at 1).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // Dynamic and simulated right now (not kinematic, not driven).
    bool isSimulated() const { return !isKinematic_ && !drivenByAgent_; }
    bool isSleeping() const;
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applyMaterial();  // drag, locks, gravity onto the live body
    void modeChanged();

    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;  // owned by the world while the object takes part
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool drivenByAgent_ = false;
    bool lockX_ = false, lockY_ = false, lockZ_ = false;
    // Kept while there is no live body (or while driven) and handed over when there is one.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};         // N, for the next step
    Vec3 pendingAcceleration_{0.0f};  // m/s², for the next step
};

}  // namespace gl
