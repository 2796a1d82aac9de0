#pragma once

#include "Engine/Content/Record.h"
#include "Game/Pool/PoolItemType.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Game::Pool
{

/// The template that one kind of pooled object is made from.
class PoolItemInfo
{
  public:
    PoolItemType Type() const { return _type; }
    /// Null until the template exists.
    const std::shared_ptr<const Engine::Prefab>& Prefab() const { return _prefab; }

    friend void from_json(const Engine::Json& json, PoolItemInfo& value);
    friend void to_json(Engine::Json& json, const PoolItemInfo& value);

  private:
    PoolItemType _type = PoolItemType::PlayerPistolBullet;
    std::shared_ptr<const Engine::Prefab> _prefab;
};
SPIRE_RECORD(PoolItemInfo, _type, _prefab)

/// Which template each pooled kind is made from, plus cheaper variants that replace some of them
/// on low-performance devices. Loaded at boot and handed to PoolManager::SetPoolConfig.
class PoolConfig
{
  public:
    static constexpr std::string_view ResourcePath = "Configs/PoolConfig";

    std::span<const PoolItemInfo> PoolItemInfos() const { return _poolItemInfos; }
    /// Used instead of the matching kinds of PoolItemInfos when effects are turned down.
    std::span<const PoolItemInfo> LowPoolItems() const { return _lowPoolItems; }

    friend void from_json(const Engine::Json& json, PoolConfig& value);
    friend void to_json(Engine::Json& json, const PoolConfig& value);

  private:
    std::vector<PoolItemInfo> _poolItemInfos;
    std::vector<PoolItemInfo> _lowPoolItems;
};
SPIRE_RECORD(PoolConfig, _poolItemInfos, _lowPoolItems)

} // namespace Game::Pool
