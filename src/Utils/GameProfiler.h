#pragma once

#include <array>

/// Samples the frame rate once a real second into 5-fps bands (0-4, 5-9, ... 55-59).
class GameProfiler
{
  public:
    static constexpr int BandCount = 12;

    /// One frame of `unscaledDeltaTime` real seconds.
    void Update(float unscaledDeltaTime);
    /// (band + 1) * 5 of the band where the running count first exceeds half the samples; 60 with
    /// no samples.
    int MedianFps() const;
    int TotalSamples() const { return _totalSamples; }
    const std::array<int, BandCount>& Samples() const { return _samples; }
    /// Adds one one-second sample of `fps` frames per second (clamped to 0..59).
    void AddSample(int fps);

  private:
    int _countFrames = 0;
    float _updateFpsTimer = 0.0f;
    int _totalSamples = 0;
    std::array<int, BandCount> _samples{};
};
