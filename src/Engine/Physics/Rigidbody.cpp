/*
 * Component side of a simulated body. Tuning values live in fields here, while velocity, sleep
 * state and forces are handed to PhysicsWorld and need a non-null _state. Without it, getters
 * return a neutral value and setters of simulated quantities do nothing. Mass, gravity, kinematic
 * and collision mode changes are announced through PhysicsWorld::Changed; drag and the angular
 * speed limit are only stored. Pose reads and moves go through the transform.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>

namespace Engine
{

SPIRE_COMPONENT(Rigidbody, _mass, _drag, _angularDrag, _useGravity, _isKinematic, _collisionDetectionMode,
                _maxAngularVelocity)

Rigidbody::~Rigidbody()
{
    // A body still registered at destruction must be taken out, or the world would keep a pointer
    // to a dead component.
    if (_state)
        PhysicsWorld::Remove(*this);
}

void Rigidbody::SetMass(float mass)
{
    _mass = mass;
    if (_state)
        PhysicsWorld::Changed(*this);
}

void Rigidbody::SetDrag(float drag)
{
    // Negative drag becomes 0, since it would otherwise speed the body up.
    _drag = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    _angularDrag = std::max(0.0f, angularDrag);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (_useGravity == useGravity)
        return;
    _useGravity = useGravity;
    if (_state)
        PhysicsWorld::Changed(*this);
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    if (_isKinematic == isKinematic)
        return;
    _isKinematic = isKinematic;
    if (_state)
        PhysicsWorld::Changed(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode)
{
    if (_collisionDetectionMode == mode)
        return;
    _collisionDetectionMode = mode;
    if (_state)
        PhysicsWorld::Changed(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond)
{
    _maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

Vector3 Rigidbody::Velocity() const
{
    return _state ? PhysicsWorld::Velocity(*this) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 velocity)
{
    // A velocity set while the body has no state is dropped, not remembered for later.
    if (_state)
        PhysicsWorld::SetVelocity(*this, velocity);
}

Vector3 Rigidbody::AngularVelocity() const
{
    return _state ? PhysicsWorld::AngularVelocity(*this) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond)
{
    if (_state)
        PhysicsWorld::SetAngularVelocity(*this, radiansPerSecond);
}

Vector3 Rigidbody::Position() const
{
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const
{
    return GetTransform().Rotation();
}

void Rigidbody::MovePosition(Vector3 position)
{
    // Only the transform is written; the world picks up the new pose when it next syncs moved
    // transforms.
    GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    GetTransform().SetRotation(rotation);
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    return _state ? PhysicsWorld::WorldCenterOfMass(*this) : GetTransform().Position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (_state && !_isKinematic)
        PhysicsWorld::ApplyForce(*this, force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
{
    if (_state && !_isKinematic)
        PhysicsWorld::ApplyForceAtPosition(*this, force, position, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (_state && !_isKinematic)
        PhysicsWorld::ApplyTorque(*this, torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode)
{
    // Checked up front because the final ApplyForce call bypasses the guard in AddForce.
    if (!_state || _isKinematic)
        return;
    const Vector3 center = WorldCenterOfMass();
    const float distance = Vector3::Distance(center, explosionPosition);
    // A radius of zero or less means unlimited reach, so the cutoff applies to positive radii
    // only.
    if (explosionRadius > 0.0f && distance > explosionRadius)
        return;
    // Past the cutoff, distance is at most the radius, so this stays between 0 and 1: force 100,
    // radius 10 and distance 2.5 give 0.75, a push of 75.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered point. With the blast at the origin, the centre at
    // (3,0,0) and a modifier of 4, the direction is (0.6,0.8,0), while falloff still uses distance
    // 3.
    const Vector3 apparent = explosionPosition - Vector3::Up() * upwardsModifier;
    Vector3 direction = (center - apparent).Normalized();
    // A centre exactly on the apparent blast point gives no direction, so push straight up rather
    // than lose the force.
    if (direction.SqrMagnitude() == 0.0f)
        direction = Vector3::Up();
    PhysicsWorld::ApplyForce(*this, direction * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const
{
    return _state && PhysicsWorld::IsSleeping(*this);
}

void Rigidbody::WakeUp()
{
    if (_state)
        PhysicsWorld::SetSleeping(*this, false);
}

void Rigidbody::Sleep()
{
    if (_state)
        PhysicsWorld::SetSleeping(*this, true);
}

void Rigidbody::OnEnable()
{
    PhysicsWorld::Add(*this);
}

void Rigidbody::OnDisable()
{
    PhysicsWorld::Remove(*this);
}

} // namespace Engine
