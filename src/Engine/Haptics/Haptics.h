#pragma once

#include <span>

namespace Engine
{

enum class HapticKind
{
    /// A short tap felt once (a shot, a hit).
    Transient = 0,
    /// A buzz that lasts `duration` seconds (an explosion's rumble).
    Continuous = 1,
};

struct HapticPulse
{
    HapticKind kind = HapticKind::Transient;
    /// 0..1: how strong.
    float intensity = 1.0f;
    /// 0..1: soft and round (0) to crisp and precise (1).
    float sharpness = 0.5f;
    /// Seconds (continuous pulses; transient ones are instantaneous).
    float duration = 0.0f;
    /// Real time of the request, and the frame it came in.
    double realTime = 0.0;
    int frame = 0;
};

/// The phone's vibration motor. Desktop and headless builds have none: they record every pulse
/// so tests can check what the game asked for and the debug overlay can show it.
class Haptics
{
  public:
    static constexpr int RecordCapacity = 64;

    static void PlayTransient(float intensity, float sharpness);
    static void PlayContinuous(float intensity, float sharpness, float duration);
    /// Ends a continuous pulse early.
    static void Stop();
    /// The global switch (the player's settings); pulses asked for while off are dropped.
    static bool HapticsEnabled();
    static void SetHapticsEnabled(bool enabled);
    /// A continuous pulse is still running.
    static bool IsPlaying();

    /// Pulses played since the last Clear, oldest first (at most RecordCapacity, the newest kept).
    static int RecordedCount();
    static const HapticPulse& Recorded(int index);
    /// Pulses played since start-up (not capped).
    static int TotalPlayed();
    static void ClearRecorded();
    /// Back to the start-up state (enabled, nothing recorded).
    static void Reset();
};

} // namespace Engine
