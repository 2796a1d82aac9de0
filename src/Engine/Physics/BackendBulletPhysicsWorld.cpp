/*
 * Implements the engine's physics interface on top of the single BulletWorld. Components carry a
 * _state pointer to their Bullet-side data; change notices only mark that state, and many readers
 * call Flush before looking at it. Calls that move a body look up its Bullet body first, do
 * nothing when there is none or when it is kinematic, and wake it afterwards. Queries and stepping
 * pass straight through to the world.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BackendBulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/HingeJoint.h"
#include "Engine/Physics/Joint.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

// What the components and Physics call: each goes to the one Bullet world.

namespace Engine
{

using PhysicsDetail::BulletWorld;
using PhysicsDetail::FromBullet;
using PhysicsDetail::ToBullet;

namespace
{
BulletWorld& W()
{
    return BulletWorld::Get();
}

// Can return null, so every caller has to check before using the result.
btRigidBody* Built(const Rigidbody& body)
{
    return W().BuiltBody(body);
}
} // namespace

void PhysicsWorld::Add(Collider& collider)
{
    W().AddCollider(collider);
}

void PhysicsWorld::Remove(Collider& collider)
{
    W().RemoveCollider(collider);
}

void PhysicsWorld::Changed(Collider& collider)
{
    // A collider without state has nothing in the world to mark, so its change is ignored here.
    if (collider._state)
        W().MarkCollider(*collider._state);
}

void PhysicsWorld::Add(Rigidbody& body)
{
    W().AddBody(body);
}

void PhysicsWorld::Remove(Rigidbody& body)
{
    W().RemoveBody(body);
}

void PhysicsWorld::Changed(Rigidbody& body)
{
    if (body._state)
        W().MarkBody(*body._state);
}

void PhysicsWorld::Add(Joint& joint)
{
    W().AddJoint(joint);
}

void PhysicsWorld::Remove(Joint& joint)
{
    W().RemoveJoint(joint);
}

void PhysicsWorld::LimitsChanged(Joint& joint)
{
    // Limit changes and Reformed take the same path: both mark the whole joint.
    if (joint._state)
        W().MarkJoint(*joint._state);
}

void PhysicsWorld::Reformed(Joint& joint)
{
    if (joint._state)
        W().MarkJoint(*joint._state);
}

bool PhysicsWorld::IsFormed(const Joint& joint)
{
    // Flush comes before the state is read, so the answer reflects pending changes.
    W().Flush();
    return joint._state && joint._state->constraint;
}

float PhysicsWorld::HingeAngle(const HingeJoint& joint)
{
    W().Flush();
    // An unformed joint reads as 0, the same as a hinge at its zero angle; IsFormed tells them
    // apart.
    if (!joint._state || !joint._state->constraint)
        return 0.0f;
    // The unchecked cast relies on a HingeJoint's constraint always being built as a
    // btHingeConstraint.
    auto& hinge = static_cast<btHingeConstraint&>(*joint._state->constraint);
    return hinge.getHingeAngle() * Mathf::Rad2Deg;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider)
{
    W().Flush();
    PhysicsDetail::ColliderState* c = collider._state;
    // Null both for a collider without state and for one that belongs to no body.
    return c && c->body ? c->body->rigidbody : nullptr;
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body)
{
    btRigidBody* b = Built(body);
    return b ? FromBullet(b->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vector3 velocity)
{
    btRigidBody* b = Built(body);
    if (!b || body.IsKinematic())
        return;
    b->setLinearVelocity(ToBullet(velocity));
    // Setting a velocity does not wake a Bullet body, so without this a sleeping one would stay
    // where it is.
    b->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body)
{
    btRigidBody* b = Built(body);
    return b ? FromBullet(b->getAngularVelocity()) : Vector3{};
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, Vector3 velocity)
{
    btRigidBody* b = Built(body);
    if (!b || body.IsKinematic())
        return;
    b->setAngularVelocity(ToBullet(velocity));
    b->activate(true);
}

Vector3 PhysicsWorld::WorldCenterOfMass(const Rigidbody& body)
{
    // Needed before reading the state, since a pending change may affect comLocal.
    W().Flush();
    PhysicsDetail::BodyState* b = body._state;
    if (!b)
        return body.GetTransform().Position();
    // From the transform, so a move made this frame counts.
    return FromBullet((PhysicsDetail::PoseOf(*b->transform) * b->comLocal).getOrigin());
}

// Force and Acceleration add to the force Bullet integrates over the coming step, while Impulse
// and VelocityChange alter the velocity at once. Only Force and Impulse depend on mass.
void PhysicsWorld::ApplyForce(Rigidbody& body, Vector3 force, ForceMode mode)
{
    btRigidBody* b = Built(body);
    if (!b || body.IsKinematic())
        return;
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again:
            // at mass 4 an acceleration of 2 becomes a force of 8. The inverse must not be zero,
            // and kinematic bodies have already returned.
            b->applyCentralForce(f / b->getInvMass());
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f);
            break;
    }
    b->activate(true);
}

void PhysicsWorld::ApplyForceAtPosition(Rigidbody& body, Vector3 force, Vector3 position, ForceMode mode)
{
    btRigidBody* b = Built(body);
    if (!b || body.IsKinematic())
        return;
    const btVector3 f = ToBullet(force);
    // Bullet takes the point as a world-space offset from the centre of mass, not as a position. A
    // force of (0, 0, 10) applied 2 units to the right gives a torque of (0, -20, 0); at the
    // centre it gives none.
    const btVector3 arm = ToBullet(position - WorldCenterOfMass(body));
    const float mass = 1.0f / b->getInvMass();
    switch (mode)
    {
        case ForceMode::Force:
            b->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass makes the linear part independent of it; the spin still depends on
            // the inertia.
            b->applyForce(f * mass, arm);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass, arm);
            break;
    }
    b->activate(true);
}

// Force and Impulse go through the body's inertia, so the same torque turns a bulky body less. The
// other two modes write the angular velocity directly, in radians per second.
void PhysicsWorld::ApplyTorque(Rigidbody& body, Vector3 torque, ForceMode mode)
{
    btRigidBody* b = Built(body);
    if (!b || body.IsKinematic())
        return;
    const btVector3 t = ToBullet(torque);
    switch (mode)
    {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Angular acceleration over the coming step, whatever the inertia.
            b->setAngularVelocity(b->getAngularVelocity() + t * Time::FixedDeltaTime());
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
    b->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body)
{
    btRigidBody* b = Built(body);
    // Kinematic bodies and those without a Bullet body never report as sleeping.
    return b && !body.IsKinematic() && !b->isActive();
}

void PhysicsWorld::SetSleeping(Rigidbody& body, bool sleeping)
{
    btRigidBody* b = Built(body);
    if (!b || body.IsKinematic())
        return;
    if (sleeping)
    {
        // Cleared first, because a sleeping body keeps its stored velocity and would carry on with
        // it when woken.
        b->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        b->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        b->setActivationState(ISLAND_SLEEPING);
    }
    else
        b->activate(true);
}

Vector3 PhysicsWorld::Gravity()
{
    return W().gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity)
{
    BulletWorld& w = W();
    // Kept beside Bullet's own copy, as Gravity() answers from this field.
    w.gravity = gravity;
    w.world->setGravity(ToBullet(gravity));
    // The world only tells awake bodies; sleeping ones learn it too.
    for (const auto& b : w.bodies)
        if (b->inWorld && b->rigidbody->UseGravity())
        {
            b->body->setGravity(ToBullet(gravity));
            // Woken so that a body at rest reacts to the new pull; bodies that don't use gravity
            // are left asleep.
            b->body->activate(true);
        }
}

bool PhysicsWorld::QueriesHitTriggers()
{
    return W().queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit)
{
    W().queriesHitTriggers = hit;
}

void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
    {
        Log::Error("Layer collision between {} and {}: layers are 0..31", layer1, layer2);
        return;
    }
    BulletWorld& w = W();
    // Sets or clears one column's bit in one row. Switching off 2 and 5 clears the bit of 5 in row
    // 2 and then the bit of 2 in row 5. Both rows are needed, as Bullet's usual filter wants each
    // side to accept the other.
    auto set = [&](int row, int column) {
        const int bit = w.Group(column);
        int& mask = w.layerMasks[static_cast<size_t>(row)];
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Objects already in the world carry their own filter values, so a changed table has to be
    // passed on to them.
    w.RefreshFilters();
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    BulletWorld& w = W();
    // One direction is enough, because SetLayerCollision writes both rows alike.
    return (w.Mask(layer1) & w.Group(layer2)) != 0;
}

// The direction should be unit length, since distances are measured in multiples of it; one with
// squared length below 0.5 hits nothing. On a miss, hit is left untouched.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers)
{
    BulletWorld& w = W();
    return w.Raycast(ray, hit, maxDistance, layerMask, w.ResolveTriggers(triggers));
}

// Returns how many results were filled, nearest first. If more colliders are hit than fit, the
// farthest are dropped.
int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers)
{
    BulletWorld& w = W();
    return w.RaycastAll(ray, results, maxDistance, layerMask, w.ResolveTriggers(triggers));
}

// Results come in no particular order, and the search stops when the span is full, so a full span
// may leave touching colliders out.
int PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggerInteraction triggers)
{
    BulletWorld& w = W();
    return w.OverlapSphere(position, radius, results, layerMask, w.ResolveTriggers(triggers));
}

void PhysicsWorld::Sync()
{
    W().Sync();
}

void PhysicsWorld::Step(float dt)
{
    W().Step(dt);
}

void PhysicsWorld::Reset()
{
    W().Reset();
}

int PhysicsWorld::ObjectCount()
{
    W().Flush();
    // Counts Bullet objects, not colliders: a body with several colliders is one compound object.
    return W().world->getNumCollisionObjects();
}

int PhysicsWorld::FormedJointCount()
{
    W().Flush();
    return W().world->getNumConstraints();
}

} // namespace Engine
