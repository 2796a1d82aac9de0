#pragma once

#include "Utils/GameProfiler.h"

#include <memory>
#include <string>

/// Classifies the device once (low, high, desktop) and, on high devices, measures the real frame
/// rate of play to move them down when they cannot keep up.
class RuntimePerformance
{
  public:
    static constexpr int _medianFpsLimit = 35;
    static constexpr int _configHigh = 1;
    static constexpr int _configLow = 0;
    static constexpr int _configEditor = 2;
    static constexpr int _configUnknown = -1;

    /// Loading scene: classifies a never-classified device, reports it, sets the global flags.
    static void InitGlobalSettings();
    /// Level start: high devices start measuring on level 1; the profiler then stays.
    static void StartGame();
    /// Every frame of a level.
    static void UpdateGame();
    /// Level end: stores the class and frame-rate target the measurement supports.
    static void EndGame();
    static bool IsShowBanners();

    /// The class (and target frame rate) a device description gives: Android reads the API
    /// level after "API", iPhone the major version before the first ".".
    struct Classification
    {
        int config = _configLow;
        int targetFps = 30;
    };
    static Classification Classify(bool android, bool iphone, const std::string& operatingSystem);

    /// The running profiler, or null.
    static GameProfiler* Profiler() { return gameProfiler.get(); }
    /// Forgets the profiler (tests; a new process).
    static void Reset() { gameProfiler.reset(); }

  private:
    static inline std::unique_ptr<GameProfiler> gameProfiler;
};
