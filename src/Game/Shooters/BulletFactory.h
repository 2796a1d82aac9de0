#pragma once

namespace Game::Bullets
{
class BulletController;
}

namespace Game::Shooters
{

class WeaponData;

/// Spawns the player's bullets from the pool.
class BulletFactory
{
  public:
    /// The weapon's bullet from the installed pool, prepared and put at the muzzle; explodable
    /// when asked. Null when there is no pool or the pool hands out no bullet of that kind;
    /// the caller reports it.
    static Bullets::BulletController* CreateBullet(const WeaponData& weaponData, bool isExplodable);
};

} // namespace Game::Shooters
