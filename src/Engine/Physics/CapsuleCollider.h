#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine
{

/// A cylinder with hemispherical caps along one local axis.
class CapsuleCollider final : public Collider
{
    SPIRE_COMPONENT_BODY(CapsuleCollider)

  public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// End to end, caps included; a height below twice the radius gives a sphere.
    float Height() const { return _height; }
    void SetHeight(float height);
    /// Axis: 0 = X, 1 = Y, 2 = Z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    ColliderGeometry Geometry() const override;

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
