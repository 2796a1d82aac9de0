#pragma once

#include <string>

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

    /// A pull of the trigger none of whose bullets hit anything that counts.
    static void PlayerShotMissed();
    static const ShotCounters& LevelCounters();
    static const ShotCounters& ChunkCounters();
    /// A new level: both counts start again.
    static void ResetLevelCounters();
    static void ResetChunkCounters();
};

} // namespace Analytics
