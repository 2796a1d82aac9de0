/*
 * Turns a collider's local shape into scaled dimensions and world bounds, and tells PhysicsWorld
 * about its changes. Enabling adds the collider and disabling removes it. Setters report an edit
 * only while _state is set; otherwise the value is just stored.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

SPIRE_COMPONENT(Collider, _isTrigger, _center)

ColliderGeometry ColliderGeometry::Scaled(Vector3 scale) const
{
    const Vector3 a{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    ColliderGeometry g = *this;
    // The centre keeps the scale's sign, so mirroring moves the shape to the other side; the
    // dimensions below use absolute values.
    g.center = Vector3::Scale(center, scale);
    switch (shape)
    {
        case ColliderShape::Box:
            g.size = Vector3::Scale({std::abs(size.x), std::abs(size.y), std::abs(size.z)}, a);
            break;
        case ColliderShape::Sphere:
            // A sphere stays a sphere, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            g.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
            break;
        case ColliderShape::Capsule: {
            const int axis = std::clamp(direction, 0, 2);
            g.direction = axis;
            g.radius = std::abs(radius) * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            g.height = std::max(std::abs(height) * a[axis], 2.0f * g.radius);
            break;
        }
    }
    return g;
}

Collider::~Collider()
{
    if (_state)
        PhysicsWorld::Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger)
{
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    if (_state)
        PhysicsWorld::Changed(*this);
}

void Collider::SetCenter(Vector3 center)
{
    _center = center;
    GeometryChanged();
}

void Collider::GeometryChanged()
{
    if (_state)
        PhysicsWorld::Changed(*this);
}

Bounds Collider::Bounds() const
{
    const Transform& t = GetTransform();
    const ColliderGeometry local = Geometry();
    const ColliderGeometry g = local.Scaled(t.LossyScale());
    // Takes the unscaled centre, as g.center already carries the scale.
    const Vector3 center = t.TransformPoint(local.center);
    const Quaternion rotation = t.Rotation();
    const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    Vector3 extents{};
    switch (g.shape)
    {
        case ColliderShape::Box:
            for (int i = 0; i < 3; ++i)
            {
                // Summing the absolute components of the rotated half edges gives the enclosing
                // axis-aligned box: a unit cube turned 45 degrees about Y gets extents near 0.707
                // in x and z.
                const Vector3 half = axes[i] * (g.size[i] * 0.5f);
                extents += Vector3{std::abs(half.x), std::abs(half.y), std::abs(half.z)};
            }
            break;
        case ColliderShape::Sphere:
            extents = Vector3::One() * g.radius;
            break;
        case ColliderShape::Capsule: {
            // Half the segment between the cap centres. Scaled() keeps the height at least twice
            // the radius, so this is never negative, and at zero the bounds are a sphere's.
            const Vector3 half = axes[g.direction] * (g.height * 0.5f - g.radius);
            extents = Vector3{std::abs(half.x), std::abs(half.y), std::abs(half.z)} + Vector3::One() * g.radius;
            break;
        }
    }
    Engine::Bounds bounds;
    bounds.center = center;
    bounds.extents = extents;
    return bounds;
}

Rigidbody* Collider::AttachedRigidbody() const
{
    return _state ? PhysicsWorld::AttachedBody(*this) : nullptr;
}

void Collider::OnEnable()
{
    PhysicsWorld::Add(*this);
}

void Collider::OnDisable()
{
    PhysicsWorld::Remove(*this);
}

} // namespace Engine
