#pragma once

#include "Game/Pool/PoolItemType.h"

namespace Engine
{
class GameObject;
}

namespace Game::Pool
{

/// A component on the root of a pooled object. The pool sets the kind when it makes the object;
/// PrepareSpawn readies it for another use and ReturnToPool deactivates it and hands it back
/// (PoolManager::ReturnToPool).
class IPoolItem
{
  public:
    virtual ~IPoolItem() = default;
    virtual PoolItemType GetPoolItemType() const = 0;
    virtual void SetPoolItemType(PoolItemType type) = 0;
    virtual Engine::GameObject& GetPoolObject() = 0;
    virtual void PrepareSpawn() = 0;
    virtual void ReturnToPool() = 0;
};

} // namespace Game::Pool
