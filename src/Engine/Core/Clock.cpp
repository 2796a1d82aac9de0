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

ClockState& State()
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
    const ClockState& s = State();
    return (s.source ? s.source() : SystemNow()) + s.offset;
}

long long Clock::NowSeconds()
{
    return static_cast<long long>(std::floor(Now()));
}

void Clock::SetSource(std::function<double()> source)
{
    State().source = std::move(source);
    State().offset = 0.0;
}

void Clock::SetFixed(double secondsSinceEpoch)
{
    SetSource([secondsSinceEpoch] { return secondsSinceEpoch; });
}

void Clock::Advance(double seconds)
{
    State().offset += seconds;
}

void Clock::Reset()
{
    State() = ClockState{};
}

} // namespace Engine
