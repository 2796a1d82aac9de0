#pragma once

#include <memory>

namespace Engine
{

/// Supplies the unscaled length of each frame. Injected so headless runs are reproducible.
class FrameClock
{
  public:
    virtual ~FrameClock() = default;
    /// Seconds of real time since the previous frame began.
    virtual double NextFrameDelta() = 0;
};

/// Every frame lasts exactly `seconds` (headless runs and tests).
class FixedFrameClock final : public FrameClock
{
  public:
    explicit FixedFrameClock(double seconds) : _seconds(seconds) {}
    double NextFrameDelta() override { return _seconds; }
    void SetDelta(double seconds) { _seconds = seconds; }

  private:
    double _seconds = 1.0 / 60.0;
};

/// Measures the wall clock (windowed play).
class WallFrameClock final : public FrameClock
{
  public:
    WallFrameClock();
    double NextFrameDelta() override;

  private:
    double _last = 0.0;
};

/// The frame's clocks. Game time runs at the time scale; real time does not.
class Time
{
  public:
    /// Seconds of game time this frame (the fixed step inside FixedUpdate).
    static float DeltaTime();
    /// Seconds of real time this frame; unaffected by the time scale.
    static float UnscaledDeltaTime();
    static float TimeScale();
    /// Clamped to [0, 100].
    static void SetTimeScale(float scale);
    /// Seconds of game time per physics step (0.02 by default).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Game seconds since start-up (scaled).
    static float GameTime();
    static double GameTimeAsDouble();
    /// Real seconds since start-up (unscaled; follows the injected frame clock).
    static float RealTime();
    static double RealTimeAsDouble();
    /// Frames begun since start-up; the first frame is 1.
    static int FrameCount();
    /// Longest frame the clocks advance by, in real seconds.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    static bool InFixedStep();

    // Engine side.
    static void SetFrameClock(std::unique_ptr<FrameClock> clock);
    static FrameClock& GetFrameClock();
    /// Starts a frame: reads the clock, clamps and scales the delta.
    static void BeginFrame();
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to the start-up state (scale 1, fixed step 0.02, zero clocks, fixed 1/60 s frames).
    static void Reset();
};

} // namespace Engine
