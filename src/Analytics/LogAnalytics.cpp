#include "Analytics/LogAnalytics.h"

#include "Game/Configs/WeaponCustomizationConfig.h"
#include "GlobalSettings.h"
#include "OrbikWrapper.h"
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

void LogAnalytics::LogRestart(Generic::GameOverReason reason)
{
    LogLoseChoice("level_restart", reason);
}

void LogAnalytics::LogRevive(Generic::GameOverReason reason)
{
    LogLoseChoice("level_revive", reason);
}

void LogAnalytics::LogLoseChoice(const char* event, Generic::GameOverReason reason)
{
    const Game::Configs::WeaponSkinInfo* gun = GlobalSettings::GetCurrentWeaponSkinInfo();
    const int hostage = static_cast<int>(reason) == 1 ? 1 : 0; // GameOverReason::HostageDown
    Orbik::trackEvent(event, {_failedChunkNumber, hostage, _failedChunkName, gun ? gun->Name() : std::string()});
}

void LogAnalytics::SlotOnScreen(const std::vector<std::string>& slots)
{
    std::string joined;
    bool available = false;
    for (const std::string& slot : slots)
    {
        if (!joined.empty())
            joined += ",";
        joined += slot;
        available = available || OrbikWrapper::CanShowRewarded(slot);
    }
    Orbik::trackEvent("slot_on_screen", {joined, available ? "available" : "unavailable"});
}

void LogAnalytics::SetFailedChunk(int number, const std::string& name)
{
    _failedChunkNumber = number;
    _failedChunkName = name;
}

} // namespace Analytics
