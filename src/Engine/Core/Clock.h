#pragma once

#include <functional>

namespace Engine
{

/// Wall time, in seconds since the Unix epoch. Injectable so tests can pin "now".
class Clock
{
  public:
    static double Now();
    /// Whole seconds since the epoch.
    static long long NowSeconds();
    /// Replaces the time source; an empty function restores the system clock.
    static void SetSource(std::function<double()> source);
    /// Pins the clock to a fixed moment (tests).
    static void SetFixed(double secondsSinceEpoch);
    static void Advance(double seconds);
    static void Reset();
};

} // namespace Engine
