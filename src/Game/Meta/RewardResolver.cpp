/*
 * Chooses the next weapon or character skin to give away, and records new ownership. The choosing
 * methods leave the saves alone, so nothing is granted until one of the Set...Owned methods is
 * called. Those three share one order: count what is owned, log the event, then save.
 */
#include "Game/Meta/RewardResolver.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Core/CommaList.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Var.h"

#include <algorithm>
#include <string>

namespace Game::Meta
{

namespace
{
bool Owns(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A save without a list counts as owning nothing.
int OwnedCount(const std::optional<std::vector<int>>& owned)
{
    return owned ? static_cast<int>(owned->size()) : 0;
}
} // namespace

int RewardResolver::NextWeaponId()
{
    const std::span<const int> order = GlobalSettings::GetWeaponRewardOrder();
    if (!order.empty())
    {
        // Before the first level reward there is no previous index; start the order then.
        const int count = std::max(Var::LevelRewardsCount(), 1);
        const int n = static_cast<int>(order.size());
        // The count is 1-based and wraps. With three entries, counts 0 and 1 give index 0, count 3
        // gives index 2 and count 4 starts over at 0. Ownership is not looked at on this path.
        return order[static_cast<size_t>((count - 1) % n)];
    }

    const auto* selected = GlobalSettings::GetCurrentWeaponSkinInfo();
    // -1 stands for no held weapon. It is also the result when, in addition, the catalogue is
    // empty, so a caller can receive it.
    const int selectedId = selected ? selected->Id() : -1;
    const std::vector<int> owned = Var::GetOwnedWeapons().value_or(std::vector<int>{});
    std::vector<int> candidates;
    std::vector<int> others;
    // One pass fills both lists: others takes each weapon except the held one, candidates only
    // those of them not yet owned.
    for (const Configs::WeaponSkinInfo& weapon : GlobalSettings::GetWeaponInfos())
    {
        if (weapon.Id() == selectedId)
            continue;
        others.push_back(weapon.Id());
        if (!Owns(owned, weapon.Id()))
            candidates.push_back(weapon.Id());
    }
    const std::vector<int>& pool = candidates.empty() ? others : candidates;
    if (pool.empty())
        return selectedId; // a catalogue of one weapon: there is nothing else to give
    // The upper argument is the pool's size, which is not a valid index, so this relies on Range
    // leaving it out.
    return pool[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
}

std::vector<int> RewardResolver::GetOrderCharacters()
{
    const std::string text = RemoteConfigWrapper::CharacterSkinOrder();
    std::vector<int> order;
    const Engine::CommaListResult result = Engine::ParseCommaList(text, order, Engine::EmptyItems::Skip);
    if (!result.Ok())
    {
        // Remembers the last faulty text across calls, since the list is parsed again on each call
        // and would otherwise log the same warning every time.
        static std::string reported;
        if (reported != text)
            Engine::Log::Warning("character_skin_order: skipped {} piece(s) that are not ids, the first '{}'",
                                 result.badItems, result.firstBad);
        reported = text;
    }
    return order;
}

const Configs::CharacterSkinInfo* RewardResolver::NextCharacterSkinId()
{
    const std::vector<int> owned = Var::GetOwnedCharacters().value_or(std::vector<int>{});
    const std::vector<int> skipped = Var::GetSkipCharacters();
    for (int id : GetOrderCharacters())
    {
        if (Owns(owned, id) || Owns(skipped, id))
            continue;
        // An id that the catalogue lacks matches nothing here, and the outer loop moves on to the
        // next id in the order.
        for (const Configs::CharacterSkinInfo& skin : GlobalSettings::GetCharacterInfos())
            if (skin.Id() == id)
                return &skin;
    }
    // Also the result for an empty order.
    return nullptr;
}

void RewardResolver::SetWeaponOwned(int ballId, RewardSource source)
{
    const Configs::WeaponSkinInfo* weapon = GlobalSettings::GetWeaponSkinInfo(ballId);
    // Taken before the save, so a player with two weapons who gets a new one is logged with 2, not
    // 3. An id unknown to the catalogue is logged with an empty name and still saved.
    const int count = OwnedCount(Var::GetOwnedWeapons());
    Analytics::LogAnalytics::ItemObtained(weapon ? weapon->Name() : std::string(), "weapon", static_cast<int>(source),
                                          count);
    Var::SetOwnedWeapon(ballId);
}

// Takes the catalogue entry instead of an id, so the name needs no lookup.
void RewardResolver::SetCharacterOwned(const Configs::CharacterSkinInfo& skin, RewardSource source)
{
    const int count = OwnedCount(Var::GetOwnedCharacters());
    Analytics::LogAnalytics::ItemObtained(skin.Name(), "character", static_cast<int>(source), count);
    Var::SetOwnedCharacter(skin.Id());
}

// Treats an unknown id as SetWeaponOwned does: empty name in the event, id still saved.
void RewardResolver::SetHelicopterOwned(int skinId, RewardSource source)
{
    const Configs::HelicopterSkinInfo* helicopter = GlobalSettings::GetHelicopterSkinInfo(skinId);
    const int count = OwnedCount(Var::GetOwnedHelicopters());
    Analytics::LogAnalytics::ItemObtained(helicopter ? helicopter->Name() : std::string(), "helicopter",
                                          static_cast<int>(source), count);
    Var::SetOwnedHelicopters(skinId);
}

} // namespace Game::Meta
