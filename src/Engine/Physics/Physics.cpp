/*
 * Static front of the physics world: settings and queries are forwarded to PhysicsWorld, which
 * holds the state behind them. The one thing kept here is a running count of ray queries. Each ray
 * entry point bumps that count and then calls PhysicsWorld directly.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Physics/PhysicsWorld.h"

namespace Engine
{

namespace
{
// Private to this source file and only ever incremented, so resetting the physics world does not
// clear it; measure a span by subtracting two readings.
uint64_t rayQueries = 0;
} // namespace

uint64_t Physics::RayQueryCount()
{
    return rayQueries;
}

Vector3 Physics::Gravity()
{
    return PhysicsWorld::Gravity();
}

void Physics::SetGravity(Vector3 gravity)
{
    PhysicsWorld::SetGravity(gravity);
}

bool Physics::QueriesHitTriggers()
{
    return PhysicsWorld::QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    PhysicsWorld::SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // The world stores the opposite sense, whether layers collide, so the flag is inverted here
    // and again in the getter.
    PhysicsWorld::SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    return !PhysicsWorld::LayersCollide(layer1, layer2);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    ++rayQueries;
    return PhysicsWorld::Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    // Counted here because this overload bypasses the Ray one; forwarding to that instead would
    // count the query twice.
    ++rayQueries;
    return PhysicsWorld::Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    // The world call needs somewhere to write the hit; this one is dropped.
    RaycastHit hit;
    ++rayQueries;
    return PhysicsWorld::Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers)
{
    // One call adds one, however many hits are written.
    ++rayQueries;
    return PhysicsWorld::RaycastAll(ray, results, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers)
{
    return PhysicsWorld::OverlapSphere(position, radius, results, layerMask, triggers);
}

void Physics::SyncTransforms()
{
    PhysicsWorld::Sync();
}

void Physics::Simulate(float step)
{
    PhysicsWorld::Step(step);
}

} // namespace Engine
