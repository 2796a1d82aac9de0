#pragma once

#include <string>
#include <vector>

namespace Generic
{
enum class GameOverReason;
}

namespace Analytics
{

/// Turns gameplay facts into the publisher's analytics events. Event names, parameter orders and
/// kinds are what the dashboards read: keep them as they are.
class LogAnalytics
{
  public:
    /// "performance_config": 1 for a high device, 0 for low; moment "start" or "change".
    static void LogPerformance(bool isHigh, const std::string& moment);
    /// Screen tracking with the screen's name, e.g. "MainMenu".
    static void Screen(const std::string& name);

    /// "level_restart" and "level_revive" from the lose screen: the failed chunk's number, 1 when a
    /// hostage went down, the failed chunk's name and the gun's name.
    static void LogRestart(Generic::GameOverReason reason);
    static void LogRevive(Generic::GameOverReason reason);
    /// "slot_on_screen": the rewarded placements a screen shows, joined with ",", and "available"
    /// when at least one of them can show a video now.
    static void SlotOnScreen(const std::vector<std::string>& slots);
    /// The chunk a level was lost in, reported by the restart and revive events that follow.
    static void SetFailedChunk(int number, const std::string& name);

  private:
    static void LogLoseChoice(const char* event, Generic::GameOverReason reason);

    static inline int _failedChunkNumber = 0;
    static inline std::string _failedChunkName;
};

} // namespace Analytics
