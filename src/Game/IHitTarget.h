#pragma once

#include "Engine/Math/Vector3.h"

namespace Game
{

/// Something a player bullet breaks or pushes by itself (objects on the custom-interaction layers).
class IHitTarget
{
  public:
    virtual ~IHitTarget() = default;
    virtual void Shoot(float impulse, Engine::Vector3 hitPoint, Engine::Vector3 direction) = 0;
};

} // namespace Game
