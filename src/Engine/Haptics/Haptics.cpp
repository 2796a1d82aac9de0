#include "Engine/Haptics/Haptics.h"

#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"

#include <array>
#include <cassert>

namespace Engine
{
namespace
{
struct State
{
    bool enabled = true;
    std::array<HapticPulse, Haptics::RecordCapacity> ring{};
    int first = 0;
    int count = 0;
    int total = 0;
    double continuousUntil = -1.0;
};

State& S()
{
    static State state;
    return state;
}

void Record(HapticPulse pulse)
{
    State& s = S();
    pulse.intensity = Mathf::Clamp01(pulse.intensity);
    pulse.sharpness = Mathf::Clamp01(pulse.sharpness);
    pulse.duration = Mathf::Max(pulse.duration, 0.0f);
    pulse.realTime = Time::RealTimeAsDouble();
    pulse.frame = Time::FrameCount();
    const int slot = (s.first + s.count) % Haptics::RecordCapacity;
    s.ring[static_cast<size_t>(slot)] = pulse;
    if (s.count < Haptics::RecordCapacity)
        ++s.count;
    else
        s.first = (s.first + 1) % Haptics::RecordCapacity;
    ++s.total;
}
} // namespace

void Haptics::PlayTransient(float intensity, float sharpness)
{
    if (!S().enabled)
        return;
    Record({HapticKind::Transient, intensity, sharpness, 0.0f});
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration)
{
    if (!S().enabled)
        return;
    Record({HapticKind::Continuous, intensity, sharpness, duration});
    S().continuousUntil = Time::RealTimeAsDouble() + Mathf::Max(duration, 0.0f);
}

void Haptics::Stop()
{
    S().continuousUntil = -1.0;
}

bool Haptics::HapticsEnabled()
{
    return S().enabled;
}

void Haptics::SetHapticsEnabled(bool enabled)
{
    S().enabled = enabled;
    if (!enabled)
        Stop();
}

bool Haptics::IsPlaying()
{
    return Time::RealTimeAsDouble() < S().continuousUntil;
}

int Haptics::RecordedCount()
{
    return S().count;
}

const HapticPulse& Haptics::Recorded(int index)
{
    State& s = S();
    assert(index >= 0 && index < s.count);
    return s.ring[static_cast<size_t>((s.first + index) % RecordCapacity)];
}

int Haptics::TotalPlayed()
{
    return S().total;
}

void Haptics::ClearRecorded()
{
    S().first = 0;
    S().count = 0;
}

void Haptics::Reset()
{
    S() = State{};
}

} // namespace Engine
