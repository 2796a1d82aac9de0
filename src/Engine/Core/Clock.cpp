/*
 * Answers wall time as a base reading, from an injected source or the system clock, plus an offset
 * that Advance accumulates; all of it sits in one shared state.
 */
#include "Engine/Core/Clock.h"

#include <chrono>
#include <cmath>

namespace Engine
{
namespace
{
struct ClockState
{
    std::function<double()> source;
    double offset = 0.0;
};

ClockState& Clocks()
{
    static ClockState state;
    return state;
}

double SystemNow()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

double Clock::Now()
{
    const ClockState& s = Clocks();
    return (s.source ? s.source() : SystemNow()) + s.offset;
}

long long Clock::NowSeconds()
{
    // Floor, not a plain cast, so times before the epoch round down too: -0.5 gives -1, not 0.
    return static_cast<long long>(std::floor(Now()));
}

void Clock::SetSource(std::function<double()> source)
{
    Clocks().source = std::move(source);
    Clocks().offset = 0.0;
}

void Clock::SetFixed(double secondsSinceEpoch)
{
    SetSource([secondsSinceEpoch] { return secondsSinceEpoch; });
}

void Clock::Advance(double seconds)
{
    Clocks().offset += seconds;
}

void Clock::Reset()
{
    Clocks() = ClockState{};
}

} // namespace Engine
