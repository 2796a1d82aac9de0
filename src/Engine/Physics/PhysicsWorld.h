#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Physics/Rigidbody.h"

#include <span>

namespace Engine
{

class Collider;
class HingeJoint;
class Joint;

/// Engine side of the simulation: the one process-wide world behind the physics components and
/// Physics queries (Bullet, in the Backend files). Created on first use. Components report their
/// life cycle and changes here; structural work (shapes, bodies, joints) is done lazily before the
/// next step or query, so a prefab's components can arrive in any order.
class PhysicsWorld
{
  public:
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    /// Shape, centre or trigger flag changed.
    static void Changed(Collider& collider);

    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    /// Mass, kinematic, gravity or collision mode changed.
    static void Changed(Rigidbody& body);

    static void Add(Joint& joint);
    static void Remove(Joint& joint);
    /// Limits changed (the rest pose stays).
    static void LimitsChanged(Joint& joint);
    /// Bodies, anchor or axes changed: the joint forms anew.
    static void Reformed(Joint& joint);
    static bool IsFormed(const Joint& joint);
    static float HingeAngle(const HingeJoint& joint);

    static Rigidbody* AttachedBody(const Collider& collider);
    static Vector3 Velocity(const Rigidbody& body);
    static void SetVelocity(Rigidbody& body, Vector3 velocity);
    static Vector3 AngularVelocity(const Rigidbody& body);
    static void SetAngularVelocity(Rigidbody& body, Vector3 velocity);
    static Vector3 WorldCenterOfMass(const Rigidbody& body);
    static void ApplyForce(Rigidbody& body, Vector3 force, ForceMode mode);
    static void ApplyForceAtPosition(Rigidbody& body, Vector3 force, Vector3 position, ForceMode mode);
    static void ApplyTorque(Rigidbody& body, Vector3 torque, ForceMode mode);
    static bool IsSleeping(const Rigidbody& body);
    static void SetSleeping(Rigidbody& body, bool sleeping);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SetLayerCollision(int layer1, int layer2, bool collide);
    static bool LayersCollide(int layer1, int layer2);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers);
    static int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers);
    static int OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                             QueryTriggerInteraction triggers);

    static void Sync();
    static void Step(float dt);
    /// Back to the start-up settings with a fresh simulation (each Application starts with one),
    /// so equal runs give equal results. Components still registered are rebuilt in it.
    static void Reset();

    /// Diagnostics and tests: objects in the simulation (static colliders plus bodies) and joints formed.
    static int ObjectCount();
    static int FormedJointCount();
};

} // namespace Engine
