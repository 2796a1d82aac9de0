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

void LogAnalytics::TntUsed()
{
    ++usedTnt;
    ++chunkUsedTnt;
}

} // namespace Analytics
