#pragma once

#include <string>
#include <unordered_map>

namespace Game::Meta
{

/// The weapon shop's prices, from the remote list ("weapon_cost_config"). A later entry for the
/// same id replaces the earlier one; a weapon the list does not name costs 0. A list that does
/// not parse, or a negative price, is logged once with the key and the local default is used
/// instead (the list, or that weapon's local price).
class WeaponCostConfigs
{
  public:
    static WeaponCostConfigs& Instance();
    int GetCost(int weaponId);

  private:
    void Refresh();

    std::string _remoteText;
    std::string _localText;
    bool _built = false;
    std::unordered_map<int, int> _costsDictionary;
};

} // namespace Game::Meta
