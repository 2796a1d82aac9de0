#include "Analytics/LogAnalytics.h"

#include "Engine/Core/Log.h"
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

void LogAnalytics::MoneyAmountChanged(int delta, int balanceBefore, std::string_view sourceName,
                                      const std::string& itemId)
{
    if (delta > 0)
    {
        Engine::Log::Info("LogSoftIncome {} {} {}", delta, balanceBefore, sourceName);
        Orbik::trackEvent("soft_income", {delta, balanceBefore, std::string(sourceName)});
    }
    else if (delta < 0)
    {
        // As a 64-bit amount: spending INT_MIN coins cannot be negated in 32 bits.
        const long long amount = -static_cast<long long>(delta);
        Engine::Log::Info("LogSoftOutcome {} {} {}", amount, balanceBefore, itemId);
        Orbik::trackEvent("soft_outcome", {amount, balanceBefore, itemId});
    }
}

void LogAnalytics::ItemObtained(const std::string& name, const std::string& type, int sourceId, int count)
{
    Orbik::trackEvent("item", {count, sourceId, name, type});
}

void LogAnalytics::PlayerShotMissed()
{
    ++levelCounters.shotsMissed;
    ++chunkCounters.shotsMissed;
}

} // namespace Analytics
