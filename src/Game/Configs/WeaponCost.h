#pragma once

#include "Engine/Content/Record.h"

namespace Game::Configs
{

/// One entry of the remote weapon price list ("weapon_cost_config").
struct WeaponCost
{
    int id = 0;
    int cost = 0;
};
SPIRE_RECORD(WeaponCost, id, cost)

} // namespace Game::Configs
