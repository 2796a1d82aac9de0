#pragma once

#include <cstdint>

namespace Engine
{

class AudioClip;

/// Identifies one playing sound; 0 is none.
using VoiceId = uint32_t;

/// What an audio device does. The engine has two: SDL2_mixer (a window) and a silent one that
/// keeps time (headless), both behind Audio.
class AudioBackend
{
  public:
    virtual ~AudioBackend() = default;
    /// `gain` is linear (volume times mixer group gain).
    virtual VoiceId Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void StopAll() = 0;
};

/// A sound that was started, for tests and tools.
struct PlayedSound
{
    const AudioClip* clip = nullptr;
    int group = 0;
    float volume = 1.0f;
    bool loop = false;
    int frame = 0;
};

/// Plays clips through the installed backend and keeps them at their mixer group's volume.
class Audio
{
  public:
    static constexpr int RecordCapacity = 64;

    /// `volume` is linear (0..1), before the group's gain; `group` is an AudioMixer group index.
    static VoiceId Play(const AudioClip& clip, float volume, int group, bool loop = false);
    static void Stop(VoiceId voice);
    static bool IsPlaying(VoiceId voice);
    static void StopAll();

    /// Sounds started since the last ClearPlayed, oldest first (the newest RecordCapacity kept).
    static int PlayedCount();
    static const PlayedSound& Played(int index);
    static void ClearPlayed();

    // Engine side.
    /// Not owned; null returns to the silent backend.
    static void SetBackend(AudioBackend* backend);
    /// Applies mixer changes to the sounds still playing (once per frame).
    static void Update();
    static void Reset();
};

} // namespace Engine
