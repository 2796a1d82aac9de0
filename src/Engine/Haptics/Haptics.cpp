/*
 * Records haptic pulses in a fixed-size ring and tracks when the current continuous pulse ends.
 * While disabled, play calls leave no trace. IsPlaying compares the clock with the end time, so
 * nothing has to run when a pulse finishes.
 */
#include "Engine/Haptics/Haptics.h"

#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"

#include <array>
#include <cassert>

namespace Engine
{
namespace
{
struct HapticsState
{
    bool enabled = true;
    std::array<HapticPulse, Haptics::RecordCapacity> ring{};
    int first = 0;
    int count = 0;
    int total = 0;
    double continuousUntil = -1.0;
};

HapticsState& Haptic()
{
    static HapticsState state;
    return state;
}

void RecordPulse(HapticPulse pulse)
{
    HapticsState& s = Haptic();
    pulse.intensity = Mathf::Clamp01(pulse.intensity);
    pulse.sharpness = Mathf::Clamp01(pulse.sharpness);
    pulse.duration = Mathf::Max(pulse.duration, 0.0f);
    pulse.realTime = Time::RealTimeAsDouble();
    pulse.frame = Time::FrameCount();
    // Once the ring is full this lands on the oldest pulse, and first then moves on. With a
    // capacity of 4, first 1 and count 4, slot 1 is overwritten and first becomes 2.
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
    if (!Haptic().enabled)
        return;
    RecordPulse({HapticKind::Transient, intensity, sharpness, 0.0f});
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration)
{
    if (!Haptic().enabled)
        return;
    RecordPulse({HapticKind::Continuous, intensity, sharpness, duration});
    // Replaces any earlier end time, so a short pulse can cut a longer one short.
    Haptic().continuousUntil = Time::RealTimeAsDouble() + Mathf::Max(duration, 0.0f);
}

void Haptics::Stop()
{
    Haptic().continuousUntil = -1.0;
}

bool Haptics::HapticsEnabled()
{
    return Haptic().enabled;
}

void Haptics::SetHapticsEnabled(bool enabled)
{
    Haptic().enabled = enabled;
    if (!enabled)
        Stop();
}

bool Haptics::IsPlaying()
{
    return Time::RealTimeAsDouble() < Haptic().continuousUntil;
}

int Haptics::RecordedCount()
{
    return Haptic().count;
}

const HapticPulse& Haptics::Recorded(int index)
{
    HapticsState& s = Haptic();
    assert(index >= 0 && index < s.count);
    // Index 0 is the oldest pulse kept.
    return s.ring[static_cast<size_t>((s.first + index) % RecordCapacity)];
}

int Haptics::TotalPlayed()
{
    return Haptic().total;
}

// Leaves the total and any playing pulse alone; Reset clears those too.
void Haptics::ClearRecorded()
{
    Haptic().first = 0;
    Haptic().count = 0;
}

void Haptics::Reset()
{
    Haptic() = HapticsState{};
}

} // namespace Engine
