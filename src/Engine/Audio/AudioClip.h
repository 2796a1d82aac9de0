#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Mono 16-bit PCM in memory.
class AudioClip
{
  public:
    static constexpr int DefaultSampleRate = 44100;

    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    /// From samples in [-1, 1] (clipped).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate, const std::vector<float>& samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<int16_t>& Samples() const { return _samples; }
    int SampleCount() const { return static_cast<int>(_samples.size()); }
    /// Seconds.
    float Length() const;
    /// Largest absolute sample, 0..1 (tests check that a clip is neither silent nor clipped).
    float Peak() const;
    /// The clip as a RIFF WAV file image (what audio backends load from memory).
    std::vector<uint8_t> ToWav() const;

  private:
    std::string _name;
    int _sampleRate = DefaultSampleRate;
    std::vector<int16_t> _samples;
};

/// The clips content can name ("PistolShot"). The game registers its own, most of them as makers
/// that synthesise the clip the first time it is asked for (see AudioSynth); clips live for the
/// whole process.
class AudioClips
{
  public:
    /// Null when no clip has that name.
    static const AudioClip* Find(std::string_view name);
    static std::vector<std::string> Names();
    using Maker = std::function<std::shared_ptr<AudioClip>()>;

    /// Adds a clip made elsewhere; false when the name is taken.
    static bool Register(std::shared_ptr<const AudioClip> clip);
    /// Adds a clip made the first time it is asked for; false (and nothing changes) when the name
    /// is taken.
    static bool Register(std::string name, Maker maker);
    /// Makes every registered clip now (start-up, so the first shot does not stall).
    static void Preload();
};

} // namespace Engine
