#include "Analytics/LogAnalytics.h"

#include "Sdk/Orbik.h"

namespace Analytics
{

void LogAnalytics::LogPerformance(bool isHigh, const std::string& moment)
{
    Orbik::trackEvent("performance_config", {isHigh ? 1 : 0, moment, ""});
}

void LogAnalytics::Screen(const std::string& name)
{
    Orbik::trackScreen(name);
}

namespace
{
ShotCounters levelCounters;
ShotCounters chunkCounters;
} // namespace

const ShotCounters& LogAnalytics::LevelCounters()
{
    return levelCounters;
}

const ShotCounters& LogAnalytics::ChunkCounters()
{
    return chunkCounters;
}

void LogAnalytics::ResetLevelCounters()
{
    levelCounters = {};
    chunkCounters = {};
}

void LogAnalytics::ResetChunkCounters()
{
    chunkCounters = {};
}

void LogAnalytics::PlayerShotMissed()
{
    ++levelCounters.shotsMissed;
    ++chunkCounters.shotsMissed;
}

} // namespace Analytics
