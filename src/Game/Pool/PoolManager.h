#pragma once

#include <memory>

namespace Game::Pool
{

class PoolConfig;

/// Keeps deactivated pooled objects per kind for reuse. For now it only holds the pool
/// configuration that boot hands over; the pooling itself comes in a later step.
class PoolManager
{
  public:
    /// Shared by every gameplay scene; kept across scene reloads.
    static void SetPoolConfig(std::shared_ptr<const PoolConfig> poolConfig);
    /// Null until boot handed one over.
    static const std::shared_ptr<const PoolConfig>& Config();

  private:
    static inline std::shared_ptr<const PoolConfig> config;
};

} // namespace Game::Pool
