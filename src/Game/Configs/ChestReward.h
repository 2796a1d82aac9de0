#pragma once

#include "Engine/Content/Record.h"

#include <string>
#include <vector>

namespace Game::Configs
{

/// The best prize of a win-screen chest reward set.
struct BestRewardConfig
{
    /// "money", "gun", "character" or "helicopter".
    std::string type;
    /// Coins for "money"; otherwise the item id, or -1 for any item of that kind not yet owned.
    int value = 0;
    /// chests_p[k]: chance that the chest opened as number k (from 0) holds the best prize.
    std::vector<float> chests_p;
};
SPIRE_RECORD(BestRewardConfig, type, value, chests_p)

/// One reward set of the remote chest table ("winscreen_chests_rewards").
struct ChestReward
{
    BestRewardConfig best_reward;
    /// Coin amounts of the chests that do not hold the best prize.
    std::vector<int> chests;
    /// Relative weight of this set.
    float p = 0.0f;
};
SPIRE_RECORD(ChestReward, best_reward, chests, p)

} // namespace Game::Configs
