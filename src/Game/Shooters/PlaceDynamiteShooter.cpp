/*
 * Puts a charge on the tapped surface through the current IDynamitePlacement, which decides
 * whether one is allowed and takes it over; the shooter's own ammunition count is not used.
 */
#include "Game/Shooters/PlaceDynamiteShooter.h"

#include "Engine/Content/Prefab.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Quaternion.h"
#include "Game/Shooters/IDynamitePlacement.h"

namespace Game::Shooters
{

PlaceDynamiteShooter::PlaceDynamiteShooter(const ShooterInitializer& initializer) : Shooter(initializer) {}

Engine::Vector3 PlaceDynamiteShooter::PlacementPosition(Engine::Vector3 point, Engine::Vector3 normal)
{
    const Engine::Vector3 up = Engine::Vector3::Up();
    // For a wall hit at the origin with normal (0, 0, 1) the cross product is (-1, 0, 0), giving
    // (0.5, -0.5, 0.1).
    return point + normal * 0.1f - up * 0.5f - Engine::Vector3::Cross(normal, up) * 0.5f;
}

void PlaceDynamiteShooter::Shoot(const Engine::RaycastHit& hitInfo)
{
    IDynamitePlacement* placement = IDynamitePlacement::Current();
    if (!placement || !placement->CanPlaceBomb())
        return;
    const std::shared_ptr<const Engine::Prefab> prefab = placement->DynamitePrefab();
    if (!prefab)
        return;
    Engine::GameObject& dynamite = Engine::Instantiate(prefab, PlacementPosition(hitInfo.point, hitInfo.normal),
                                                       Engine::Quaternion::LookRotation(hitInfo.normal));
    // Handed over before ShotPerformed, so that event's handlers find the charge already with the
    // screen.
    placement->BombPlaced(dynamite);
    ShotPerformed.Invoke();
}

} // namespace Game::Shooters
