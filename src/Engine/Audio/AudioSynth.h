#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

/// Building blocks for procedural sound effects: float samples in [-1, 1] at a given rate.
/// Deterministic: the same calls give the same samples. The recipes themselves (what a gunshot or
/// a jingle sounds like) belong to the game, which registers the clips with AudioClips.
class AudioSynth
{
  public:
    static constexpr float TwoPi = 6.28318530718f;

    /// Seeded white noise.
    class Noise
    {
      public:
        explicit Noise(uint32_t seed) : _state(seed | 1u) {}
        /// White noise in [-1, 1].
        float Next()
        {
            _state = _state * 1664525u + 1013904223u;
            return static_cast<float>(_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }

      private:
        uint32_t _state;
    };

    /// One-pole low-pass filter.
    class LowPass
    {
      public:
        /// `cutoff` in Hz.
        float Process(float x, float cutoff, int sampleRate)
        {
            const float a = 1.0f - std::exp(-TwoPi * cutoff / static_cast<float>(sampleRate));
            _y += a * (x - _y);
            return _y;
        }

      private:
        float _y = 0.0f;
    };

    /// Scales the loudest sample to `peak`, then fades the last few milliseconds so the clip never
    /// stops with a click.
    static std::vector<float> Normalise(std::vector<float> samples, float peak);
    /// How many samples `seconds` last.
    static size_t Count(int sampleRate, float seconds);
    /// Waves of period 1 in `phase`, in [-1, 1].
    static float Triangle(float phase);
    static float Saw(float phase);
};

} // namespace Engine
