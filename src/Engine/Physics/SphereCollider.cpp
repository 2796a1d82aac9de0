/*
 * Describes a sphere to the physics code as a centre and a local radius, and calls GeometryChanged
 * after each SetRadius.
 */
#include "Engine/Physics/SphereCollider.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(SphereCollider, Collider, _radius)

void SphereCollider::SetRadius(float radius)
{
    _radius = radius;
    GeometryChanged();
}

ColliderGeometry SphereCollider::Geometry() const
{
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = Center();
    g.radius = _radius;
    return g;
}

} // namespace Engine
