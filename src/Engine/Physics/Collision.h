#pragma once

#include "Engine/Math/Vector3.h"

#include <array>

namespace Engine
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, seen from the object that receives the callback.
struct ContactPoint
{
    /// World position, midway between the two surfaces.
    Vector3 point{};
    /// Unit normal pointing from the other collider toward this one.
    Vector3 normal{};
    /// Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter and OnCollisionExit receive: the other side of the contact. The pointers
/// are valid during the callback only; keep a Ref to hold on to them.
struct Collision
{
    static constexpr int MaxContacts = 4;

    /// The other object's collider (the one of the first contact point).
    Collider* collider = nullptr;
    /// The rigid body the other collider moves with, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other object relative to this one just before the step, units per second.
    Vector3 relativeVelocity{};
    /// Total impulse the solver applied to this object at the contact points during the step.
    Vector3 impulse{};
    /// Points of an entering contact; zero for an exit.
    int contactCount = 0;
    std::array<ContactPoint, MaxContacts> contacts{};

    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace Engine
