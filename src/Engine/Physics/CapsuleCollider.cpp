/*
 * Holds a capsule's dimensions as given; each setter reports through GeometryChanged.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(CapsuleCollider, Collider, _radius, _height, _direction)

void CapsuleCollider::SetRadius(float radius)
{
    _radius = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    _height = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    _direction = direction;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const
{
    // Nothing is clamped here: Scaled() limits the direction to 0..2 and raises short heights, so
    // height 0.5 with radius 0.5 becomes 1 at unit scale.
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = Center();
    g.radius = _radius;
    g.height = _height;
    g.direction = _direction;
    return g;
}

} // namespace Engine
