#include "Game/Pool/PoolManager.h"

#include "Game/Pool/PoolConfig.h"

namespace Game::Pool
{

void PoolManager::SetPoolConfig(std::shared_ptr<const PoolConfig> poolConfig)
{
    config = std::move(poolConfig);
}

const std::shared_ptr<const PoolConfig>& PoolManager::Config()
{
    return config;
}

} // namespace Game::Pool
