/*
 * Turns the weapon price text into a table from id to cost and answers lookups from it. Each
 * lookup calls Refresh first, which rebuilds the table only when the remote or local text has
 * changed, so callers need no loading step. Negative prices are replaced during the build, so a
 * lookup never returns one.
 */
#include "Game/Meta/WeaponCostConfigs.h"

#include "Engine/Core/Log.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Configs/WeaponCost.h"
#include "RemoteConfigWrapper.h"
#include "Utils/JsonHelper.h"

#include <optional>
#include <vector>

namespace Game::Meta
{

namespace
{
constexpr const char* kCostKey = "weapon_cost_config";

// Returns nullopt only for text that does not parse; a valid empty list gives an empty table and
// triggers no fallback. Exceptions other than FormatError pass through.
std::optional<std::unordered_map<int, int>> ReadCosts(const std::string& text, const char* origin)
{
    try
    {
        std::unordered_map<int, int> costs;
        for (const Configs::WeaponCost& entry : Utils::JsonHelper::FromJson<Configs::WeaponCost>(text))
            costs[entry.id] = entry.cost;
        return costs;
    }
    catch (const Utils::FormatError& e)
    {
        Engine::Log::Warning("{} ({}): {}; using the local default prices", kCostKey, origin, e.what());
        return std::nullopt;
    }
}
} // namespace

WeaponCostConfigs& WeaponCostConfigs::Instance()
{
    static WeaponCostConfigs instance;
    return instance;
}

void WeaponCostConfigs::Refresh()
{
    // Built once per text: a record delivered after the first use still takes effect.
    const std::string remote = RemoteConfigWrapper::WeaponsCostConfig();
    const std::string& localValue = RemoteConfigWrapper::LocalConfig().weapon_cost_config;
    const std::string local = RemoteConfigWrapper::GetConfigWithOtherFile(localValue, localValue);
    // _built covers the first call, when the stored texts have not been filled yet and comparing
    // them proves nothing.
    if (_built && remote == _remoteText && local == _localText)
        return;
    _built = true;
    _remoteText = remote;
    _localText = local;
    std::optional<std::unordered_map<int, int>> localCosts = remote == local ? std::nullopt : ReadCosts(local, "local");
    std::optional<std::unordered_map<int, int>> costs = ReadCosts(remote, "remote");
    // If the local text fails as well, the table ends up empty and each weapon costs 0.
    if (!costs)
        costs = localCosts ? localCosts : ReadCosts(local, "local");
    _costsDictionary = costs.value_or(std::unordered_map<int, int>{});
    for (auto& [id, cost] : _costsDictionary)
    {
        if (cost >= 0)
            continue;
        // A remote price of -5 becomes 200 if the local list says 200, and 0 if the local price is
        // missing or negative too. It is also 0 when both texts are equal, as localCosts is then
        // left empty.
        int fallback = 0;
        if (localCosts)
            if (auto it = localCosts->find(id); it != localCosts->end() && it->second >= 0)
                fallback = it->second;
        Engine::Log::Warning("{}: weapon {} costs {}; using {}", kCostKey, id, cost, fallback);
        cost = fallback;
    }
}

int WeaponCostConfigs::GetCost(int weaponId)
{
    Refresh();
    const auto it = _costsDictionary.find(weaponId);
    return it == _costsDictionary.end() ? 0 : it->second;
}

} // namespace Game::Meta
