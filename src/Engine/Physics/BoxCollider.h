#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine
{

class BoxCollider final : public Collider
{
    SPIRE_COMPONENT_BODY(BoxCollider)

  public:
    /// Full edge lengths in local units (before scale).
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    ColliderGeometry Geometry() const override;

  private:
    Vector3 _size = Vector3::One();
};

} // namespace Engine
