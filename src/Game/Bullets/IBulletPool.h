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

/// What a player bullet needs from the pool: hit effects to spawn and a place to go back to. The
/// gameplay scene installs its pool here; without one a hit spawns no effect and a finished
/// bullet only deactivates.
class IBulletPool
{
  public:
    virtual ~IBulletPool() = default;
    /// A prepared item of `type` at the pose, or null when the kind cannot be spawned.
    virtual Engine::GameObject* SpawnObject(Pool::PoolItemType type, Engine::Vector3 position,
                                            Engine::Quaternion rotation) = 0;
    /// Takes back a bullet that has already deactivated itself.
    virtual void ReturnToPool(BulletController& bullet) = 0;

    /// Null when none is installed. The pool must outlive its installation.
    static IBulletPool* Current() { return current; }
    static void SetCurrent(IBulletPool* pool) { current = pool; }

  private:
    static inline IBulletPool* current = nullptr;
};

} // namespace Game::Bullets
