/*
 * Builds the shop's weapon offers by filtering the catalogue down to unowned shop weapons, sorting
 * them and cutting the list to the slot count. Nothing is cached, so each call reads the saved
 * ownership again, and the results are non-owning pointers to catalogue entries.
 */
#include "Game/Meta/GunShopResolver.h"

#include "Game/Configs/WeaponCustomizationConfig.h"
#include "GlobalSettings.h"
#include "Var.h"

#include <algorithm>

namespace Game::Meta
{

// A value outside the three cases ranks 0, ahead of pistols.
int GunShopResolver::GunTypeToOrder(Configs::GunType type)
{
    switch (type)
    {
        case Configs::GunType::Pistol:
            return 100;
        case Configs::GunType::Automate:
            return 200;
        case Configs::GunType::Shotgun:
            return 300;
    }
    return 0;
}

std::vector<const Configs::WeaponSkinInfo*> GunShopResolver::GetOrderedSkinInfos()
{
    const std::vector<int> owned = Var::GetOwnedWeapons().value_or(std::vector<int>{});
    std::vector<const Configs::WeaponSkinInfo*> offered;
    for (const Configs::WeaponSkinInfo& weapon : GlobalSettings::GetWeaponInfos())
        if (weapon.AvailableInShop() && std::find(owned.begin(), owned.end(), weapon.Id()) == owned.end())
            offered.push_back(&weapon);
    // The sort must be stable to keep catalogue order on ties. A level 1 shotgun precedes a level
    // 2 pistol, since type counts only within a level.
    std::stable_sort(offered.begin(), offered.end(), [](const auto* a, const auto* b) {
        if (a->GunLevel() != b->GunLevel())
            return a->GunLevel() < b->GunLevel();
        return GunTypeToOrder(a->GunType()) < GunTypeToOrder(b->GunType());
    });
    return offered;
}

std::vector<const Configs::WeaponSkinInfo*> GunShopResolver::GetShopSlots()
{
    std::vector<const Configs::WeaponSkinInfo*> ordered = GetOrderedSkinInfos();
    const size_t owned = Var::GetOwnedWeapons().value_or(std::vector<int>{}).size();
    const size_t slots = owned < 2 ? 1 : 2;
    // Only ever shortens: resizing a shorter list would pad it with null pointers.
    if (ordered.size() > slots)
        ordered.resize(slots);
    return ordered;
}

} // namespace Game::Meta
