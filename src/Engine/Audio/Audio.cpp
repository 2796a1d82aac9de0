/*
 * Sends play, stop and gain requests to one installed backend, or to a built-in silent one when
 * none is set. Play starts the sound at its volume times the group gain, logs it in a ring of
 * recent sounds and remembers the voice. Update later goes through the remembered voices and
 * pushes new gains, but only when the mixer's version has moved.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Time.h"

#include <array>
#include <cassert>

namespace Engine
{
namespace
{
// Keeps the caller's volume without the group gain, so Update can multiply it by the current gain
// instead of compounding old ones.
struct Active
{
    VoiceId voice = 0;
    int group = 0;
    float volume = 1.0f;
};

struct AudioState
{
    NullAudioBackend silent;
    AudioBackend* backend = nullptr;
    std::array<Active, 64> active{};
    std::array<PlayedSound, Audio::RecordCapacity> played{};
    int firstPlayed = 0;
    int playedCount = 0;
    uint32_t mixerVersion = 0;
};

AudioState& AudioGlobals()
{
    static AudioState state;
    return state;
}

AudioBackend& Backend()
{
    AudioState& s = AudioGlobals();
    return s.backend ? *s.backend : s.silent;
}
} // namespace

VoiceId Audio::Play(const AudioClip& clip, float volume, int group, bool loop)
{
    AudioState& s = AudioGlobals();
    const float gain = volume * AudioMixer::GroupGain(group);
    VoiceId voice = Backend().Play(clip, gain, loop);

    // The slot just past the newest entry. When the ring is full with firstPlayed at 5, (5 + 64) %
    // 64 is 5, so the oldest entry is overwritten and firstPlayed moves on to 6.
    const int slot = (s.firstPlayed + s.playedCount) % RecordCapacity;
    s.played[static_cast<size_t>(slot)] = {&clip, group, volume, loop, Time::FrameCount()};
    if (s.playedCount < RecordCapacity)
        ++s.playedCount;
    else
        s.firstPlayed = (s.firstPlayed + 1) % RecordCapacity;

    // Voice 0 leaves nothing to track, though the request is already in the record above.
    if (voice == 0)
        return 0;
    // Remember it so a later mixer change reaches it; a finished sound's slot is reused.
    Active* free = nullptr;
    for (Active& a : s.active)
    {
        if (a.voice == 0 || !Backend().IsPlaying(a.voice))
        {
            free = &a;
            break;
        }
    }
    if (free)
        *free = {voice, group, volume};
    return voice;
}

void Audio::Stop(VoiceId voice)
{
    if (voice == 0)
        return;
    Backend().Stop(voice);
    for (Active& a : AudioGlobals().active)
        if (a.voice == voice)
            a = Active{};
}

bool Audio::IsPlaying(VoiceId voice)
{
    return voice != 0 && Backend().IsPlaying(voice);
}

void Audio::StopAll()
{
    Backend().StopAll();
    AudioGlobals().active.fill(Active{});
}

int Audio::PlayedCount()
{
    return AudioGlobals().playedCount;
}

const PlayedSound& Audio::Played(int index)
{
    AudioState& s = AudioGlobals();
    assert(index >= 0 && index < s.playedCount);
    return s.played[static_cast<size_t>((s.firstPlayed + index) % RecordCapacity)];
}

void Audio::ClearPlayed()
{
    AudioGlobals().firstPlayed = 0;
    AudioGlobals().playedCount = 0;
}

void Audio::SetBackend(AudioBackend* backend)
{
    AudioState& s = AudioGlobals();
    // Must come before the assignment below: it silences the outgoing backend, whose voice ids
    // mean nothing to the next one.
    Backend().StopAll();
    s.active.fill(Active{});
    s.backend = backend;
}

void Audio::Update()
{
    AudioState& s = AudioGlobals();
    const uint32_t version = AudioMixer::Version();
    if (version == s.mixerVersion)
        return;
    s.mixerVersion = version;
    for (Active& a : s.active)
    {
        if (a.voice == 0)
            continue;
        if (!Backend().IsPlaying(a.voice))
        {
            a = Active{};
            continue;
        }
        Backend().SetGain(a.voice, a.volume * AudioMixer::GroupGain(a.group));
    }
}

void Audio::Reset()
{
    AudioState& s = AudioGlobals();
    Backend().StopAll();
    s.active.fill(Active{});
    s.firstPlayed = 0;
    s.playedCount = 0;
    // The mixer's counter starts at 1, so 0 makes the next Update refresh instead of returning
    // early.
    s.mixerVersion = 0;
}

} // namespace Engine
