#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Game/Pool/PoolItemType.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine
{
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Game::Pool
{

class IPoolItem;
class PoolConfig;

/// Keeps deactivated pooled objects per kind and hands the most recently returned one out again,
/// so bullets and effects are made once and never destroyed during play. One per gameplay scene:
/// the level controller makes it and calls DeInit when the scene ends.
class PoolManager
{
  public:
    static constexpr int KindCount = static_cast<int>(PoolItemType::SuperBulletShotgun) + 1;
    static constexpr std::string_view ConfigFile = "Configs/PoolConfig.json";

    /// Takes the templates of Config() (the low-effects variants when
    /// GlobalSettings::PerformanceLowEffects is set) and makes the first bullets' and explosions'
    /// effects now, so the first shots make nothing.
    PoolManager();
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    /// Forgets every kept object and template; no manager is current afterwards.
    void DeInit();

    /// Shared by every gameplay scene; kept across scene reloads.
    static void SetPoolConfig(std::shared_ptr<const PoolConfig> poolConfig);
    /// Null until boot handed one over.
    static const std::shared_ptr<const PoolConfig>& Config();
    /// The current manager, or null.
    static PoolManager* Instance() { return instance; }

    /// Null (and an error logged once per kind) when the pool configuration has no template for
    /// the kind, or no manager is current.
    static Engine::GameObject* SpawnObject(PoolItemType type, Engine::Vector3 position, Engine::Quaternion rotation);
    static Engine::GameObject* SpawnObject(PoolItemType type);
    /// Under `parent` at local position zero and no local rotation.
    static Engine::GameObject* SpawnObject(PoolItemType type, Engine::Transform& parent);
    /// Moves the item's object to the scene root and keeps it for the next spawn of its kind. The
    /// item deactivates itself first.
    static void ReturnToPool(IPoolItem& item);

    /// Objects of the kind waiting for reuse.
    int PooledCount(PoolItemType type) const;
    /// Whether the kind can be spawned.
    bool HasTemplate(PoolItemType type) const;

  private:
    IPoolItem* Take(PoolItemType type);
    void Put(IPoolItem& item);
    void Preload(PoolItemType type, int count);

    static inline std::shared_ptr<const PoolConfig> config;
    static inline PoolManager* instance = nullptr;

    std::array<std::vector<Engine::Ref<Engine::GameObject>>, KindCount> _pool;
    std::array<std::shared_ptr<const Engine::Prefab>, KindCount> _itemPrototypes;
    /// Kinds whose missing template was already reported, so a gun firing one logs once.
    std::array<bool, KindCount> _reportedMissing{};
};

} // namespace Game::Pool
