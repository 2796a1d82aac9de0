#include "Engine/Audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;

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
    float Process(float x, float cutoff, int sampleRate)
    {
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
        _y += a * (x - _y);
        return _y;
    }

  private:
    float _y = 0.0f;
};

std::vector<float> Normalise(std::vector<float> samples, float peak)
{
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    if (largest > 0.0f)
        for (float& s : samples)
            s *= peak / largest;
    // A few milliseconds of fade at the end so the clip never stops with a click.
    const size_t fade = std::min<size_t>(samples.size(), 64);
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return samples;
}

size_t Count(int sampleRate, float seconds)
{
    return static_cast<size_t>(static_cast<float>(sampleRate) * seconds);
}

float Triangle(float phase)
{
    const float p = phase - std::floor(phase);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

float Saw(float phase)
{
    const float p = phase - std::floor(phase);
    return 2.0f * p - 1.0f;
}
} // namespace

std::vector<float> AudioSynth::Gunshot(int sampleRate, GunKind kind)
{
    struct Shape
    {
        float duration, crackDecay, bodyFrom, bodyTo, bodyDecay, tailCutoff, tailDecay, tailGain;
        uint32_t seed;
    };
    Shape shape{};
    switch (kind)
    {
        case GunKind::Pistol:
            shape = {0.45f, 60.0f, 180.0f, 55.0f, 18.0f, 1800.0f, 9.0f, 0.35f, 11u};
            break;
        case GunKind::Automatic:
            shape = {0.25f, 80.0f, 220.0f, 80.0f, 30.0f, 2600.0f, 16.0f, 0.25f, 23u};
            break;
        case GunKind::Shotgun:
            shape = {0.8f, 35.0f, 120.0f, 40.0f, 9.0f, 1200.0f, 5.0f, 0.5f, 37u};
            break;
    }
    std::vector<float> out(Count(sampleRate, shape.duration));
    Noise noise(shape.seed);
    LowPass tail;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float crack = noise.Next() * std::exp(-t * shape.crackDecay);
        const float freq = shape.bodyTo + (shape.bodyFrom - shape.bodyTo) * std::exp(-t * 25.0f);
        phase += freq / static_cast<float>(sampleRate);
        const float body = std::sin(kTwoPi * phase) * std::exp(-t * shape.bodyDecay);
        const float rumble = tail.Process(noise.Next(), shape.tailCutoff, sampleRate) * std::exp(-t * shape.tailDecay);
        out[i] = crack * 0.8f + body * 0.9f + rumble * shape.tailGain * 4.0f;
    }
    return Normalise(std::move(out), 0.9f);
}

std::vector<float> AudioSynth::Explosion(int sampleRate, int size)
{
    size = std::clamp(size, 0, 2);
    const float duration[] = {0.9f, 1.5f, 2.4f};
    const float decay[] = {5.0f, 3.2f, 2.0f};
    const float rumbleHz[] = {60.0f, 46.0f, 34.0f};
    const float cutoffStart[] = {3200.0f, 2600.0f, 2000.0f};
    std::vector<float> out(Count(sampleRate, duration[size]));
    Noise noise(101u + static_cast<uint32_t>(size));
    LowPass body, body2;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float attack = std::min(1.0f, t / 0.006f);
        const float env = attack * std::exp(-t * decay[size]);
        const float cutoff = 180.0f + cutoffStart[size] * std::exp(-t * 4.0f);
        // Two poles make the roar darker than one.
        const float roar = body2.Process(body.Process(noise.Next(), cutoff, sampleRate), cutoff, sampleRate);
        phase += (rumbleHz[size] * (1.0f + 0.15f * std::sin(t * 9.0f))) / static_cast<float>(sampleRate);
        const float rumble = std::sin(kTwoPi * phase) * std::exp(-t * decay[size] * 0.7f);
        // Sparse crackle in the first part: debris.
        float crackle = 0.0f;
        const float n = noise.Next();
        if (t < duration[size] * 0.4f && n > 0.995f)
            crackle = noise.Next() * 0.8f * std::exp(-t * 3.0f);
        out[i] = roar * env * 6.0f + rumble * attack * 0.6f + crackle;
    }
    return Normalise(std::move(out), 0.95f);
}

std::vector<float> AudioSynth::Whoosh(int sampleRate)
{
    const float duration = 0.7f;
    std::vector<float> out(Count(sampleRate, duration));
    Noise noise(77u);
    LowPass low, high;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float bell = std::pow(std::sin(3.14159265f * t / duration), 2.0f);
        const float cutoff = 400.0f + 2100.0f * bell;
        const float x = noise.Next();
        const float lp = low.Process(x, cutoff, sampleRate);
        // Subtracting a lower low-pass leaves a band around the sweep.
        const float band = lp - high.Process(lp, cutoff * 0.25f, sampleRate);
        out[i] = band * bell;
    }
    return Normalise(std::move(out), 0.7f);
}

std::vector<float> AudioSynth::WinJingle(int sampleRate)
{
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    const float step = 0.13f;
    const float duration = step * 3.0f + 0.8f;
    std::vector<float> out(Count(sampleRate, duration), 0.0f);
    for (int n = 0; n < 4; ++n)
    {
        const float start = step * static_cast<float>(n);
        const float length = n == 3 ? 0.8f : 0.35f;
        const size_t first = Count(sampleRate, start);
        const size_t count = std::min(out.size() - first, Count(sampleRate, length));
        for (size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float env = std::min(1.0f, t / 0.005f) * std::exp(-t * (n == 3 ? 3.5f : 8.0f));
            const float phase = notes[n] * t;
            out[first + i] += (Triangle(phase) * 0.7f + std::sin(kTwoPi * phase * 2.0f) * 0.3f) * env;
        }
    }
    return Normalise(std::move(out), 0.8f);
}

std::vector<float> AudioSynth::GameOverSting(int sampleRate)
{
    const float notes[] = {392.0f, 369.99f, 349.23f, 329.63f};
    const float lengths[] = {0.28f, 0.28f, 0.28f, 0.9f};
    float total = 0.0f;
    for (float l : lengths)
        total += l;
    std::vector<float> out(Count(sampleRate, total), 0.0f);
    LowPass tone;
    size_t at = 0;
    float phase = 0.0f;
    for (int n = 0; n < 4; ++n)
    {
        const size_t count = std::min(out.size() - at, Count(sampleRate, lengths[n]));
        for (size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            // The last note sags and wobbles.
            const float wobble = n == 3 ? 1.0f + 0.02f * std::sin(kTwoPi * 5.5f * t) - 0.04f * t : 1.0f;
            phase += notes[n] * wobble / static_cast<float>(sampleRate);
            const float env = std::min(1.0f, t / 0.01f) * (n == 3 ? std::exp(-t * 2.2f) : std::exp(-t * 3.0f));
            out[at + i] = tone.Process(Saw(phase), 1400.0f, sampleRate) * env;
        }
        at += count;
    }
    return Normalise(std::move(out), 0.8f);
}

std::vector<float> AudioSynth::Blip(int sampleRate)
{
    const float duration = 0.18f;
    std::vector<float> out(Count(sampleRate, duration));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float freq = 660.0f + 660.0f * std::min(1.0f, t / 0.1f);
        phase += freq / static_cast<float>(sampleRate);
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 22.0f);
        out[i] = (std::sin(kTwoPi * phase) + 0.25f * std::sin(kTwoPi * phase * 2.0f)) * env;
    }
    return Normalise(std::move(out), 0.6f);
}

} // namespace Engine
