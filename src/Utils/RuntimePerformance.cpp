/*
 * Sorts the device into a performance class and keeps the frame-rate target and the effect flags
 * in line with it. InitGlobalSettings must come first, because StartGame creates the profiler only
 * for a class already known to be high. UpdateGame feeds that profiler, and EndGame turns its
 * median into a new target and, if need be, the low class. Var carries class and target between
 * these steps, and GlobalSettings receives the values derived from them.
 */
#include "Utils/RuntimePerformance.h"

#include "Analytics/LogAnalytics.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"
#include "GlobalSettings.h"
#include "RemoteConfigWrapper.h"
#include "Utils/PlatformUtils.h"
#include "Var.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace
{

// Whole-number parse of a short piece: blanks around it and a sign allowed, nothing else.
std::optional<int> ParseSmallInt(std::string_view text)
{
    // The cast matters: isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text or a lone sign is not a number.
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        // There is no overflow check; the callers pass two characters at most.
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

size_t FindCaseInsensitive(const std::string& haystack, std::string_view needle)
{
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
    return it == haystack.end() ? std::string::npos : static_cast<size_t>(it - haystack.begin());
}

void ApplyLowSettings(bool low)
{
    GlobalSettings::PerformanceHalfPieces = low;
    GlobalSettings::PerformanceLowEffects = low;
}

} // namespace

RuntimePerformance::Classification RuntimePerformance::Classify(bool android, bool iphone,
                                                                const std::string& operatingSystem)
{
    const Classification high{_configHigh, 60};
    const Classification low{_configLow, 30};
    if (android)
    {
        size_t at = FindCaseInsensitive(operatingSystem, "API");
        // The two digits sit at offsets 4 and 5 from the match, after one separator, so the text
        // must reach at + 6.
        if (at == std::string::npos || at == 0 || at + 6 > operatingSystem.size())
            return low;
        std::optional<int> level = ParseSmallInt(std::string_view(operatingSystem).substr(at + 4, 2));
        // "Android OS 9 / API-28" matches at 15 and reads "28" from 19; 28 > 27 gives high.
        return level && *level > 27 ? high : low;
    }
    if (iphone)
    {
        size_t dot = operatingSystem.find('.');
        // Fewer than two characters before the dot does not match the pattern.
        if (dot == std::string::npos || dot < 2)
            return low;
        // "iOS 13.1" has its dot at 6 and reads "13", which is high; "iPhone OS 9.3" reads " 9",
        // trimmed to 9, which is low.
        std::optional<int> major = ParseSmallInt(std::string_view(operatingSystem).substr(dot - 2, 2));
        return major && *major > 12 ? high : low;
    }
    return {_configEditor, 60};
}

void RuntimePerformance::InitGlobalSettings()
{
    if (Var::PerformanceConfig() == _configUnknown)
    {
        // Runs only while the class is unknown, so a class lowered by EndGame is not overwritten
        // here.
        Classification c =
            Classify(PlatformUtils::IsAndroid(), PlatformUtils::IsIos(), PlatformUtils::OperatingSystem());
        Var::SetPerformanceConfig(c.config);
        Var::SetTargetFps(c.targetFps);
    }
    const int config = Var::PerformanceConfig();
    Analytics::LogAnalytics::LogPerformance(config == _configHigh, "start");
    ApplyLowSettings(config == _configLow);
    GlobalSettings::PerformanceTargetFps = Var::TargetFps();
}

void RuntimePerformance::StartGame()
{
    // Later levels add to the same profiler; starting level 1 again on a high device replaces it
    // with an empty one.
    if (Var::PerformanceConfig() == _configHigh && Var::CurrentLevel() == 1)
        gameProfiler = std::make_unique<GameProfiler>();
}

void RuntimePerformance::UpdateGame()
{
    if (gameProfiler)
        gameProfiler->Update(Engine::Time::UnscaledDeltaTime());
}

void RuntimePerformance::EndGame()
{
    // Without a profiler nothing was measured, so the stored class and target stay as they are.
    if (!gameProfiler)
        return;
    const int before = Var::PerformanceConfig();
    const int median = gameProfiler->MedianFps();
    int target = 0;
    // The median is the upper edge of its band, so play at 30-34 fps yields 35 and drops to low,
    // while 35-39 yields 40 and becomes the target.
    if (median <= _medianFpsLimit)
    {
        Var::SetPerformanceConfig(_configLow);
        Var::SetTargetFps(30);
        ApplyLowSettings(true);
        target = 30;
    }
    else
    {
        target = std::clamp(median, 30, 60);
        Var::SetTargetFps(target);
    }
    GlobalSettings::PerformanceTargetFps = target;
    Engine::Platform::SetTargetFrameRate(target);
    // Compared with the class read before the update, so a new target alone is not reported.
    if (Var::PerformanceConfig() != before)
        Analytics::LogAnalytics::LogPerformance(Var::PerformanceConfig() == _configHigh, "change");
}

bool RuntimePerformance::IsShowBanners()
{
    // Banners are hidden only when the class is low and the remote value is non-zero.
    return !(Var::PerformanceConfig() == _configLow && RemoteConfigWrapper::HideBannersOnLowConfig() != 0);
}
