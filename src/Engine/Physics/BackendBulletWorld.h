#pragma once

// Internal to the physics backend: the Bullet objects behind the physics components.
// BackendBulletWorld.cpp builds and tears down the structure (colliders, bodies, joints),
// BackendBulletStep.cpp steps it, BackendBulletContacts.cpp reports contacts,
// BackendBulletQueries.cpp answers queries and BackendBulletPhysicsWorld.cpp is what the
// components and Physics call.

#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/Physics.h"

#include <array>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{

class Collider;
class Component;
class GameObject;
class Joint;
class Rigidbody;
class Transform;

namespace PhysicsDetail
{

inline btVector3 ToBullet(Vector3 v)
{
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
/// Position and rotation of a transform, without its scale.
btTransform PoseOf(const Transform& transform);

struct BodyState;
struct ColliderState;

/// What a Bullet collision object stands for; its user pointer.
struct ObjectEntry
{
    /// Stable for the object's life; orders contact pairs.
    uint32_t id = 0;
    /// Set for rigid bodies.
    BodyState* body = nullptr;
    /// The collider when the object has exactly one, used directly (static colliders, simple bodies),
    /// with its component and object at hand for the queries.
    ColliderState* collider = nullptr;
    Collider* component = nullptr;
    GameObject* gameObject = nullptr;
    /// Layer the simulation's filter was set up with.
    int layer = 0;

    void SetCollider(ColliderState* c);
};

struct ColliderState
{
    /// First, so a query reaching it from the simulation object finds the rest nearby.
    ObjectEntry staticEntry;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    /// Lossy scale the shape was built for.
    Vector3 builtScale{};
    /// The body it moves with (and shapes), or null.
    BodyState* body = nullptr;
    /// Index in the body's compound shape; -1 when the body uses the shape directly.
    int childIndex = -1;
    /// Without a body: the static object.
    std::unique_ptr<btCollisionObject> staticObject;
    bool dirty = false;
    int trackedIndex = -1;
};

struct JointState
{
    Joint* joint = nullptr;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    /// The joint point in each body's centre-of-mass frame (b's in the world without a body).
    btVector3 anchorA{0.0f, 0.0f, 0.0f};
    btVector3 anchorB{0.0f, 0.0f, 0.0f};
    bool dirty = false;
    bool warned = false;
};

struct BodyState
{
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Declared before the body, so the body goes first.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    /// In compound child order.
    std::vector<ColliderState*> colliders;
    /// Formed joints with this body at either end.
    std::vector<JointState*> joints;
    ObjectEntry entry;
    /// The centre-of-mass frame in the transform's frame (no scale).
    btTransform comLocal = btTransform::getIdentity();
    btTransform comLocalInverse = btTransform::getIdentity();
    /// Inertia per kilogram of the last shape (a small ball's until there is one).
    btVector3 unitInertia{0.025f, 0.025f, 0.025f};
    Vector3 builtScale{};
    bool builtKinematic = false;
    bool inWorld = false;
    bool dirty = false;
    bool activeBeforeStep = false;
    int trackedIndex = -1;
    int depth = 0;
    btVector3 preStepVelocity{0.0f, 0.0f, 0.0f};
};

/// A transform whose moves are pushed into the simulation.
struct Tracked
{
    Transform* transform = nullptr;
    /// A static collider, or a body's collider on another object than the body.
    ColliderState* collider = nullptr;
    BodyState* body = nullptr;
};

struct ContactPair
{
    uint64_t key = 0;
    ObjectEntry* a = nullptr;
    ObjectEntry* b = nullptr;
    const btPersistentManifold* manifold = nullptr;
    /// The manifold lists b's object first.
    bool swapped = false;
    int order = 0;
};

struct ContactEventPoint
{
    Vector3 point{};
    /// From b toward a.
    Vector3 normal{};
    float separation = 0.0f;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
};

struct ContactEvent
{
    bool enter = true;
    /// Whose object hears about it: the rigid body, or the collider of a static object.
    Ref<Component> receiverA;
    Ref<Component> receiverB;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    Vector3 velocityA{};
    Vector3 velocityB{};
    Vector3 impulseOnA{};
    int count = 0;
    std::array<ContactEventPoint, 4> points{};
};

/// Keeps the array of predictive (continuous collision) manifolds between steps instead of
/// freeing it every step; results are the same.
class DynamicsWorld final : public btDiscreteDynamicsWorld
{
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

/// Bullet's solver grows its working arrays to each new peak of contacts and joints, so a fight
/// that gets busier allocates mid-frame; this one reserves room for a busy floor up front.
class ReservingSolver final : public btSequentialImpulseConstraintSolver
{
  public:
    ReservingSolver();
};

/// Only pairs that can push something: no triggers, at least one dynamic body.
class PairFilter final : public btOverlapFilterCallback
{
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

class BulletWorld
{
  public:
    static BulletWorld& Get();

    BulletWorld();
    ~BulletWorld();

    // Structure (BackendBulletWorld.cpp).
    void MarkCollider(ColliderState& c);
    void MarkBody(BodyState& b);
    void MarkJoint(JointState& j);
    /// Builds what changed since the last call.
    void Flush();
    /// Moved transforms into the simulation, then pending changes built.
    void Sync()
    {
        ScanPoses();
        Flush();
    }
    void Reset();
    /// The body's Bullet object once pending changes are built, or null when it is not in the world.
    btRigidBody* BuiltBody(const Rigidbody& rigidbody);

    // Steps (BackendBulletStep.cpp).
    void Step(float dt);
    void ScanPoses();
    void PushPose(const Tracked& tracked);
    /// Drag and speed limits before a step.
    void PreStep(float dt);
    /// Moves the ends of joints pulled apart in the step back together.
    void CloseJoints();
    void WriteBack();

    // Queries (BackendBulletQueries.cpp).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool triggers);
    int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask, bool triggers);
    int OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask, bool triggers);
    bool ResolveTriggers(QueryTriggerInteraction triggers) const
    {
        return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                              : triggers == QueryTriggerInteraction::Collide;
    }

    // Contacts (BackendBulletContacts.cpp).
    void CollectContacts();
    void DispatchContacts();
    void ForgetPairs(const ObjectEntry& entry);

    int Group(int layer) const { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
    int Mask(int layer) const { return layerMasks[static_cast<size_t>(layer)]; }
    void RefreshFilters();

    // Building blocks (BackendBulletWorld.cpp).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    void Track(Tracked tracked);
    void Untrack(int& trackedIndex);
    void Detach(ColliderState& c);
    void RebuildCollider(ColliderState& c);
    void RebuildBody(BodyState& b);
    void RebuildJoint(JointState& j);
    void DestroyConstraint(JointState& j);
    void BuildShape(ColliderState& c);
    btTransform StaticPose(const ColliderState& c) const;
    btTransform ChildPose(const BodyState& b, const ColliderState& c) const;
    void CheckLayers();
    void RebuildDynamicOrder();
    BodyState* FindBody(const ColliderState& c) const;
    void DestroySimulation();
    void CreateSimulation();

    // Destroyed in reverse order: the states (below) before the world, the world before what it is
    // built on, the filter and the empty shape they share last.
    PairFilter pairFilter;
    btEmptyShape emptyShape;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<ReservingSolver> solver;
    std::unique_ptr<DynamicsWorld> world;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::array<int, 32> layerMasks{};
    uint32_t nextId = 1;

    /// The states, owned; their addresses stay put (the components and the simulation point at
    /// them). Joints go first, then bodies, then the colliders whose shapes the bodies use.
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<JointState>> joints;
    std::vector<ColliderState*> dirtyColliders;
    std::vector<BodyState*> dirtyBodies;
    std::vector<JointState*> dirtyJoints;
    bool orderDirty = false;
    bool anyBodyBuilt = false;
    std::vector<Tracked> tracked;
    /// The tracked transforms alone, densely, for the scan before every query.
    std::vector<Transform*> trackedTransforms;
    std::vector<int> changed;
    /// Dynamic bodies, parents before children (the order poses are written back in).
    std::vector<BodyState*> dynamicOrder;
    std::vector<BodyState*> written;
    std::vector<Collider*> scratchColliders;

    std::vector<ContactPair> previousPairs;
    std::vector<ContactPair> currentPairs;
    std::vector<ContactEvent> events;
    bool dispatching = false;
};

} // namespace PhysicsDetail
} // namespace Engine
