#pragma once

#include "Game/Configs/ChestReward.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Meta
{

/// What the chests of one win-screen offer hold. It picks one reward set of the remote table
/// ("winscreen_chests_rewards") among those the player can still use, then decides chest by chest
/// whether it holds the set's best prize (at most once per offer) or coins from the set's list.
/// Everything handed out is credited or recorded as owned at once.
///
/// Choices where the table gives no answer:
/// - A remote table that does not parse is logged once (with the key) and the local default table
///   is used; so is the local table when no set of the remote one is available.
/// - With no available set at all, every chest is empty (no coins, no prize).
/// - Once the set's coin list is used up, further coin chests draw from the whole list again: a
///   chest the player watched an advert for always pays.
/// - A random draw that falls past every weight (rounding) takes the last available set.
class ChestRewardLogic
{
  public:
    using ChestReward = Configs::ChestReward;
    using BestRewardConfig = Configs::BestRewardConfig;

    /// Chooses the set for this offer; call before the first chest.
    void SelectCurrentRewardSet();
    /// Counts one more opened chest and says whether it holds the best prize.
    bool OpenChest();
    /// Hands out the chest's content: the best prize, or a coin amount from the set's list.
    void GiveReward(bool best);
    void ResetCurrentRewardSet();

    /// The chosen set (weights normalised); null before a choice or when none was available.
    const ChestReward* CurrentRewardSet() const { return _currentRewardSet ? &*_currentRewardSet : nullptr; }
    /// The last coin amount handed out; 0 before any (or when the chest was empty).
    int LastMoneyReward() const { return _lastMoneyReward; }
    int OpenedChests() const { return _openedChests; }
    bool BestRewardGiven() const { return _bestRewardGiven; }
    const std::vector<int>& OpenedMoneyChests() const { return _openedMoneyChests; }

    /// Whether the player can still use the set's best prize ("money" always; an item kind when
    /// the named item, or for -1 any item of that kind, is not owned yet).
    static bool IsAvailable(const BestRewardConfig& best);
    /// The parsed table in use (remote, else local default), cleaned of values it cannot use.
    static const std::vector<ChestReward>& Rewards();
    /// Whether an offer would have a set to hand out (an item set may run out as items are won).
    static bool AnySetAvailable();

  private:
    void GiveBestReward();

    std::optional<ChestReward> _currentRewardSet;
    std::vector<int> _moneyChests;
    std::vector<int> _openedMoneyChests;
    int _openedChests = 0;
    bool _bestRewardGiven = false;
    int _lastMoneyReward = 0;
};

} // namespace Game::Meta
