/*
 * Turns frame times into fps samples, counts them in bands and reads the median from the running
 * counts.
 */
#include "Utils/GameProfiler.h"

#include <algorithm>
#include <cmath>

void GameProfiler::Update(float unscaledDeltaTime)
{
    ++_countFrames;
    _updateFpsTimer += unscaledDeltaTime;
    if (_updateFpsTimer > 1.0f)
    {
        AddSample(static_cast<int>(std::lround(static_cast<float>(_countFrames) / _updateFpsTimer)));
        _countFrames = 0;
        _updateFpsTimer = 0.0f;
    }
}

void GameProfiler::AddSample(int fps)
{
    // The cap of 59 keeps the index at 11 or less, the last band.
    fps = std::clamp(fps, 0, 59);
    ++_samples[static_cast<size_t>(fps / 5)];
    ++_totalSamples;
}

int GameProfiler::MedianFps() const
{
    int sum = 0;
    for (int band = 0; band < BandCount; ++band)
    {
        sum += _samples[static_cast<size_t>(band)];
        // Five samples, three of them at 30-34: 3 > 2, so 35.
        if (sum > _totalSamples / 2)
            return (band + 1) * 5;
    }
    return 60;
}
