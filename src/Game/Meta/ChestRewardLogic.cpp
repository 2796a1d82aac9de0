/*
 * Runs the chests of one offer, from a JSON table of weighted reward sets to coins credited or
 * items recorded as owned. SelectCurrentRewardSet comes first; then each chest takes an OpenChest
 * call followed by GiveReward with its answer. That order matters because OpenChest advances the
 * chest count from which GiveReward derives the source of the reward. The parsed remote and local
 * tables are kept across offers, while the chosen set is a copy, so changes to it never reach
 * them.
 */
#include "Game/Meta/ChestRewardLogic.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Configs/SkinType.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Meta/MoneyAgent.h"
#include "Game/Meta/RewardResolver.h"
#include "Game/Player.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "SceneLinks.h"
#include "Utils/JsonHelper.h"
#include "Var.h"

#include <algorithm>
#include <cmath>

namespace Game::Meta
{

namespace
{
constexpr const char* kRewardsKey = "winscreen_chests_rewards";

using Configs::ChestReward;
using Source = MoneyAgent::MoneyChangeSource;

/// Drops or clamps what no chest can use; each problem is logged (once per table text, since the
/// parsed table is kept).
void Clean(std::vector<ChestReward>& table, const char* origin)
{
    for (size_t i = 0; i < table.size(); ++i)
    {
        ChestReward& set = table[i];
        // The finite test is needed besides the sign test, since NaN compares false with
        // everything and would pass as a weight.
        if (!std::isfinite(set.p) || set.p < 0.0f)
        {
            Engine::Log::Warning("{} ({}): config[{}].p = {} is not a weight; the set is never chosen", kRewardsKey,
                                 origin, i, set.p);
            set.p = 0.0f;
        }
        const size_t before = set.chests.size();
        // Zero amounts stay in the list; only negative ones go.
        std::erase_if(set.chests, [](int amount) { return amount < 0; });
        if (set.chests.size() != before)
            Engine::Log::Warning("{} ({}): config[{}].chests: dropped {} negative amount(s)", kRewardsKey, origin, i,
                                 before - set.chests.size());
        for (float& chance : set.best_reward.chests_p)
        {
            // 1.5 becomes 1 and -0.2 becomes 0, but infinity and NaN both become 0. NaN also
            // differs from every number, so the comparison below reports it too.
            const float clamped = std::isfinite(chance) ? std::clamp(chance, 0.0f, 1.0f) : 0.0f;
            if (clamped != chance)
                Engine::Log::Warning("{} ({}): config[{}].best_reward.chests_p holds {}, read as {}", kRewardsKey,
                                     origin, i, chance, clamped);
            chance = clamped;
        }
        if (set.best_reward.type == "money" && set.best_reward.value < 0)
        {
            Engine::Log::Warning("{} ({}): config[{}].best_reward.value = {} coins; the set is never chosen",
                                 kRewardsKey, origin, i, set.best_reward.value);
            // An empty type matches no prize kind in IsAvailable, which rules the set out while
            // the table keeps its indices.
            set.best_reward.type.clear();
        }
    }
}

// One cached table together with the text it came from; Rewards keeps one for the remote value and
// one for the local default.
struct ParsedTable
{
    std::string text;
    // Tells a cache that was never filled from one whose text is empty.
    bool parsed = false;
    bool ok = false;
    /// Whether "nothing to choose from" was logged for this text.
    bool emptyReported = false;
    std::vector<ChestReward> sets;
};

/// Parses `text` unless it is the text parsed last time; the table is kept for the run.
const ParsedTable& Parse(ParsedTable& cache, const std::string& text, const char* origin)
{
    // A text that failed is remembered as well, so it is neither parsed nor logged again until the
    // value changes.
    if (cache.parsed && cache.text == text)
        return cache;
    cache.text = text;
    cache.parsed = true;
    cache.emptyReported = false;
    // Cleared before parsing, so a text that does not parse leaves an empty table and not the sets
    // of the previous one.
    cache.sets.clear();
    try
    {
        cache.sets = Utils::JsonHelper::FromJson<ChestReward>(text);
        cache.ok = true;
        Clean(cache.sets, origin);
        Engine::Log::Debug("{}: {} reward set(s)", kRewardsKey, cache.sets.size());
    }
    catch (const Utils::FormatError& e)
    {
        cache.ok = false;
        Engine::Log::Warning("{} ({}): {}; using the local default table", kRewardsKey, origin, e.what());
    }
    return cache;
}

bool AnyAvailable(const std::vector<ChestReward>& sets)
{
    return std::any_of(sets.begin(), sets.end(),
                       [](const ChestReward& set) { return ChestRewardLogic::IsAvailable(set.best_reward); });
}

// Keeps the order of the input. The pointers refer to the elements behind the span, so they are
// valid only as long as those are.
template <class Info, class IsOpen> std::vector<const Info*> NotOwned(std::span<const Info> infos, IsOpen isOpen)
{
    std::vector<const Info*> out;
    for (const Info& info : infos)
        if (!isOpen(info.Id()))
            out.push_back(&info);
    return out;
}

template <class T> const T* PickOne(const std::vector<const T*>& items)
{
    // An empty list returns before the draw, so it uses up no random number.
    if (items.empty())
        return nullptr;
    return items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
}

// Head, body and legs are saved separately; only the selection of this part's type is replaced.
void SelectCharacterPart(const Configs::CharacterSkinInfo& part)
{
    switch (part.Type())
    {
        case Configs::SkinType::Head:
            Var::SetCharacterHeadSkinInfoId(part.Id());
            break;
        case Configs::SkinType::Body:
            Var::SetCharacterBodySkinInfoId(part.Id());
            break;
        case Configs::SkinType::Legs:
            Var::SetCharacterLegsSkinInfoId(part.Id());
            break;
    }
}
} // namespace

// Availability is checked anew on every call, so the result can move from the remote to the local
// table as the player wins items. The reference points into the cached tables and holds until
// their text changes.
const std::vector<ChestReward>& ChestRewardLogic::Rewards()
{
    static ParsedTable remote;
    static ParsedTable local;
    const ParsedTable& fromRemote = Parse(remote, RemoteConfigWrapper::WinscreenChestsRewards(), "remote");
    if (fromRemote.ok && AnyAvailable(fromRemote.sets))
        return fromRemote.sets;
    // Parse clears the flag for a new text, so each remote value is reported at most once in a
    // row.
    if (fromRemote.ok && !remote.emptyReported)
    {
        // An empty table, or one whose every prize is owned already: the local sets stand in.
        remote.emptyReported = true;
        Engine::Log::Warning("{} (remote): none of its {} reward set(s) can be chosen; using the local default table",
                             kRewardsKey, fromRemote.sets.size());
    }
    const std::string& localValue = RemoteConfigWrapper::LocalConfig().winscreen_chests_rewards;
    const ParsedTable& fromLocal =
        Parse(local, RemoteConfigWrapper::GetConfigWithOtherFile(localValue, localValue), "local default");
    // If the remote table failed to parse, a local one that did parse is returned even when all
    // its prizes are owned. If the remote one parsed, the local one must have something to offer
    // to replace it.
    if (fromLocal.ok && (AnyAvailable(fromLocal.sets) || !fromRemote.ok))
        return fromLocal.sets;
    // Whatever is returned here has no available set: either the remote table parsed without one,
    // or neither table parsed and this one is empty.
    return fromRemote.sets;
}

bool ChestRewardLogic::AnySetAvailable()
{
    return AnyAvailable(Rewards());
}

bool ChestRewardLogic::IsAvailable(const BestRewardConfig& best)
{
    // An item value of -1 stands for any item of the kind and is available while at least one is
    // not owned; other values name a single item.
    const int value = best.value;
    if (best.type == "money")
        return true;
    if (best.type == "gun")
        return value == -1 ? !NotOwned(GlobalSettings::GetWeaponInfos(), GlobalSettings::IsWeaponSkinOpen).empty()
                           : !GlobalSettings::IsWeaponSkinOpen(value);
    if (best.type == "character")
        return value == -1 ? !NotOwned(GlobalSettings::GetCharacterInfos(), GlobalSettings::IsCharacterSkinOpen).empty()
                           : !GlobalSettings::IsCharacterSkinOpen(value);
    if (best.type == "helicopter")
        return value == -1
                   ? !NotOwned(GlobalSettings::GetHelicopterInfos(), GlobalSettings::IsHelicopterSkinOpen).empty()
                   : !GlobalSettings::IsHelicopterSkinOpen(value);
    // Unknown kinds end up here, as do the sets whose type Clean emptied.
    return false;
}

void ChestRewardLogic::SelectCurrentRewardSet()
{
    const float v = Engine::Random::Value();
    // Holds copies, because the weights are normalised below over the available sets only.
    std::vector<ChestReward> available;
    float total = 0.0f;
    for (const ChestReward& set : Rewards())
        if (IsAvailable(set.best_reward))
        {
            available.push_back(set);
            total += set.p;
        }

    // All state of the previous offer is cleared before the early return, so an offer without a
    // set does not show old results.
    _currentRewardSet.reset();
    _moneyChests.clear();
    _openedMoneyChests.clear();
    _openedChests = 0;
    _bestRewardGiven = false;
    _lastMoneyReward = 0;
    if (available.empty())
    {
        Engine::Log::Warning("{}: no reward set is available; the chests hold nothing", kRewardsKey);
        return;
    }
    // Weights that add up to nothing leave every available set equally likely.
    for (ChestReward& set : available)
        set.p = total > 0.0f ? set.p / total : 1.0f / static_cast<float>(available.size());

    // Stands when only one set is available or when no interval below matches.
    size_t chosen = available.size() - 1;
    if (available.size() > 1)
    {
        float s = 0.0f;
        for (size_t i = 0; i < available.size(); ++i)
        {
            const float p = available[i].p;
            // Each set owns the interval from s, exclusive, to s + p, inclusive. Weights 1 and 3
            // become 0.25 and 0.75, so a draw of 0.2 picks the first set and 0.6 the second.
            if (p > 0.0f && s < v && v <= s + p)
            {
                chosen = i;
                break;
            }
            s += p;
        }
    }
    _currentRewardSet = std::move(available[chosen]);
    // A working copy that coin chests use up; the set keeps the full list for the refill in
    // GiveReward.
    _moneyChests = _currentRewardSet->chests;
}

bool ChestRewardLogic::OpenChest()
{
    // The zero-based index of this chest. The count goes up even when no prize is possible, since
    // it also labels the source of coins.
    const int k = _openedChests;
    ++_openedChests;
    if (_bestRewardGiven || !_currentRewardSet)
        return false;
    const std::vector<float>& chances = _currentRewardSet->best_reward.chests_p;
    // Chests beyond the list win for certain. With chances 0.2 and 0.5, the first chest wins on a
    // draw up to 0.2, the second up to 0.5 and the third without a draw; an empty list makes the
    // first chest win. This only decides: the prize counts as given once GiveReward is called with
    // true.
    if (k >= static_cast<int>(chances.size()))
        return true;
    return Engine::Random::Value() <= chances[static_cast<size_t>(k)];
}

namespace
{
// Expects the count after OpenChest, so the first chest is 1. Chests 2 and 3 have advert sources
// of their own; any other count is booked as free.
Source CoinSource(int openedChests)
{
    switch (openedChests)
    {
        case 2:
            return Source::Chest_Ad1;
        case 3:
            return Source::Chest_Ad2;
        default:
            return Source::Chest_Free;
    }
}
} // namespace

void ChestRewardLogic::GiveReward(bool best)
{
    if (!_currentRewardSet)
    {
        _lastMoneyReward = 0;
        return;
    }
    if (best)
    {
        GiveBestReward();
        return;
    }
    // Amounts are drawn without replacement: a list of 10, 20 and 50 pays each once in random
    // order, and the fourth coin chest starts again from all three.
    if (_moneyChests.empty())
        _moneyChests = _currentRewardSet->chests;
    // Still empty after the refill means the set has no coin amounts at all, so the chest pays
    // nothing.
    if (_moneyChests.empty())
    {
        _lastMoneyReward = 0;
        return;
    }
    const size_t index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_moneyChests.size())));
    const int amount = _moneyChests[index];
    _moneyChests.erase(_moneyChests.begin() + static_cast<std::ptrdiff_t>(index));
    _openedMoneyChests.push_back(amount);
    _lastMoneyReward = amount;
    MoneyAgent::ChangeMoneyAmount(amount, CoinSource(_openedChests), "");
}

// Reads the chosen set without a check; GiveReward has already returned when there is none.
void ChestRewardLogic::GiveBestReward()
{
    Engine::Log::Debug("best reward");
    // Set before the item is looked up, so the offer's one prize counts as spent even if a branch
    // below finds no item and returns.
    _bestRewardGiven = true;
    const BestRewardConfig& best = _currentRewardSet->best_reward;
    const RewardSource source = _openedChests == 1 ? RewardSource::Free : RewardSource::Ads;
    // Can be null; the selection and ownership are then still recorded, and only the immediate
    // change of appearance is skipped.
    Game::Player* player = SceneLinks::Player.Get();
    if (best.type == "money")
    {
        MoneyAgent::ChangeMoneyAmount(best.value, CoinSource(_openedChests), "");
    }
    else if (best.type == "character")
    {
        const Configs::CharacterSkinInfo* part =
            best.value == -1
                ? PickOne(NotOwned(GlobalSettings::GetCharacterInfos(), GlobalSettings::IsCharacterSkinOpen))
                : GlobalSettings::GetCharacterSkinInfo(best.value, Configs::SkinType::Head);
        if (!part)
            return;
        // The won part becomes the saved selection as well as owned, so it is put on without a
        // separate choice.
        SelectCharacterPart(*part);
        RewardResolver::SetCharacterOwned(*part, source);
        if (player)
            player->SetSkin(part);
    }
    else if (best.type == "gun")
    {
        const Configs::WeaponSkinInfo* weapon =
            best.value == -1 ? PickOne(NotOwned(GlobalSettings::GetWeaponInfos(), GlobalSettings::IsWeaponSkinOpen))
                             : GlobalSettings::GetWeaponSkinInfo(best.value);
        if (!weapon)
            return;
        // Selected and recorded like the other items, but the player object is not told here.
        Var::SetWeaponSkinInfoId(weapon->Id());
        RewardResolver::SetWeaponOwned(weapon->Id(), source);
    }
    else if (best.type == "helicopter")
    {
        const Configs::HelicopterSkinInfo* skin =
            best.value == -1
                ? PickOne(NotOwned(GlobalSettings::GetHelicopterInfos(), GlobalSettings::IsHelicopterSkinOpen))
                : GlobalSettings::GetHelicopterSkinInfo(best.value);
        if (!skin)
            return;
        Var::SetHelicopterSkinInfoId(skin->Id());
        RewardResolver::SetHelicopterOwned(skin->Id(), source);
        if (player)
            player->SetHelicopterSkin(skin->Material());
    }
}

// Leaves the counters, the opened amounts and the last coin reward readable; the next
// SelectCurrentRewardSet clears them. Until then OpenChest still counts but answers false.
void ChestRewardLogic::ResetCurrentRewardSet()
{
    _currentRewardSet.reset();
    _moneyChests.clear();
}

} // namespace Game::Meta
