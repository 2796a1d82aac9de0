#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class GameObject;
}

namespace Game::Bullets
{

class BulletController;

/// What a player bullet needs from the pool: hit effects to spawn and a place to go back to. By
/// default the scene's PoolManager serves (without one a hit spawns no effect and a finished
/// bullet only deactivates); tests install their own.
class IBulletPool
{
  public:
    virtual ~IBulletPool() = default;
    /// A prepared item of `type` at the pose, or null when the kind cannot be spawned.
    virtual Engine::GameObject* SpawnObject(Pool::PoolItemType type, Engine::Vector3 position,
                                            Engine::Quaternion rotation) = 0;
    /// Takes back a bullet that has already deactivated itself.
    virtual void ReturnToPool(BulletController& bullet) = 0;

    /// The installed pool, else the one over PoolManager. An installed pool must outlive its
    /// installation; null puts PoolManager back.
    static IBulletPool* Current() { return current ? current : &Shared(); }
    static void SetCurrent(IBulletPool* pool) { current = pool; }
    static IBulletPool& Shared();

  private:
    static inline IBulletPool* current = nullptr;
};

} // namespace Game::Bullets
