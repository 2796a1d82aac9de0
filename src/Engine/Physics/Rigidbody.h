#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

namespace PhysicsDetail
{
struct BodyState;
class BulletWorld;
} // namespace PhysicsDetail

/// How AddForce and its relatives interpret their vector.
enum class ForceMode
{
    /// Newtons, applied over the next fixed step (mass matters).
    Force = 0,
    /// An instant change of momentum (mass matters).
    Impulse = 1,
    /// An instant change of velocity (mass ignored).
    VelocityChange = 2,
    /// Units per second squared over the next fixed step (mass ignored).
    Acceleration = 5,
};

enum class CollisionDetectionMode
{
    Discrete = 0,
    /// Sweeps fast bodies so they do not pass through thin colliders.
    Continuous = 1,
};

/// Puts its object under the simulation. Dynamic bodies are moved by the world and write their
/// pose back to the transform after each fixed step; kinematic bodies follow their transform and
/// push dynamic ones out of the way but ignore forces. The shape is made of the enabled colliders
/// on this object and below it (down to the next Rigidbody); in contacts the body counts as on its
/// own object's layer, while queries filter each collider by its own.
class Rigidbody final : public Component
{
    SPIRE_COMPONENT_BODY(Rigidbody)

  public:
    ~Rigidbody() override;

    /// Kilograms; at least 1e-4.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear damping per second: each step scales the velocity by 1 / (1 + drag * dt).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Switching to dynamic starts the body at rest from its transform's pose.
    void SetIsKinematic(bool isKinematic);
    CollisionDetectionMode CollisionDetection() const { return _collisionDetectionMode; }
    void SetCollisionDetection(CollisionDetectionMode mode);
    /// Radians per second the angular speed is clamped to (7 by default).
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    /// Units per second. Zero while the body is not in the world.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    /// The transform's world pose.
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Moves the body (and its transform) at once.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    /// World centre of mass: the collider's centre for a single collider, else the transform's origin.
    Vector3 WorldCenterOfMass() const;

    /// Kinematic bodies and bodies not in the world ignore forces.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: it also spins the body about its centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A blast at `explosionPosition`: pushes along the line from the blast to the centre of mass,
    /// with magnitude explosionForce * (1 - distance / explosionRadius) (full force when the radius
    /// is 0; nothing beyond the radius). upwardsModifier lowers the apparent blast point by that
    /// many units, so the push tilts upward; the distance is measured from the true blast point.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    bool WantsUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::BulletWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    float _maxAngularVelocity = 7.0f;
    PhysicsDetail::BodyState* _state = nullptr;
};

} // namespace Engine
