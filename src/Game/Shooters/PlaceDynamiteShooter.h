#pragma once

#include "Engine/Math/Vector3.h"
#include "Game/Shooters/Shooter.h"

namespace Game::Shooters
{

/// The PlaceDynamite shooter: a tap sticks a dynamite charge onto the tapped surface, as long as
/// the live place-dynamite screen (IDynamitePlacement) allows another one.
class PlaceDynamiteShooter final : public Shooter
{
  public:
    explicit PlaceDynamiteShooter(const ShooterInitializer& initializer = {});

    /// Places the screen's charge at the hit, facing out along the hit normal, and raises
    /// ShotPerformed; without a screen, or when it allows no more, nothing happens.
    void Shoot(const Engine::RaycastHit& hitInfo) override;

    /// Where a charge for a hit at `point` on a surface with unit normal `normal` goes: 0.1 out
    /// from the surface, half a unit lower and half a unit to the side (normal x world up).
    static Engine::Vector3 PlacementPosition(Engine::Vector3 point, Engine::Vector3 normal);
};

} // namespace Game::Shooters
