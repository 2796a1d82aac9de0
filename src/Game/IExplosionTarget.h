#pragma once

#include "Engine/Math/Vector3.h"

namespace Game
{

/// Something that handles an explosion in its floor by itself (objects tagged "ITargetExplosion").
class IExplosionTarget
{
  public:
    virtual ~IExplosionTarget() = default;
    /// `effectiveRadius` is the reach the explosion acts within; `explosionRadius` and
    /// `explosionForce` are the explosive's own values for physics pushes.
    virtual void Explode(Engine::Vector3 explosionPosition, float effectiveRadius, float explosionRadius,
                         float explosionForce) = 0;
};

} // namespace Game
