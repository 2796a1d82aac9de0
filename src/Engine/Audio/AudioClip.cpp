/*
 * Turns samples into 16-bit mono clips, measures them and writes them out as WAV bytes. The lookup
 * functions at the end forward to one process-wide library, which takes both finished clips and
 * makers that build a clip on demand.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Core/NamedLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine
{

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples))
{
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& samples)
{
    std::vector<int16_t> pcm(samples.size());
    // Scaling by 32767 keeps both ends inside int16_t: 1.0 gives 32767, -1.0 gives -32767 and 0.5
    // rounds to 16384. Clamping first keeps louder input from leaving that range.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(pcm));
}

float AudioClip::Length() const
{
    // 22050 samples at 44100 Hz give 0.5 s; a rate of zero or less gives 0 instead of a division
    // by zero.
    return _sampleRate > 0 ? static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate) : 0.0f;
}

float AudioClip::Peak() const
{
    int peak = 0;
    // Compared as int because the magnitude of -32768 does not fit in int16_t.
    for (int16_t s : _samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

std::vector<uint8_t> AudioClip::ToWav() const
{
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * sizeof(int16_t));
    // A 44-byte header, then the samples. Two samples make 4 data bytes and a 48-byte image, whose
    // RIFF size field is 40 because it leaves out the first 8 bytes.
    std::vector<uint8_t> wav(44 + dataBytes);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        wav[at] = static_cast<uint8_t>(v);
        wav[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, static_cast<uint32_t>(_sampleRate));
    // Bytes per second: 2 bytes for each mono sample, so 44100 Hz gives 88200. The next two fields
    // are bytes per frame and bits per sample.
    put32(28, static_cast<uint32_t>(_sampleRate) * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, dataBytes);
    // WAV is little-endian, as is every machine this runs on.
    std::memcpy(&wav[44], _samples.data(), dataBytes);
    return wav;
}

namespace
{
using ClipLibrary = NamedLibrary<AudioClip>;

// Built on the first call, so registration during static initialisation does not depend on the
// order of source files.
ClipLibrary& Clips()
{
    // Empty until the game registers its sounds.
    static ClipLibrary library;
    return library;
}
} // namespace

const AudioClip* AudioClips::Find(std::string_view name)
{
    return Clips().Find(name);
}

std::vector<std::string> AudioClips::Names()
{
    return Clips().Names();
}

bool AudioClips::Register(std::shared_ptr<const AudioClip> clip)
{
    return Clips().Register(std::move(clip));
}

bool AudioClips::Register(std::string name, Maker maker)
{
    return Clips().Add(std::move(name), std::move(maker));
}

void AudioClips::Preload()
{
    Clips().BuildAll();
}

} // namespace Engine
