#pragma once

#include "Game/Customization/ISkinInfoCustomizeAdapter.h"

#include <memory>
#include <span>
#include <vector>

namespace Game::Configs
{
class WeaponSkinInfo;
class CharacterSkinInfo;
class HelicopterSkinInfo;
} // namespace Game::Configs

namespace Game::Configs::CustomizeScreenAdapters
{

/// A weapon: selecting it stores its id and hands the new gun to the weapon holder.
class WeaponSkinInfoCustomizeAdapter final : public ISkinInfoCustomizeAdapter
{
  public:
    explicit WeaponSkinInfoCustomizeAdapter(const WeaponSkinInfo& skinInfo) : _skinInfo(&skinInfo) {}

    std::string GetIcon() const override;
    std::shared_ptr<const Engine::Prefab> Get3DObject() const override;
    SkinInfo3dUiParams Get3dUiParams() const override;
    void Select() const override;
    void SetOwned() const override;
    bool IsSelected() const override;
    bool IsOpen() const override;
    SkinInfoType GetSkinInfoType() const override { return SkinInfoType::Weapon; }
    int Id() const override;

    const WeaponSkinInfo& SkinInfo() const { return *_skinInfo; }

  private:
    const WeaponSkinInfo* _skinInfo;
};

/// An outfit part: selecting it stores it as the head, body or legs and dresses the player.
class CharacterSkinInfoCustomizeAdapter final : public ISkinInfoCustomizeAdapter
{
  public:
    explicit CharacterSkinInfoCustomizeAdapter(const CharacterSkinInfo& skinInfo) : _skinInfo(&skinInfo) {}

    /// No icon of its own; grids show the part type's picture in the part's colour.
    std::string GetIcon() const override { return {}; }
    std::shared_ptr<const Engine::Prefab> Get3DObject() const override;
    SkinInfo3dUiParams Get3dUiParams() const override;
    void Select() const override;
    void SetOwned() const override;
    bool IsSelected() const override;
    bool IsOpen() const override;
    SkinInfoType GetSkinInfoType() const override { return SkinInfoType::Character; }
    Engine::Color GetIconTint() const override;
    int Id() const override;

    const CharacterSkinInfo& SkinInfo() const { return *_skinInfo; }

  private:
    const CharacterSkinInfo* _skinInfo;
};

/// A helicopter skin: selecting it stores its id (the model takes it at the next level start).
class HelicopterSkinInfoCustomizeAdapter final : public ISkinInfoCustomizeAdapter
{
  public:
    explicit HelicopterSkinInfoCustomizeAdapter(const HelicopterSkinInfo& skinInfo) : _skinInfo(&skinInfo) {}

    std::string GetIcon() const override;
    std::shared_ptr<const Engine::Prefab> Get3DObject() const override { return nullptr; }
    SkinInfo3dUiParams Get3dUiParams() const override;
    void Select() const override;
    void SetOwned() const override;
    bool IsSelected() const override;
    bool IsOpen() const override;
    SkinInfoType GetSkinInfoType() const override { return SkinInfoType::Helicopter; }
    int Id() const override;

  private:
    const HelicopterSkinInfo* _skinInfo;
};

using AdapterList = std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>>;

/// One adapter per entry, in the entries' order.
class SkinInfoCustomizeAdaptersHelper
{
  public:
    static AdapterList Adapt(std::span<const WeaponSkinInfo* const> entries);
    static AdapterList Adapt(std::span<const CharacterSkinInfo* const> entries);
    static AdapterList Adapt(std::span<const HelicopterSkinInfo* const> entries);
};

} // namespace Game::Configs::CustomizeScreenAdapters
