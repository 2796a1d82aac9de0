#pragma once

// Helpers for benchmarks that set an engine scene beside the same shapes in Bullet called directly.

#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <memory>

namespace Bench
{

inline btVector3 Bt(Engine::Vector3 v)
{
    return {v.x, v.y, v.z};
}

inline btQuaternion Bt(Engine::Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

/// The Bullet shape the engine builds for `collider`, at its object's world scale.
inline std::unique_ptr<btCollisionShape> BulletShapeOf(const Engine::Collider& collider)
{
    using Engine::ColliderShape;
    const Engine::ColliderGeometry g = collider.Geometry().Scaled(collider.GetTransform().LossyScale());
    if (g.shape == ColliderShape::Box)
        return std::make_unique<btBoxShape>(Bt(g.size * 0.5f));
    if (g.shape == ColliderShape::Sphere)
        return std::make_unique<btSphereShape>(g.radius);
    if (g.direction == 0)
        return std::make_unique<btCapsuleShapeX>(g.radius, g.height - 2 * g.radius);
    if (g.direction == 2)
        return std::make_unique<btCapsuleShapeZ>(g.radius, g.height - 2 * g.radius);
    return std::make_unique<btCapsuleShape>(g.radius, g.height - 2 * g.radius);
}

} // namespace Bench
