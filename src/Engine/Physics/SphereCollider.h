#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine
{

class SphereCollider final : public Collider
{
    SPIRE_COMPONENT_BODY(SphereCollider)

  public:
    /// Local units; scaled by the largest axis of the transform's scale.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderGeometry Geometry() const override;

  private:
    float _radius = 0.5f;
};

} // namespace Engine
