/*
 * Turns Bullet's contact manifolds into collision enter and exit callbacks. CollectContacts
 * reduces the live manifolds to one sorted entry per touching pair, compares that list with the
 * one from the previous call and queues an event for each difference. DispatchContacts later
 * delivers every queued event to both sides. Events carry handles and copied numbers, so callbacks
 * can change the physics world, while the pair lists hold raw entry pointers and rely on
 * ForgetPairs when an entry goes away.
 */
#include "Engine/Core/ComponentLists.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BackendBulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collision.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>

namespace Engine::PhysicsDetail
{
namespace
{
// A collider without a body never counts as dynamic, and neither does a body that is outside the
// world or was built as kinematic.
bool IsDynamic(const ObjectEntry& entry)
{
    return entry.body && entry.body->inWorld && !entry.body->builtKinematic;
}

/// The collider of a contact on `entry`; `child` is the compound child index, or -1.
ColliderState* ContactCollider(const ObjectEntry& entry, int child)
{
    if (entry.collider)
        return entry.collider;
    if (!entry.body || entry.body->colliders.empty())
        return nullptr;
    // An index of -1 or one past the list falls back to the first collider. A valid index relies
    // on the compound's children being in the same order as body->colliders.
    if (child < 0 || child >= static_cast<int>(entry.body->colliders.size()))
        child = 0;
    return entry.body->colliders[static_cast<size_t>(child)];
}

// With a body, the callbacks go to the Rigidbody's object even if the collider that touched sits
// on another one; a lone collider receives them itself.
Component* Receiver(const ObjectEntry& entry)
{
    if (entry.body)
        return entry.body->rigidbody;
    return entry.collider ? entry.collider->collider : nullptr;
}

Vector3 VelocityOf(const ObjectEntry& entry)
{
    if (!entry.body || !entry.body->inWorld)
        return {};
    if (entry.body->builtKinematic)
        return FromBullet(entry.body->body->getLinearVelocity());
    // Contact impulses may already have changed Bullet's current velocity, so a dynamic body
    // reports the stored one, which gives the speed of approach.
    return FromBullet(entry.body->preStepVelocity);
}

Collider* ColliderPtr(ColliderState* c)
{
    return c ? c->collider : nullptr;
}

/// Fills an enter event from a manifold, seen with `a` as the first object.
void Describe(ContactEvent& event, const ContactPair& pair)
{
    const btPersistentManifold& m = *pair.manifold;
    // Points beyond the event's fixed array are dropped, and their impulses are then missing from
    // the sum as well.
    const int count = std::min(m.getNumContacts(), static_cast<int>(event.points.size()));
    btVector3 impulse(0.0f, 0.0f, 0.0f);
    event.count = count;
    for (int i = 0; i < count; ++i)
    {
        const btManifoldPoint& p = m.getContactPoint(i);
        // The manifold's normal points from its second object toward its first.
        const btVector3 normal = pair.swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
        // The child indices follow Bullet's object order, so they swap together with the normal.
        const int childA = pair.swapped ? p.m_index1 : p.m_index0;
        const int childB = pair.swapped ? p.m_index0 : p.m_index1;
        ContactEventPoint& out = event.points[static_cast<size_t>(i)];
        out.point = FromBullet((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
        out.normal = FromBullet(normal);
        out.separation = p.getDistance();
        out.colliderA = Ref<Collider>(ColliderPtr(ContactCollider(*pair.a, childA)));
        out.colliderB = Ref<Collider>(ColliderPtr(ContactCollider(*pair.b, childB)));
        // Sums the impulses along the normals only, without friction. Two points of 1.5 under a
        // body resting on a floor give (0, 3, 0) on the body.
        impulse += normal * p.getAppliedImpulse();
    }
    event.impulseOnA = FromBullet(impulse);
    if (count > 0)
    {
        // Replaces the first-collider guess from MakeEvent with the collider that really touched,
        // which matters for compound bodies.
        event.colliderA = event.points[0].colliderA;
        event.colliderB = event.points[0].colliderB;
    }
}

ContactEvent MakeEvent(bool enter, const ContactPair& pair)
{
    ContactEvent event;
    event.enter = enter;
    event.receiverA = Ref<Component>(Receiver(*pair.a));
    event.receiverB = Ref<Component>(Receiver(*pair.b));
    event.bodyA = Ref<Rigidbody>(pair.a->body ? pair.a->body->rigidbody : nullptr);
    event.bodyB = Ref<Rigidbody>(pair.b->body ? pair.b->body->rigidbody : nullptr);
    event.colliderA = Ref<Collider>(ColliderPtr(ContactCollider(*pair.a, -1)));
    event.colliderB = Ref<Collider>(ColliderPtr(ContactCollider(*pair.b, -1)));
    event.velocityA = VelocityOf(*pair.a);
    event.velocityB = VelocityOf(*pair.b);
    // An exit has no manifold to read, so it keeps the first collider of each side and gets no
    // points.
    if (enter && pair.manifold)
        Describe(event, pair);
    return event;
}

/// Tells every enabled component on the receiver's object, from the receiver's side.
void Deliver(const ContactEvent& event, bool sideA)
{
    // The handle is resolved at delivery, since an earlier callback may have removed the receiver;
    // the event is then dropped for this side only.
    Component* receiver = sideA ? event.receiverA.Get() : event.receiverB.Get();
    if (!receiver)
        return;
    Collision collision;
    collision.collider = sideA ? event.colliderB.Get() : event.colliderA.Get();
    collision.rigidbody = sideA ? event.bodyB.Get() : event.bodyA.Get();
    // The other collider may be gone by now; its receiver can still name the object.
    if (collision.collider)
        collision.gameObject = &collision.collider->GetGameObject();
    else if (Component* other = sideA ? event.receiverB.Get() : event.receiverA.Get())
        collision.gameObject = &other->GetGameObject();
    // The body's transform wins over that of the collider's object, so transform and gameObject
    // can belong to different objects.
    if (collision.rigidbody)
        collision.transform = &collision.rigidbody->GetTransform();
    else if (collision.gameObject)
        collision.transform = &collision.gameObject->GetTransform();
    // Velocity of the other side minus the receiver's own. If A falls at (0, -5, 0) onto a still
    // B, A sees (0, 5, 0) and B sees (0, -5, 0).
    collision.relativeVelocity = sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    collision.impulse = sideA ? event.impulseOnA : -event.impulseOnA;
    collision.contactCount = event.count;
    for (int i = 0; i < event.count; ++i)
    {
        const ContactEventPoint& p = event.points[static_cast<size_t>(i)];
        ContactPoint& out = collision.contacts[static_cast<size_t>(i)];
        out.point = p.point;
        out.normal = sideA ? p.normal : -p.normal;
        out.separation = p.separation;
        out.thisCollider = sideA ? p.colliderA.Get() : p.colliderB.Get();
        out.otherCollider = sideA ? p.colliderB.Get() : p.colliderA.Get();
    }

    GameObject& go = receiver->GetGameObject();
    const auto& components = go.Components();
    // Components added by a callback wait for the next contact.
    const size_t count = components.size();
    // The size is read again on each pass because a callback may also remove components.
    for (size_t i = 0; i < count && i < components.size(); ++i)
    {
        Component& c = *components[i];
        // Checked just before each call, so one callback can disable a component later in the
        // list.
        if (!c.IsActiveAndEnabled())
            continue;
        if (event.enter)
            ComponentLists::Guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
        else
            ComponentLists::Guard(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
    }
}
} // namespace

void BulletWorld::CollectContacts()
{
    currentPairs.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Bullet can keep a manifold for objects that are merely close, so one without points is
        // not a touch.
        if (m->getNumContacts() == 0)
            continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // The flags are combined, so one object without contact response, such as a trigger, is
        // enough to skip the pair.
        if ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            continue;
        auto* e0 = static_cast<ObjectEntry*>(o0->getUserPointer());
        auto* e1 = static_cast<ObjectEntry*>(o1->getUserPointer());
        if (!e0 || !e1 || (!IsDynamic(*e0) && !IsDynamic(*e1)))
            continue;
        ContactPair pair;
        // Bullet may list the two objects in either order. Putting the lower id first gives a pair
        // the same key every time; otherwise a lasting contact could show up as an exit plus an
        // enter.
        pair.swapped = e1->id < e0->id;
        pair.a = pair.swapped ? e1 : e0;
        pair.b = pair.swapped ? e0 : e1;
        // The lower id fills the high half: ids 3 and 7 give (3 << 32) | 7, so keys sort by a and
        // then by b.
        pair.key = (static_cast<uint64_t>(pair.a->id) << 32) | pair.b->id;
        pair.manifold = m;
        pair.order = i;
        currentPairs.push_back(pair);
    }
    // Compound bodies have one manifold per touching child: keep the first of each pair.
    std::sort(currentPairs.begin(), currentPairs.end(), [](const ContactPair& l, const ContactPair& r) {
        // std::sort is not stable, so the manifold index breaks ties and decides which duplicate
        // counts as first.
        return l.key != r.key ? l.key < r.key : l.order < r.order;
    });
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(),
                                   [](const ContactPair& l, const ContactPair& r) { return l.key == r.key; }),
                       currentPairs.end());

    // Both lists are sorted by key: walk them together.
    size_t p = 0;
    size_t c = 0;
    // Keys only in the previous list are exits, keys only in the current one are enters, and keys
    // in both are contacts that go on and queue nothing. Previous {1, 2} against current {2, 3}
    // gives exit 1 and enter 3.
    while (p < previousPairs.size() || c < currentPairs.size())
    {
        if (c == currentPairs.size() || (p < previousPairs.size() && previousPairs[p].key < currentPairs[c].key))
        {
            ContactPair gone = previousPairs[p++];
            gone.manifold = nullptr;
            events.push_back(MakeEvent(false, gone));
        }
        else if (p == previousPairs.size() || currentPairs[c].key < previousPairs[p].key)
            events.push_back(MakeEvent(true, currentPairs[c++]));
        else
        {
            ++p;
            ++c;
        }
    }
    previousPairs.swap(currentPairs);
    // Bullet may free or reuse manifolds afterwards, so no pointer to one is kept; only keys and
    // entries are needed for the next comparison.
    for (ContactPair& pair : previousPairs)
        pair.manifold = nullptr;
}

void BulletWorld::DispatchContacts()
{
    // A callback that leads back here returns at once, and the outer loop goes on with the queue.
    if (dispatching || events.empty())
        return;
    dispatching = true;
    // Callbacks may add, move or remove physics objects: events hold handles, not our state.
    for (size_t i = 0; i < events.size(); ++i)
    {
        // Copied, because a callback that queues more events can make the vector reallocate. Such
        // additions are still delivered by this loop, which reads the size each time.
        const ContactEvent event = events[i];
        Deliver(event, true);
        Deliver(event, false);
    }
    events.clear();
    dispatching = false;
}

// Must run before an entry is destroyed, since previousPairs points at it and the next comparison
// would read it. The dropped pairs queue no exit, and if the same entry is found touching again it
// counts as a new enter.
void BulletWorld::ForgetPairs(const ObjectEntry& entry)
{
    previousPairs.erase(std::remove_if(previousPairs.begin(), previousPairs.end(),
                                       [&](const ContactPair& pair) { return pair.a == &entry || pair.b == &entry; }),
                        previousPairs.end());
}

} // namespace Engine::PhysicsDetail
