#pragma once

#include "Engine/Content/Record.h"
#include "Game/Configs/CatalogueChecks.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Game::Configs
{

/// One effect played when something collapses.
class CollapseEffect
{
  public:
    int Id() const { return _id; }
    const std::shared_ptr<const Engine::Prefab>& CollapseEffectPrefab() const { return _collapseEffectPrefab; }

    friend void from_json(const Engine::Json& json, CollapseEffect& value);
    friend void to_json(Engine::Json& json, const CollapseEffect& value);

  private:
    int _id = 0;
    std::shared_ptr<const Engine::Prefab> _collapseEffectPrefab;
};
SPIRE_RECORD(CollapseEffect, _id, _collapseEffectPrefab)

/// The collapse effect catalogue. Kept for completeness: no flow of the game reads it yet, and no
/// file ships. Read-only once loaded.
class CollapseEffectCustomizationConfig
{
  public:
    static constexpr std::string_view ResourcePath = "Configs/CollapseEffectCustomizationConfig";

    std::span<const CollapseEffect> CollapseEffects() const { return _collapseEffects; }
    int DefaultEffectId() const { return _defaultEffectId; }

    /// The first entry with the id, else the default entry, else null. Changes nothing.
    const CollapseEffect* GetCollapseEffect(int ballSkinId) const;

    /// Throws Engine::FieldError for a repeated id or a default that names no entry.
    void Validate() const;

    friend void from_json(const Engine::Json& json, CollapseEffectCustomizationConfig& value);
    friend void to_json(Engine::Json& json, const CollapseEffectCustomizationConfig& value);

  private:
    const CollapseEffect* Find(int id) const;

    std::vector<CollapseEffect> _collapseEffects;
    int _defaultEffectId = 0;
};
SPIRE_RECORD(CollapseEffectCustomizationConfig, _collapseEffects, _defaultEffectId)

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::CollapseEffectCustomizationConfig)
