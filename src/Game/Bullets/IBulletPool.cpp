/*
 * Forwards spawning and returning to the static PoolManager, through one stateless object that
 * serves whenever no other pool is installed.
 */
#include "Game/Bullets/IBulletPool.h"

#include "Game/Bullets/BulletController.h"
#include "Game/Pool/PoolManager.h"

namespace Game::Bullets
{
namespace
{
class PoolManagerBulletPool final : public IBulletPool
{
  public:
    Engine::GameObject* SpawnObject(Pool::PoolItemType type, Engine::Vector3 position,
                                    Engine::Quaternion rotation) override
    {
        return Pool::PoolManager::SpawnObject(type, position, rotation);
    }
    void ReturnToPool(BulletController& bullet) override { Pool::PoolManager::ReturnToPool(bullet); }
};
} // namespace

IBulletPool& IBulletPool::Shared()
{
    // Built on the first call and kept until the program exits, so callers may keep the reference.
    static PoolManagerBulletPool pool;
    return pool;
}

} // namespace Game::Bullets
