#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BackendBulletShapes.h"
#include "Engine/Physics/BackendBulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

// Queries use the broadphase to find candidates and exact tests against our three primitives:
// exact surfaces (no rounded box edges) and no iterative solver per candidate.

namespace Engine::PhysicsDetail
{
namespace
{
// Long rays lose precision; nothing in a level is this far away.
constexpr float kMaxRayLength = 10000.0f;

bool Accepts(const ColliderState& c, int layerMask, bool triggers)
{
    const unsigned layerBit = 1u << static_cast<unsigned>(c.gameObject->Layer());
    return (static_cast<unsigned>(layerMask) & layerBit) != 0 && (triggers || !c.collider->IsTrigger());
}

const ObjectEntry* EntryOf(const btCollisionObject* object)
{
    return static_cast<const ObjectEntry*>(object->getUserPointer());
}

void Fill(RaycastHit& hit, const ColliderState& c, Vector3 point, Vector3 normal, float distance)
{
    hit.point = point;
    hit.normal = normal.Normalized();
    hit.distance = distance;
    hit.collider = c.collider;
    hit.rigidbody = c.body ? c.body->rigidbody : nullptr;
    hit.transform = c.body ? c.body->transform : c.transform;
}

ColliderState* SingleColliderOf(const btCollisionObject* object)
{
    const ObjectEntry* entry = EntryOf(object);
    return entry ? entry->collider : nullptr;
}

/// Calls `test(shape, pose, resolve)` for each collider of the object behind `proxy` that passes the
/// filter, until it returns false; `resolve()` gives the collider's state (or null), for a hit.
template <class F> void ForEachCollider(const btBroadphaseProxy* proxy, int layerMask, bool triggers, F&& test)
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *object->getCollisionShape();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    {
        // One collider (a body without any has an empty shape that nothing touches). Its trigger flag
        // is the object's; its layer is read only when the mask leaves some layers out, and the rest of
        // our state only for a hit, so most candidates cost what they cost the broadphase.
        if (!triggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return;
        if (layerMask != Physics::AllLayers)
        {
            const ObjectEntry* entry = EntryOf(object);
            if (!entry || !entry->gameObject ||
                (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(entry->gameObject->Layer()))) == 0)
                return;
        }
        test(shape, object->getWorldTransform(), [object] { return SingleColliderOf(object); });
        return;
    }
    const ObjectEntry* entry = EntryOf(object);
    const BodyState* body = entry ? entry->body : nullptr;
    if (!body || !body->compound)
        return;
    for (size_t i = 0; i < body->colliders.size(); ++i)
    {
        ColliderState* c = body->colliders[i];
        if (Accepts(*c, layerMask, triggers) &&
            !test(*c->shape, object->getWorldTransform() * body->compound->getChildTransform(static_cast<int>(i)),
                  [c] { return c; }))
            return;
    }
}

bool RaySphere(const btVector3& o, const btVector3& d, float r, float& t)
{
    const float b = o.dot(d);
    const float c = o.length2() - r * r;
    if (c < 0.0f || b > 0.0f)
        return false; // starts inside, or points away
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float& t, btVector3& normal)
{
    if (std::abs(o.x()) < half.x() && std::abs(o.y()) < half.y() && std::abs(o.z()) < half.z())
        return false;
    float enter = 0.0f;
    float exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(d[i]) < 1e-12f)
        {
            if (std::abs(o[i]) > half[i])
                return false;
            continue;
        }
        const float inverse = 1.0f / d[i];
        float near = (-half[i] - o[i]) * inverse;
        float far = (half[i] - o[i]) * inverse;
        if (near > far)
            std::swap(near, far);
        if (near > enter)
        {
            enter = near;
            axis = i;
        }
        exit = std::min(exit, far);
        if (enter > exit)
            return false;
    }
    if (axis < 0)
        return false;
    t = enter;
    normal.setZero();
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int axis, float halfHeight, float r, float& t,
                btVector3& normal)
{
    btVector3 offset = o;
    offset[axis] -= std::clamp(o[axis], -halfHeight, halfHeight);
    if (offset.length2() < r * r)
        return false;
    // A capsule is a finite cylinder plus two end spheres; from outside, the first surface met is
    // the nearest of their first hits.
    float best = BT_LARGE_FLOAT;
    btVector3 u = o;
    u[axis] = 0.0f;
    btVector3 v = d;
    v[axis] = 0.0f;
    const float a = v.length2();
    if (a > 1e-12f)
    {
        const float b = u.dot(v);
        const float c = u.length2() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f)
        {
            const float hit = (-b - std::sqrt(disc)) / a;
            if (hit >= 0.0f && std::abs(o[axis] + d[axis] * hit) <= halfHeight)
            {
                best = hit;
                normal = (u + v * hit) / r;
            }
        }
    }
    for (float side : {-1.0f, 1.0f})
    {
        btVector3 center(0.0f, 0.0f, 0.0f);
        center[axis] = side * halfHeight;
        float hit = 0.0f;
        if (RaySphere(o - center, d, r, hit) && hit < best)
        {
            best = hit;
            normal = (o - center + d * hit) / r;
        }
    }
    if (best == BT_LARGE_FLOAT)
        return false;
    t = best;
    return true;
}

} // namespace

/// Exact ray test against one primitive placed at `pose`: where the ray, starting outside, meets
/// the surface along the unit direction, if within maxDistance.
bool RayHits(const btTransform& pose, const btCollisionShape& shape, const btVector3& origin,
             const btVector3& direction, float maxDistance, float& distance, btVector3& normal)
{
    const btVector3 o = pose.invXform(origin);
    const btVector3 d = pose.getBasis().transpose() * direction;
    btVector3 n(0.0f, 0.0f, 0.0f);
    float t = 0.0f;
    bool hit = false;
    switch (shape.getShapeType())
    {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            hit = RaySphere(o, d, r, t);
            if (hit)
                n = (o + d * t) / r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = RayCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), t, n);
            break;
        }
        default:
            break;
    }
    if (!hit || t > maxDistance)
        return false;
    distance = t;
    normal = pose.getBasis() * n;
    return true;
}

/// Exact sphere test against one primitive placed at `pose`.
bool SphereTouches(const btTransform& pose, const btCollisionShape& shape, const btVector3& center, float radius)
{
    const btVector3 local = pose.invXform(center);
    switch (shape.getShapeType())
    {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 closest(std::clamp(local.x(), -half.x(), half.x()),
                                    std::clamp(local.y(), -half.y(), half.y()),
                                    std::clamp(local.z(), -half.z(), half.z()));
            return (local - closest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float reach = static_cast<const btSphereShape&>(shape).getRadius() + radius;
            return local.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 closest(0.0f, 0.0f, 0.0f);
            closest[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            const float reach = capsule.getRadius() + radius;
            return (local - closest).length2() <= reach * reach;
        }
        default:
            return false;
    }
}

namespace
{

/// Walks the broadphase along a ray and tests exactly every collider whose box it crosses.
class RayWalk : public btBroadphaseRayCallback
{
  public:
    RayWalk(const btVector3& rayOrigin, const btVector3& rayDirection, float rayLength, int mask, bool hitTriggers)
        : origin(rayOrigin), direction(rayDirection), length(rayLength), layerMask(mask), triggers(hitTriggers)
    {
        for (int i = 0; i < 3; ++i)
        {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        ForEachCollider(proxy, layerMask, triggers,
                        [&](const btCollisionShape& shape, const btTransform& pose, auto resolve) {
                            float distance = 0.0f;
                            btVector3 normal;
                            if (RayHits(pose, shape, origin, direction, Reach(), distance, normal))
                                if (ColliderState* c = resolve())
                                    Found(*c, distance, normal);
                            return true;
                        });
        return true;
    }

  protected:
    /// How far a candidate may be and still count.
    virtual float Reach() const { return length; }
    virtual void Found(ColliderState& c, float distance, const btVector3& normal) = 0;

    btVector3 origin;
    btVector3 direction;
    float length = 0.0f;

  private:
    int layerMask = 0;
    bool triggers = true;
};

class ClosestRay final : public RayWalk
{
  public:
    using RayWalk::RayWalk;

    ColliderState* collider = nullptr;
    float distance = 0.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};

  protected:
    // A later candidate must beat the best so far.
    float Reach() const override { return collider ? distance : length; }
    void Found(ColliderState& c, float d, const btVector3& n) override
    {
        collider = &c;
        distance = d;
        normal = n;
    }
};

/// Keeps the nearest hits that fit, nearest first. The broadphase finds candidates in no useful
/// order, so stopping once the buffer is full could keep far hits and lose the wall in front.
class NearestRays final : public RayWalk
{
  public:
    NearestRays(std::span<RaycastHit> out, const btVector3& rayOrigin, const btVector3& rayDirection, float rayLength,
                int mask, bool hitTriggers)
        : RayWalk(rayOrigin, rayDirection, rayLength, mask, hitTriggers), results(out)
    {
    }

    std::span<RaycastHit> results;
    size_t count = 0;

  protected:
    // Once full, only a candidate nearer than the farthest kept hit can get in.
    float Reach() const override { return Full() ? results[count - 1].distance : length; }
    void Found(ColliderState& c, float d, const btVector3& n) override
    {
        if (Full())
        {
            if (!(d < results[count - 1].distance))
                return;
            --count; // the farthest makes room
        }
        // After any equal distance, so ties keep the order they were found in.
        size_t at = count;
        for (; at > 0 && results[at - 1].distance > d; --at)
            results[at] = results[at - 1];
        Fill(results[at], c, FromBullet(origin + direction * d), FromBullet(n), d);
        ++count;
    }

  private:
    bool Full() const { return count == results.size(); }
};

class SphereOverlap final : public btBroadphaseAabbCallback
{
  public:
    SphereOverlap(std::span<Collider*> out, const btVector3& sphereCenter, float sphereRadius, int mask,
                  bool hitTriggers)
        : results(out), center(sphereCenter), radius(sphereRadius), layerMask(mask), triggers(hitTriggers)
    {
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        if (count >= results.size())
            return false;
        ForEachCollider(proxy, layerMask, triggers,
                        [&](const btCollisionShape& shape, const btTransform& pose, auto resolve) {
                            if (SphereTouches(pose, shape, center, radius))
                                if (ColliderState* c = resolve())
                                    results[count++] = c->collider;
                            return count < results.size();
                        });
        return true;
    }

    std::span<Collider*> results;
    size_t count = 0;

  private:
    btVector3 center;
    float radius = 0.0f;
    int layerMask = 0;
    bool triggers = true;
};

bool RayLength(const Ray& ray, float maxDistance, float& length)
{
    if (!(maxDistance > 0.0f) || ray.direction.SqrMagnitude() < 0.5f)
        return false;
    length = std::min(maxDistance, kMaxRayLength);
    return true;
}
} // namespace

bool BulletWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool triggers)
{
    float length = 0.0f;
    if (!RayLength(ray, maxDistance, length))
        return false;
    Sync();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 direction = ToBullet(ray.direction);
    ClosestRay walk(from, direction, length, layerMask, triggers);
    broadphase->rayTest(from, from + direction * length, walk);
    if (!walk.collider)
        return false;
    Fill(hit, *walk.collider, FromBullet(from + direction * walk.distance), FromBullet(walk.normal), walk.distance);
    return true;
}

int BulletWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                            bool triggers)
{
    float length = 0.0f;
    if (results.empty() || !RayLength(ray, maxDistance, length))
        return 0;
    Sync();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 direction = ToBullet(ray.direction);
    NearestRays walk(results, from, direction, length, layerMask, triggers);
    broadphase->rayTest(from, from + direction * length, walk);
    return static_cast<int>(walk.count);
}

int BulletWorld::OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                               bool triggers)
{
    if (results.empty() || !(radius >= 0.0f))
        return 0;
    Sync();
    const btVector3 center = ToBullet(position);
    const btVector3 reach(radius, radius, radius);
    SphereOverlap overlap(results, center, radius, layerMask, triggers);
    broadphase->aabbTest(center - reach, center + reach, overlap);
    return static_cast<int>(overlap.count);
}

} // namespace Engine::PhysicsDetail
