/*
 * Keeps a Bullet simulation matched to the engine's colliders, rigidbodies and joints. Adding or
 * removing a component only edits a state record and puts it on a dirty list; Flush later rebuilds
 * the listed colliders, then bodies, then joints, since a body needs finished shapes and a joint
 * needs bodies already in the world. The records are owned here, while the components, the dirty
 * lists, the tracked transforms and Bullet's user pointers refer to them by raw pointer, so links
 * are cut before a record is destroyed. The step code relies on the results: the tracked list for
 * poses coming in, dynamicOrder for poses going out, and the joint anchors for closing gaps.
 */
#include "Engine/Physics/BackendBulletWorld.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CharacterJoint.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Joint.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace PhysicsDetail
{
namespace
{
// Surface response shared by every object: the solver multiplies the two frictions.
constexpr float kFriction = 0.8f;
// Speeds below which Bullet may let a body fall asleep, linear here and angular (radians per
// second) on the next line.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.25f;
// Floor for half extents and radii, so a collider scaled to zero still yields a shape with some
// volume.
constexpr float kMinExtent = 1e-4f;
// Share of a joint's error the solver aims to remove per step: a gap of 0.1 would shrink to 0.06,
// then 0.036.
constexpr float kJointErp = 0.4f;

// Removes the first match and keeps the order of the rest; a value that is not listed is ignored.
template <class T> void EraseValue(std::vector<T*>& list, T* value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

/// Destroys the state: nothing may use it afterwards.
template <class T> void EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* value)
{
    auto it = std::find_if(list.begin(), list.end(), [value](const std::unique_ptr<T>& p) { return p.get() == value; });
    if (it != list.end())
        list.erase(it);
}

// Number of ancestors, 0 for a root. RebuildDynamicOrder sorts by it so that parents come before
// their children.
int DepthOf(const Transform& t)
{
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Bullet's constructor takes its numbers row by row, so listing x.x, y.x, z.x first puts the three
// axes in the columns. The result turns joint-frame directions into directions of the object the
// joint sits on.
btMatrix3x3 FrameBasis(const Joint& joint)
{
    Vector3 x;
    Vector3 y;
    joint.FrameAxes(x, y);
    const Vector3 z = Vector3::Cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}
} // namespace

// Null clears all three fields, which is how a body whose shape is a compound, or which has no
// collider, is left. The id, layer and body of the entry are not touched.
void ObjectEntry::SetCollider(ColliderState* c)
{
    collider = c;
    component = c ? c->collider : nullptr;
    gameObject = c ? c->gameObject : nullptr;
}

// Scale is left out because a Bullet transform is rigid; BuildShape and ChildPose put it into the
// shapes and offsets instead.
btTransform PoseOf(const Transform& transform)
{
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    // A filter callback replaces Bullet's own group and mask test, so that test has to be made
    // here. Both sides must accept each other; one refusal drops the pair.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // One trigger is enough to drop the pair, so triggers never reach the solver through the
    // broadphase.
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return false;
    // Two objects that the solver cannot move have nothing to resolve, so at least one must be
    // dynamic.
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

BulletWorld& BulletWorld::Get()
{
    // Never destroyed: components torn down during process exit may still call in.
    static BulletWorld* world = new BulletWorld();
    return *world;
}

BulletWorld::BulletWorld()
{
    // All bits set: every layer collides with every layer until a mask is changed.
    layerMasks.fill(~0);
    colliders.reserve(1024);
    bodies.reserve(512);
    joints.reserve(512);
    tracked.reserve(1024);
    trackedTransforms.reserve(1024);
    changed.reserve(1024);
    dynamicOrder.reserve(512);
    written.reserve(512);
    previousPairs.reserve(512);
    currentPairs.reserve(512);
    events.reserve(256);
    CreateSimulation();
}

BulletWorld::~BulletWorld()
{
    // Out of the simulation first, then destroyed in the order they depend on each other:
    // constraints before the bodies they tie, bodies before the shapes they use, and the world
    // before what it was built on.
    for (const auto& j : joints)
    {
        DestroyConstraint(*j);
        // With the state pointer cleared, a later Remove call from the component returns at once
        // instead of touching a freed record.
        j->joint->_state = nullptr;
    }
    for (const auto& b : bodies)
    {
        if (b->inWorld)
            world->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->rigidbody->_state = nullptr;
    }
    for (const auto& c : colliders)
    {
        if (c->staticObject)
            world->removeCollisionObject(c->staticObject.get());
        c->collider->_state = nullptr;
    }
    // These lists hold raw pointers into the records, so they are emptied before the records are
    // freed below.
    dirtyJoints.clear();
    dirtyBodies.clear();
    dirtyColliders.clear();
    dynamicOrder.clear();
    previousPairs.clear();
    currentPairs.clear();
    events.clear();
    joints.clear();
    bodies.clear();
    colliders.clear();
    DestroySimulation();
}

ReservingSolver::ReservingSolver()
{
    // About twice what a floor of 20 falling ragdolls, barrels and props reaches.
    constexpr int kBodies = 1024;
    // The friction pools get two rows per contact, 8192 in all. These are starting capacities, not
    // limits: Bullet's arrays still grow when a step needs more.
    constexpr int kContacts = 4096;
    constexpr int kJointRows = 2048;
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(kContacts * 2);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(kContacts / 4);
    m_tmpSolverNonContactConstraintPool.reserve(kJointRows);
    m_orderTmpConstraintPool.reserve(kContacts);
    m_orderNonContactConstraintPool.reserve(kJointRows);
    m_orderFrictionConstraintPool.reserve(kContacts * 2);
    m_tmpConstraintSizesPool.reserve(kJointRows / 2);
}

void BulletWorld::CreateSimulation()
{
    // Built in order of dependence: the world keeps raw pointers to the other four, and the pair
    // cache keeps one to pairFilter, so all of them must outlive it.
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    solver = std::make_unique<ReservingSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    // Static colliders are moved only by us, and we update their boxes when we move them.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBullet(gravity));
    // Joints pulled apart by an impact close again within a few steps instead of a dozen.
    world->getSolverInfo().m_erp = kJointErp;
}

void BulletWorld::DestroySimulation()
{
    // The reverse of the order in CreateSimulation, so nothing is destroyed while something built
    // on it is still alive.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

void BulletWorld::Reset()
{
    // Take everything out of the old simulation; whatever is still registered is rebuilt in the
    // fresh one at the next sync.
    for (const auto& j : joints)
    {
        // Constraints go first, while both of their bodies are still in the world.
        DestroyConstraint(*j);
        MarkJoint(*j);
    }
    for (const auto& c : colliders)
    {
        // This also takes the collider's body out of the world, so the loop over bodies below
        // finds only those without colliders still inside.
        Detach(*c);
        MarkCollider(*c);
    }
    for (const auto& b : bodies)
    {
        if (b->inWorld)
            world->removeRigidBody(b->body.get());
        b->inWorld = false;
        MarkBody(*b);
    }
    previousPairs.clear();
    currentPairs.clear();
    events.clear();
    dynamicOrder.clear();
    orderDirty = true;
    DestroySimulation();

    gravity = {0.0f, -9.81f, 0.0f};
    queriesHitTriggers = true;
    layerMasks.fill(~0);
    // Ids restart only when no collider or body is left; otherwise a new entry could get the id of
    // one still registered.
    if (colliders.empty() && bodies.empty())
        nextId = 1;
    CreateSimulation();
}

// --- Registration -------------------------------------------------------------------------

void BulletWorld::MarkCollider(ColliderState& c)
{
    // The flag mirrors membership of the dirty list, so a record marked many times before a Flush
    // is listed once. The body and joint versions work the same way.
    if (!c.dirty)
    {
        c.dirty = true;
        dirtyColliders.push_back(&c);
    }
}

void BulletWorld::MarkBody(BodyState& b)
{
    if (!b.dirty)
    {
        b.dirty = true;
        dirtyBodies.push_back(&b);
    }
}

void BulletWorld::MarkJoint(JointState& j)
{
    if (!j.dirty)
    {
        j.dirty = true;
        dirtyJoints.push_back(&j);
    }
}

void BulletWorld::Track(Tracked t)
{
    // The two lists run in parallel: index i in one belongs to index i in the other. ScanPoses
    // polls the transforms alone and looks up the owner only for those that changed. The owner
    // remembers its slot so that Untrack needs no search.
    int index = static_cast<int>(tracked.size());
    if (t.collider)
        t.collider->trackedIndex = index;
    else
        t.body->trackedIndex = index;
    tracked.push_back(t);
    trackedTransforms.push_back(t.transform);
}

void BulletWorld::Untrack(int& trackedIndex)
{
    // Negative means not tracked, so calling this twice does no harm.
    if (trackedIndex < 0)
        return;
    const size_t index = static_cast<size_t>(trackedIndex);
    // The last entry fills the hole in both lists, so removal takes constant time but does not
    // keep order. With five entries, removing index 1 moves entry 4 there, and its owner's index
    // must be changed from 4 to 1. Removing the last entry moves nothing, hence the size check.
    tracked[index] = tracked.back();
    tracked.pop_back();
    trackedTransforms[index] = trackedTransforms.back();
    trackedTransforms.pop_back();
    if (index < tracked.size())
    {
        Tracked& moved = tracked[index];
        if (moved.collider)
            moved.collider->trackedIndex = static_cast<int>(index);
        else
            moved.body->trackedIndex = static_cast<int>(index);
    }
    trackedIndex = -1;
}

void BulletWorld::AddCollider(Collider& collider)
{
    // A second registration of the same component is ignored.
    if (collider._state)
        return;
    ColliderState* c = colliders.emplace_back(std::make_unique<ColliderState>()).get();
    c->collider = &collider;
    c->gameObject = &collider.GetGameObject();
    c->transform = &collider.GetTransform();
    // The entry lives in the record, so its id survives rebuilds of the Bullet object that points
    // to it.
    c->staticEntry.id = nextId++;
    c->staticEntry.SetCollider(c);
    collider._state = c;
    MarkCollider(*c);
}

void BulletWorld::RemoveCollider(Collider& collider)
{
    ColliderState* c = collider._state;
    if (!c)
        return;
    // Must come before the record is destroyed, since the record owns the shape that Bullet
    // objects point to. A body that used it stays out of the world until RebuildBody gives it
    // another shape.
    Detach(*c);
    ForgetPairs(c->staticEntry);
    if (c->dirty)
        EraseValue(dirtyColliders, c);
    collider._state = nullptr;
    EraseOwned(colliders, c);
}

void BulletWorld::AddBody(Rigidbody& rigidbody)
{
    if (rigidbody._state)
        return;
    BodyState* b = bodies.emplace_back(std::make_unique<BodyState>()).get();
    b->rigidbody = &rigidbody;
    b->gameObject = &rigidbody.GetGameObject();
    b->transform = &rigidbody.GetTransform();
    b->entry.id = nextId++;
    b->entry.body = b;
    // The shape is a placeholder and the null is the motion state: poses are set directly on the
    // body and read back in WriteBack. RebuildBody supplies the real shape, mass and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, &emptyShape);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->entry);
    b->body->setFriction(kFriction);
    b->body->setRestitution(0.0f);
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Bullet's damping stays at zero because PreStep applies the component's drag itself; setting
    // both would slow the body twice.
    b->body->setDamping(0.0f, 0.0f);
    b->builtKinematic = true; // so the first build starts at rest
    rigidbody._state = b;
    Track({b->transform, nullptr, b});
    MarkBody(*b);
    // Colliders below now move with this body (or with a nearer one).
    scratchColliders.clear();
    rigidbody.GetGameObject().GetComponentsInChildren<Collider>(scratchColliders, false);
    for (Collider* collider : scratchColliders)
        if (collider->_state)
            MarkCollider(*collider->_state);
    // Joints waiting for this body.
    for (const auto& j : joints)
        if (!j->constraint)
            MarkJoint(*j);
}

void BulletWorld::RemoveBody(Rigidbody& rigidbody)
{
    BodyState* b = rigidbody._state;
    if (!b)
        return;
    // Detach is not used here because it erases from the very list being walked. The colliders are
    // marked instead, and the next Flush gives each to a body further up or makes it static.
    for (ColliderState* c : b->colliders)
    {
        c->body = nullptr;
        c->childIndex = -1;
        Untrack(c->trackedIndex);
        MarkCollider(*c);
    }
    b->colliders.clear();
    // DestroyConstraint takes the joint out of this list, which is what makes the loop end. The
    // joint stays registered and is tried again at the next Flush.
    while (!b->joints.empty())
    {
        JointState* j = b->joints.back();
        DestroyConstraint(*j);
        MarkJoint(*j);
    }
    if (b->inWorld)
        world->removeRigidBody(b->body.get());
    ForgetPairs(b->entry);
    if (b->dirty)
        EraseValue(dirtyBodies, b);
    Untrack(b->trackedIndex);
    // Erasing keeps the remaining order sorted, so no reordering is needed, and a step cannot meet
    // the freed body.
    EraseValue(dynamicOrder, b);
    rigidbody._state = nullptr;
    EraseOwned(bodies, b);
}

void BulletWorld::AddJoint(Joint& joint)
{
    if (joint._state)
        return;
    JointState* j = joints.emplace_back(std::make_unique<JointState>()).get();
    j->joint = &joint;
    joint._state = j;
    MarkJoint(*j);
}

void BulletWorld::RemoveJoint(Joint& joint)
{
    JointState* j = joint._state;
    if (!j)
        return;
    // Also unlinks the joint from the lists of both bodies, which would otherwise keep a pointer
    // to the freed record.
    DestroyConstraint(*j);
    if (j->dirty)
        EraseValue(dirtyJoints, j);
    joint._state = nullptr;
    EraseOwned(joints, j);
}

// --- Building -----------------------------------------------------------------------------

void BulletWorld::Detach(ColliderState& c)
{
    // A collider is part of a body or has its own static object, not both. Either link is cut
    // here, while the shape itself is kept until BuildShape replaces it.
    if (c.body)
    {
        // Out of the simulation until it is rebuilt: it may still hold this collider's shape.
        if (c.body->inWorld)
        {
            world->removeRigidBody(c.body->body.get());
            c.body->inWorld = false;
        }
        EraseValue(c.body->colliders, &c);
        MarkBody(*c.body);
        c.body = nullptr;
        c.childIndex = -1;
    }
    if (c.staticObject)
    {
        world->removeCollisionObject(c.staticObject.get());
        c.staticObject.reset();
    }
    Untrack(c.trackedIndex);
}

BodyState* BulletWorld::FindBody(const ColliderState& c) const
{
    // The search starts at the collider's own object and goes up, so the nearest body wins. A
    // Rigidbody that is not registered is passed over and the search continues above it.
    for (const GameObject* go = c.gameObject; go; go = go->ParentObject())
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->_state)
            return rb->_state;
    return nullptr;
}

void BulletWorld::BuildShape(ColliderState& c)
{
    // Remembered so that PushPose can tell a change of scale, which needs a new shape, from a
    // plain move. Assigning the new shape frees the old one, so the collider must already be
    // detached.
    c.builtScale = c.transform->LossyScale();
    const ColliderGeometry g = c.collider->Geometry().Scaled(c.builtScale);
    switch (g.shape)
    {
        case ColliderShape::Box: {
            // Bullet takes half extents: a size of (2, 0, 4) becomes (1, 0.0001, 2).
            const Vector3 half = Vector3::Max(g.size * 0.5f, Vector3::One() * kMinExtent);
            c.shape = std::make_unique<btBoxShape>(ToBullet(half));
            break;
        }
        case ColliderShape::Sphere:
            c.shape = std::make_unique<btSphereShape>(std::max(g.radius, kMinExtent));
            break;
        case ColliderShape::Capsule: {
            const float radius = std::max(g.radius, kMinExtent);
            // Bullet's capsule length leaves out the two round ends. Height 2 with radius 0.5
            // gives 1; height 0.8 with radius 0.5 would give -0.2 and is raised to 0, which leaves
            // a sphere.
            const float length = std::max(g.height - 2.0f * radius, 0.0f);
            if (g.direction == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(radius, length);
            else if (g.direction == 2)
                c.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
            else
                c.shape = std::make_unique<btCapsuleShape>(radius, length);
            break;
        }
    }
}

btTransform BulletWorld::StaticPose(const ColliderState& c) const
{
    // TransformPoint applies the transform's scale to the centre, so the offset matches the scaled
    // shape.
    return btTransform(ToBullet(c.transform->Rotation()), ToBullet(c.transform->TransformPoint(c.collider->Center())));
}

btTransform BulletWorld::ChildPose(const BodyState& b, const ColliderState& c) const
{
    // On the body's own object the offset is just the scaled centre: (0, 1, 0) under scale (1, 2,
    // 1) gives (0, 2, 0). This relies on BuildShape having stored the scale first.
    if (c.transform == b.transform)
        return btTransform(btQuaternion::getIdentity(), ToBullet(Vector3::Scale(c.collider->Center(), c.builtScale)));
    return PoseOf(*b.transform).inverse() * StaticPose(c);
}

void BulletWorld::RebuildCollider(ColliderState& c)
{
    Detach(c);
    BuildShape(c);
    if (BodyState* b = FindBody(c))
    {
        c.body = b;
        b->colliders.push_back(&c);
        MarkBody(*b);
        // A collider on the body's own object moves with the body's tracked entry; only one on
        // another object needs an entry of its own.
        if (c.transform != b->transform)
            Track({c.transform, &c, nullptr});
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setWorldTransform(StaticPose(c));
    object->setFriction(kFriction);
    object->setRestitution(0.0f);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.collider->IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(&c.staticEntry);
    // The layer used for the filter is kept so that CheckLayers can notice when the object's layer
    // differs.
    c.staticEntry.layer = c.gameObject->Layer();
    world->addCollisionObject(object.get(), Group(c.staticEntry.layer), Mask(c.staticEntry.layer));
    c.staticObject = std::move(object);
    Track({c.transform, &c, nullptr});
}

void BulletWorld::RebuildBody(BodyState& b)
{
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (b.inWorld)
    {
        // The body leaves the world before its shape, mass or flags change, and its filter is set
        // anew when it is added back below.
        world->removeRigidBody(&body);
        b.inWorld = false;
    }
    const btTransform oldCom = b.comLocal;
    // Held until the function ends, because the Bullet body still points at the old compound until
    // setCollisionShape replaces it.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    b.entry.SetCollider(nullptr);
    b.builtScale = b.transform->LossyScale();

    btCollisionShape* shape = &emptyShape;
    // Contact response is switched off only when the body has colliders and all of them are
    // triggers; a body with none does not count.
    bool allTriggers = !b.colliders.empty();
    for (ColliderState* c : b.colliders)
        allTriggers = allTriggers && c->collider->IsTrigger();
    // A lone collider on the body's own object needs no compound. Its shape is used directly, and
    // the Bullet body is centred on the collider, with comLocal holding the offset from the
    // transform.
    if (b.colliders.size() == 1 && b.colliders[0]->transform == b.transform)
    {
        ColliderState& c = *b.colliders[0];
        c.childIndex = -1;
        shape = c.shape.get();
        b.comLocal = ChildPose(b, c);
        b.entry.SetCollider(&c);
    }
    else if (!b.colliders.empty())
    {
        const int count = static_cast<int>(b.colliders.size());
        // The first argument turns on a bounding tree over the children, used only above 8 of
        // them; the second reserves room for them.
        b.compound = std::make_unique<btCompoundShape>(count > 8, count);
        for (int i = 0; i < count; ++i)
        {
            ColliderState& c = *b.colliders[static_cast<size_t>(i)];
            c.childIndex = i;
            b.compound->addChildShape(ChildPose(b, c), c.shape.get());
        }
        shape = b.compound.get();
        // A compound body has its centre of mass at the transform's origin, wherever its children
        // lie.
        b.comLocal = btTransform::getIdentity();
    }
    // A body that lost all its colliders keeps its centre of mass and inertia, so joints stay put.
    b.comLocalInverse = b.comLocal.inverse();
    body.setCollisionShape(shape);

    const bool kinematic = rb.IsKinematic();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (allTriggers)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);

    // A positive floor, because Bullet reads mass 0 as immovable.
    const float mass = std::max(rb.Mass(), 1e-4f);
    if (kinematic)
    {
        // Mass 0 keeps the solver from moving it.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (shape != &emptyShape)
        {
            // Computed for mass 1 and scaled afterwards, since inertia grows in proportion to
            // mass: 0.4 at mass 1 becomes 2 at mass 5. The stored value can then serve again with
            // a different mass.
            shape->calculateLocalInertia(1.0f, inertia);
            b.unitInertia = inertia;
        }
        // Without colliders: the inertia it last had, or a small ball's.
        inertia = b.unitInertia * mass;
        // A nonzero mass also clears the static flag that mass 0 sets in Bullet, so a body that
        // stops being kinematic can move. This must therefore follow setCollisionFlags.
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();

    if (rb.CollisionDetection() == CollisionDetectionMode::Continuous && shape != &emptyShape)
    {
        btVector3 min;
        btVector3 max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        const float smallest = std::min({size.x(), size.y(), size.z()});
        // A step that moves the body further than the threshold is swept with a sphere. A smallest
        // side of 0.5 gives a threshold of 0.25 and a radius of 0.2, which is less than half that
        // side.
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    else
    {
        // A threshold of 0 turns the sweep off.
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }

    const btTransform pose = PoseOf(*b.transform) * b.comLocal;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // builtKinematic still holds the state of the previous build here and is updated only below. A
    // body that was dynamic and stays so keeps its velocity through the rebuild.
    if (kinematic || b.builtKinematic)
    {
        // A new body, or one switching between kinematic and dynamic, starts at rest.
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setInterpolationLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setInterpolationAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.clearForces();
    }
    if (b.builtKinematic != kinematic)
        orderDirty = true;
    b.builtKinematic = kinematic;

    if (rb.UseGravity())
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.entry.layer = b.gameObject->Layer();
    world->addRigidBody(&body, Group(b.entry.layer), Mask(b.entry.layer));
    // Set after the mass, because Bullet stores gravity as a force worked out from it. The
    // explicit zero removes what an earlier build may have left.
    body.setGravity(rb.UseGravity() ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
    b.inWorld = true;
    b.depth = DepthOf(*b.transform);
    orderDirty = true;
    // Tells Flush that joints still without a constraint may now find their bodies.
    anyBodyBuilt = true;

    // Joint frames are stored relative to the centre of mass, so when it shifts the constraints on
    // this body must be built again.
    if (!(oldCom == b.comLocal))
        for (JointState* j : b.joints)
            MarkJoint(*j);
}

void BulletWorld::DestroyConstraint(JointState& j)
{
    // Without a constraint there are no body links to undo: RebuildJoint sets both together.
    // Nothing is marked here, so a caller that wants the joint back calls MarkJoint.
    if (!j.constraint)
        return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    if (j.a)
        EraseValue(j.a->joints, &j);
    if (j.b)
        EraseValue(j.b->joints, &j);
    j.a = nullptr;
    j.b = nullptr;
}

void BulletWorld::RebuildJoint(JointState& j)
{
    DestroyConstraint(j);
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own && !j.warned)
    {
        Log::Warning("Joint on '{}' has no Rigidbody on its object; it ties nothing", joint.GetGameObject().Path());
        j.warned = true;
    }
    BodyState* a = own ? own->_state : nullptr;
    // Not an error: the joint stays without a constraint, and Flush tries it again after a later
    // body build.
    if (!a || !a->inWorld)
        return;
    Rigidbody* connected = joint.ConnectedBody();
    BodyState* b = nullptr;
    if (connected)
    {
        b = connected->_state;
        if (!b || !b->inWorld)
            return;
        if (b == a)
        {
            Log::Error("Joint on '{}' is connected to its own body", joint.GetGameObject().Path());
            return;
        }
    }

    // The joint frame relative to this body's transform: the anchor under the transform's scale.
    const btTransform frameA(FrameBasis(joint), ToBullet(Vector3::Scale(joint.Anchor(), a->transform->LossyScale())));
    // The rest pose is taken once, from where the objects stand at the first build, and then
    // reused. A joint rebuilt in mid-motion so keeps its original rest pose instead of adopting
    // the bent one. Without a connected body it is stored in world space.
    if (!joint._restKnown)
    {
        const btTransform atRest = PoseOf(*a->transform) * frameA;
        const btTransform rest = b ? PoseOf(*b->transform).inverse() * atRest : atRest;
        joint._connectedAnchor = FromBullet(rest.getOrigin());
        joint._connectedRotation = FromBullet(rest.getRotation());
        joint._restKnown = true;
    }
    const btTransform frameB(ToBullet(joint._connectedRotation), ToBullet(joint._connectedAnchor));
    // Bullet measures frames from the centre of mass, so the offset from the transform is taken
    // out. The frame of a world end stays in world space.
    btTransform localA = a->comLocalInverse * frameA;
    btTransform localB = b ? b->comLocalInverse * frameB : frameB;
    btRigidBody& bodyA = *a->body;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();

    if (joint.Kind() == JointKind::Character)
    {
        const auto& cj = static_cast<const CharacterJoint&>(joint);
        // Twist limits may be lopsided; the simulation's are symmetric about the rest pose, so
        // shift the rest pose to the middle of the range.
        const float low = std::min(cj.LowTwistLimit(), cj.HighTwistLimit());
        const float high = std::max(cj.LowTwistLimit(), cj.HighTwistLimit());
        // Limits of -20 and 70 give a middle of 25, and setLimit below gets half the range, 45, to
        // either side of it.
        const float middle = (low + high) * 0.5f * Mathf::Deg2Rad;
        // Turn this body's frame, not the connected one: the swing cone must stay on the swing axes.
        localA.setBasis(localA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1.0f, 0.0f, 0.0f), -middle)));
        auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, localA, localB);
        // The simulation's first swing span turns about the frame's Z axis, the second about Y.
        cone->setLimit(std::max(cj.Swing2Limit(), 0.0f) * Mathf::Deg2Rad,
                       std::max(cj.Swing1Limit(), 0.0f) * Mathf::Deg2Rad, (high - low) * 0.5f * Mathf::Deg2Rad);
        j.constraint = std::move(cone);
    }
    else
    {
        const auto& hj = static_cast<const HingeJoint&>(joint);
        // Bullet's hinge turns about the Z axis of the frames, which FrameBasis builds as the
        // cross product of the other two.
        auto hinge = std::make_unique<btHingeConstraint>(bodyA, bodyB, localA, localB, false);
        if (hj.UseLimits())
            hinge->setLimit(hj.MinLimit() * Mathf::Deg2Rad, hj.MaxLimit() * Mathf::Deg2Rad);
        j.constraint = std::move(hinge);
    }
    // CloseJoints measures the gap between these two points, so they must match the frames given
    // to the constraint.
    j.anchorA = localA.getOrigin();
    j.anchorB = localB.getOrigin();
    // The second argument turns off collisions between the two joined bodies.
    world->addConstraint(j.constraint.get(), !joint.EnableCollision());
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b)
        b->joints.push_back(&j);
}

btRigidBody* BulletWorld::BuiltBody(const Rigidbody& rigidbody)
{
    // Pending changes are applied first, so the result reflects the current components. It is null
    // when the body is not registered or not in the world.
    Flush();
    BodyState* b = rigidbody._state;
    return b && b->inWorld ? b->body.get() : nullptr;
}

void BulletWorld::RebuildDynamicOrder()
{
    dynamicOrder.clear();
    for (const auto& b : bodies)
        if (b->inWorld && !b->builtKinematic)
            dynamicOrder.push_back(b.get());
    // WriteBack sets poses in this order, and moving a parent carries its children along, so a
    // child must be written after its parent. The stable sort keeps registration order among
    // bodies of equal depth.
    std::stable_sort(dynamicOrder.begin(), dynamicOrder.end(),
                     [](const BodyState* l, const BodyState* r) { return l->depth < r->depth; });
    orderDirty = false;
}

void BulletWorld::Flush()
{
    if (dirtyColliders.empty() && dirtyBodies.empty() && dirtyJoints.empty())
        return;
    anyBodyBuilt = false;
    // Walked by index with the size read each time, so the loops stay valid if a rebuild adds to a
    // list. Rebuilding colliders marks bodies and rebuilding bodies marks joints, and both are
    // picked up later in this same call.
    for (size_t i = 0; i < dirtyColliders.size(); ++i)
    {
        ColliderState& c = *dirtyColliders[i];
        // Cleared before the rebuild, so that a mark made during it would queue the record again
        // instead of being lost.
        c.dirty = false;
        RebuildCollider(c);
    }
    dirtyColliders.clear();
    for (size_t i = 0; i < dirtyBodies.size(); ++i)
    {
        BodyState& b = *dirtyBodies[i];
        b.dirty = false;
        RebuildBody(b);
    }
    dirtyBodies.clear();
    if (orderDirty)
        RebuildDynamicOrder();
    // A joint may have been waiting for either of its bodies, so those without a constraint are
    // all tried again.
    if (anyBodyBuilt)
        for (const auto& j : joints)
            if (!j->constraint)
                MarkJoint(*j);
    for (size_t i = 0; i < dirtyJoints.size(); ++i)
    {
        JointState& j = *dirtyJoints[i];
        j.dirty = false;
        RebuildJoint(j);
    }
    dirtyJoints.clear();
}

void BulletWorld::CheckLayers()
{
    // The simulation's filter is set when an object enters it; re-entering is the reliable way to
    // change it (pairs are found again at once).
    for (const auto& c : colliders)
        if (c->staticObject && c->gameObject->Layer() != c->staticEntry.layer)
            MarkCollider(*c);
    // Colliders that belong to a body are filtered by the body's layer, so only the body is
    // compared here.
    for (const auto& b : bodies)
        if (b->inWorld && b->gameObject->Layer() != b->entry.layer)
            MarkBody(*b);
}

void BulletWorld::RefreshFilters()
{
    // Masks are read when an object enters the world, so those already inside must re-enter to get
    // new ones. They are only marked here; the change takes effect at the next Flush.
    for (const auto& c : colliders)
        if (c->staticObject)
            MarkCollider(*c);
    for (const auto& b : bodies)
        if (b->inWorld)
            MarkBody(*b);
}

} // namespace PhysicsDetail
} // namespace Engine
