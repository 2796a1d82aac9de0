#pragma once

// Internal to the physics backend: the exact ray and sphere tests the queries run against each
// candidate the broadphase finds (box, sphere and capsule shapes; anything else never hits).
// Benchmarks call them too, to time Bullet's broadphase with the same tests and no engine around.

#include <btBulletCollisionCommon.h>

namespace Engine::PhysicsDetail
{

/// Where a ray from `origin` along the unit `direction`, starting outside the shape placed at
/// `pose`, meets its surface within maxDistance: the distance and the world normal there.
bool RayHits(const btTransform& pose, const btCollisionShape& shape, const btVector3& origin,
             const btVector3& direction, float maxDistance, float& distance, btVector3& normal);

/// Whether a sphere touches or overlaps the shape placed at `pose`.
bool SphereTouches(const btTransform& pose, const btCollisionShape& shape, const btVector3& center, float radius);

} // namespace Engine::PhysicsDetail
