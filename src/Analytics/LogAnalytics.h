#pragma once

#include <string>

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

    /// An explosive went off: one more for the level and for the chunk (reported with them).
    static void TntUsed();
    static int UsedTnt() { return usedTnt; }
    static int ChunkUsedTnt() { return chunkUsedTnt; }

  private:
    static inline int usedTnt = 0;
    static inline int chunkUsedTnt = 0;
};

} // namespace Analytics
