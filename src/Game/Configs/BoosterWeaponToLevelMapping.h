#pragma once

#include "Engine/Content/Record.h"

#include <vector>

namespace Game::Configs
{

/// A weapon trial fixed to a level: weapon skin `id` is lent on level `level`.
struct WeaponIdToLevelMapping
{
    int id = 0;
    int level = 0;
};
SPIRE_RECORD(WeaponIdToLevelMapping, id, level)

/// The remote "booster_weapon_to_level_mapping" value: {"mappings": [{"id": 4, "level": 6}, ...]}.
struct BoosterWeaponToLevelMapping
{
    std::vector<WeaponIdToLevelMapping> mappings;
};
SPIRE_RECORD(BoosterWeaponToLevelMapping, mappings)

} // namespace Game::Configs
