/*
 * Holds a box's edge lengths and hands them out unscaled as a ColliderGeometry; SetSize reports
 * each new size through GeometryChanged.
 */
#include "Engine/Physics/BoxCollider.h"

#include "Engine/Content/ComponentRegistry.h"

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(BoxCollider, Collider, _size)

void BoxCollider::SetSize(Vector3 size)
{
    _size = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::Geometry() const
{
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = Center();
    g.size = _size;
    return g;
}

} // namespace Engine
