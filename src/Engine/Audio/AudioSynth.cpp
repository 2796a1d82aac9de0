/*
 * Stateless helpers that shape sample buffers, size them and evaluate periodic waves, working from
 * their arguments alone.
 */
#include "Engine/Audio/AudioSynth.h"

#include <algorithm>

namespace Engine
{

std::vector<float> AudioSynth::Normalise(std::vector<float> samples, float peak)
{
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    // A silent or empty clip skips the scaling, which would otherwise divide by zero.
    if (largest > 0.0f)
        for (float& s : samples)
            s *= peak / largest;
    // A few milliseconds of fade at the end so the clip never stops with a click.
    const size_t fade = std::min<size_t>(samples.size(), 64);
    // The last sample is multiplied by 0 and the 64th from the end by 63/64; a shorter clip fades
    // over its whole length.
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return samples;
}

size_t AudioSynth::Count(int sampleRate, float seconds)
{
    return static_cast<size_t>(static_cast<float>(sampleRate) * seconds);
}

float AudioSynth::Triangle(float phase)
{
    // Subtracting the floor wraps negative phases too: -0.25 becomes 0.75.
    const float p = phase - std::floor(phase);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

float AudioSynth::Saw(float phase)
{
    const float p = phase - std::floor(phase);
    return 2.0f * p - 1.0f;
}

} // namespace Engine
