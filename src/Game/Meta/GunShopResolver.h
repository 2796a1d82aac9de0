#pragma once

#include "Game/Configs/GunType.h"

#include <vector>

namespace Game::Configs
{
class WeaponSkinInfo;
}

namespace Game::Meta
{

/// Which weapons the weapon shop offers.
class GunShopResolver
{
  public:
    /// One offer while the player owns fewer than two weapons, else up to two.
    static std::vector<const Configs::WeaponSkinInfo*> GetShopSlots();
    /// Shop weapons the player does not own, weakest first, pistols before automatics before
    /// shotguns on the same level, catalogue order on full ties.
    static std::vector<const Configs::WeaponSkinInfo*> GetOrderedSkinInfos();
    static int GunTypeToOrder(Configs::GunType type);
};

} // namespace Game::Meta
