#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Game/Configs/CatalogueChecks.h"
#include "Game/Configs/GunType.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs
{

/// One weapon the player can own: a gun type, its strength rank within the type, the model held
/// in play and how that model sits in a UI slot.
class WeaponSkinInfo
{
  public:
    int Id() const { return _id; }
    Configs::GunType GunType() const { return _gunType; }
    /// Also the analytics item name and the purchase's item id.
    const std::string& Name() const { return _name; }
    bool IsPremium() const { return _isPremium; }
    /// Template of the weapon model; null until the model exists.
    const std::shared_ptr<const Engine::Prefab>& Prefab() const { return _skinPrefab; }
    Engine::Vector3 Ui3dPosition() const { return _ui3dPosition; }
    /// The rotation the authored Euler angles (degrees) describe.
    Engine::Quaternion Ui3dRotation() const { return Engine::Quaternion::Euler(_ui3dRotation); }
    Engine::Vector3 Ui3dScale() const { return _ui3dScale; }
    /// A sprite name of the UI atlas; empty for none.
    const std::string& Icon() const { return _icon; }
    /// Strength rank within the gun type (1 is the weakest).
    int GunLevel() const { return _gunLevel; }
    bool AvailableInShop() const { return _availableInShop; }

    friend void from_json(const Engine::Json& json, WeaponSkinInfo& value);
    friend void to_json(Engine::Json& json, const WeaponSkinInfo& value);

  private:
    int _id = 0;
    Configs::GunType _gunType = Configs::GunType::Pistol;
    std::string _name;
    bool _isPremium = false;
    std::shared_ptr<const Engine::Prefab> _skinPrefab;
    Engine::Vector3 _ui3dPosition{};
    /// Euler degrees.
    Engine::Vector3 _ui3dRotation{};
    Engine::Vector3 _ui3dScale = Engine::Vector3::One();
    std::string _icon;
    int _gunLevel = 1;
    bool _availableInShop = true;
};
SPIRE_RECORD(WeaponSkinInfo, _id, _gunType, _name, _isPremium, _skinPrefab, _ui3dPosition, _ui3dRotation, _ui3dScale,
             _icon, _gunLevel, _availableInShop)

/// The weapon catalogue: every weapon in catalogue order, the starting weapon and the order in
/// which level rewards hand weapons out. Read-only once loaded; entries keep their addresses for
/// the life of the asset.
class WeaponCustomizationConfig
{
  public:
    using SkinInfo = WeaponSkinInfo;
    using GunType = Configs::GunType;

    static constexpr std::string_view ResourcePath = "Configs/WeaponCustomizationConfig";

    std::span<const SkinInfo> SkinInfos() const { return _skinInfos; }
    /// Premium entries, catalogue order.
    std::vector<const SkinInfo*> PremiumSkinInfos() const;
    /// The other entries, catalogue order.
    std::vector<const SkinInfo*> NonPremiumSkinInfos() const;
    /// Weapon ids in level-reward order; may be empty.
    std::span<const int> RewardOrder() const { return _rewardOrder; }
    int DefaultSkinId() const { return _defaultSkinId; }

    /// The first entry with `skinId`. Without one, the default entry, which then also becomes the
    /// selected weapon and is owned (added once); null when the default is missing too.
    const SkinInfo* GetSkinInfo(int skinId) const;
    /// The first entry with `skinId`, or null; changes nothing.
    const SkinInfo* FindSkinInfo(int skinId) const;

    /// Throws Engine::FieldError for content the game cannot use: an unknown gun type or icon, a
    /// repeated id, a default or reward-order id that names no entry, a weapon without a model or
    /// an icon. Run when the asset loads.
    void Validate() const;

    friend void from_json(const Engine::Json& json, WeaponCustomizationConfig& value);
    friend void to_json(Engine::Json& json, const WeaponCustomizationConfig& value);

  private:
    std::vector<SkinInfo> _skinInfos;
    int _defaultSkinId = 0;
    std::vector<int> _rewardOrder;
};
SPIRE_RECORD(WeaponCustomizationConfig, _skinInfos, _defaultSkinId, _rewardOrder)

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::WeaponCustomizationConfig)
