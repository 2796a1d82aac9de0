/*
 * Takes a bullet of the weapon's kind from the current pool at the muzzle's pose and returns it
 * not yet launched; the caller gives it its velocity through Init.
 */
#include "Game/Shooters/BulletFactory.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/Bullets/BulletController.h"
#include "Game/Bullets/IBulletPool.h"
#include "Game/Shooters/WeaponData.h"

namespace Game::Shooters
{

Bullets::BulletController* BulletFactory::CreateBullet(const WeaponData& weaponData, bool isExplodable)
{
    const Pool::PoolItemType type = weaponData.BulletPrefab();
    const Engine::Transform& muzzle = weaponData.ShootPoint();
    Bullets::IBulletPool* pool = Bullets::IBulletPool::Current();
    // Null is passed along from pool to object to bullet, so the single check below covers all
    // three failures.
    Engine::GameObject* object = pool ? pool->SpawnObject(type, muzzle.Position(), muzzle.Rotation()) : nullptr;
    Bullets::BulletController* bullet = object ? object->GetComponent<Bullets::BulletController>() : nullptr;
    if (!bullet)
        return nullptr;
    bullet->GetTransform().SetPosition(muzzle.Position());
    if (isExplodable)
        bullet->MakeExplodable();
    return bullet;
}

} // namespace Game::Shooters
