#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Render/Material.h"
#include "Game/Configs/CatalogueChecks.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs
{

/// One helicopter paint job.
class HelicopterSkinInfo
{
  public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    /// Applied to the helicopter model.
    const Engine::Material& Material() const { return _material; }
    /// A sprite name of the UI atlas; empty for none.
    const std::string& Icon() const { return _icon; }

    friend void from_json(const Engine::Json& json, HelicopterSkinInfo& value);
    friend void to_json(Engine::Json& json, const HelicopterSkinInfo& value);

  private:
    int _id = 0;
    std::string _name;
    Engine::Material _material{};
    std::string _icon;
};
SPIRE_RECORD(HelicopterSkinInfo, _id, _name, _material, _icon)

/// The helicopter catalogue. Read-only once loaded; entries keep their addresses for the life of
/// the asset.
class HelicopterCustomizationConfig
{
  public:
    using SkinInfo = HelicopterSkinInfo;

    static constexpr std::string_view ResourcePath = "Configs/HelicopterCustomizationConfig";

    std::span<const SkinInfo> SkinInfos() const { return _skinInfos; }
    int DefaultSkinId() const { return _defaultSkinId; }

    /// The first entry with `skinId`. Without one, the default entry, which then also becomes the
    /// selected helicopter and is owned (added once); null when the default is missing too.
    const SkinInfo* GetSkinInfo(int skinId) const;
    /// The first entry with `skinId`, or null; changes nothing.
    const SkinInfo* FindSkinInfo(int skinId) const;

    /// Throws Engine::FieldError for an unknown or missing icon, a repeated id or a default that
    /// names no entry.
    void Validate() const;

    friend void from_json(const Engine::Json& json, HelicopterCustomizationConfig& value);
    friend void to_json(Engine::Json& json, const HelicopterCustomizationConfig& value);

  private:
    std::vector<SkinInfo> _skinInfos;
    int _defaultSkinId = 0;
};
SPIRE_RECORD(HelicopterCustomizationConfig, _skinInfos, _defaultSkinId)

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::HelicopterCustomizationConfig)
