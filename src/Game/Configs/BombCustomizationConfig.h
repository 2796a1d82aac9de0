#pragma once

#include "Engine/Content/Record.h"
#include "Game/Configs/CatalogueChecks.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs
{

/// One bomb skin: the thrown model, its explosion and how hard it pushes.
class BombInfo
{
  public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    /// The thrown bomb model (carries a BombScript).
    const std::shared_ptr<const Engine::Prefab>& BombPrefab() const { return _bombPrefab; }
    const std::shared_ptr<const Engine::Prefab>& ExplosionPrefab() const { return _explosionPrefab; }
    /// Seconds the explosion effect lasts.
    float ExplosionEffectTime() const { return _explosionEffectTime; }
    /// A sprite name of the UI atlas; empty for none.
    const std::string& Icon() const { return _icon; }
    float ExplosionForce() const { return _explosionForce; }
    /// World units.
    float ExplosionRadius() const { return _explosionRadius; }

    friend void from_json(const Engine::Json& json, BombInfo& value);
    friend void to_json(Engine::Json& json, const BombInfo& value);

  private:
    int _id = 0;
    std::string _name;
    std::shared_ptr<const Engine::Prefab> _bombPrefab;
    std::shared_ptr<const Engine::Prefab> _explosionPrefab;
    float _explosionEffectTime = 1.0f;
    std::string _icon;
    float _explosionForce = 0.0f;
    float _explosionRadius = 0.0f;
};
SPIRE_RECORD(BombInfo, _id, _name, _bombPrefab, _explosionPrefab, _explosionEffectTime, _icon, _explosionForce,
             _explosionRadius)

/// The bomb catalogue ("Configs/BombCustomizationConfig"), handed to GlobalSettings::SetBombConfig
/// by the loading scene (or by the level when started straight into the gameplay scene).
/// Read-only once loaded.
class BombCustomizationConfig
{
  public:
    using BombInfo = Configs::BombInfo;

    static constexpr std::string_view ResourcePath = "Configs/BombCustomizationConfig";

    std::span<const BombInfo> BombInfos() const { return _bombInfos; }
    int DefaultBombId() const { return _defaultBombId; }

    /// The first entry with `bombId`, else the default entry, else null. Changes nothing.
    const BombInfo* GetBombInfo(int bombId) const;

    /// Throws Engine::FieldError for an unknown icon, a negative force, radius or effect time, a
    /// repeated id or a default that names no entry.
    void Validate() const;

    friend void from_json(const Engine::Json& json, BombCustomizationConfig& value);
    friend void to_json(Engine::Json& json, const BombCustomizationConfig& value);

  private:
    const BombInfo* Find(int bombId) const;

    std::vector<BombInfo> _bombInfos;
    int _defaultBombId = 0;
};
SPIRE_RECORD(BombCustomizationConfig, _bombInfos, _defaultBombId)

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::BombCustomizationConfig)
