#pragma once

#include <string>
#include <string_view>

namespace Analytics
{

/// Shot counts of the level being played or of its current chunk; the level and chunk events
/// report them.
struct ShotCounters
{
    int shotsMissed = 0;
};

/// Turns gameplay facts into the publisher's analytics events. Event names, parameter orders and
/// kinds are what the dashboards read: keep them as they are.
class LogAnalytics
{
  public:
    /// "performance_config": 1 for a high device, 0 for low; moment "start" or "change".
    static void LogPerformance(bool isHigh, const std::string& moment);
    /// Screen tracking with the screen's name, e.g. "MainMenu".
    static void Screen(const std::string& name);

    /// A change of the coin balance, sent before it is stored: "soft_income" (delta, balance
    /// before, source name) or "soft_outcome" (-delta, balance before, item id); nothing for 0.
    static void MoneyAmountChanged(int delta, int balanceBefore, std::string_view sourceName,
                                   const std::string& itemId);
    /// "item": an item of `type` ("weapon", "character", "helicopter", "shield") obtained from
    /// `sourceId` (0 free, 1 advert, 2 coins) with `count` of its kind owned before.
    static void ItemObtained(const std::string& name, const std::string& type, int sourceId, int count);

    /// A pull of the trigger none of whose bullets hit anything that counts.
    static void PlayerShotMissed();
    static const ShotCounters& LevelCounters();
    static const ShotCounters& ChunkCounters();
    /// A new level: both counts start again.
    static void ResetLevelCounters();
    static void ResetChunkCounters();
};

} // namespace Analytics
