#pragma once

#include "Game/GameLogic.h"
#include "Game/Shooters/Shooter.h"

#include <memory>
#include <vector>

namespace Engine
{
class Prefab;
class Transform;
} // namespace Engine

namespace Game::Configs
{
class ShootModeConfig;
}

namespace Game::Shooters
{

class WeaponData;

/// The shooters a level's game logic plays with.
class ShooterFabric
{
  public:
    /// - Default: one gun shooter on `weapon` (infinite, the bullet template as ammunition, the
    ///   bomb index, explosions flag and shoot timings of `config`). Without a weapon the gun
    ///   cannot be built: logged, empty list.
    /// - OnlyBombs: one bomb shooter (infinite, `bombPrefab` as ammunition) throwing from
    ///   `ballsShooter`.
    /// - PlaceDynamite: one dynamite shooter, when a place-dynamite screen is live
    ///   (IDynamitePlacement); without one the mode cannot be played: logged, and the Default
    ///   gun instead.
    /// - Any other logic: an empty list.
    static std::vector<std::unique_ptr<Shooter>> GetShooters(
        GameLogic logic, const Configs::ShootModeConfig& config, WeaponData* weapon, Engine::Transform* ballsShooter,
        std::shared_ptr<const Engine::Prefab> bulletPrefab, Engine::Transform* character = nullptr,
        std::shared_ptr<const Engine::Prefab> bombPrefab = nullptr);
};

} // namespace Game::Shooters
