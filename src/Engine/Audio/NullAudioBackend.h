#pragma once

#include "Engine/Audio/Audio.h"

#include <array>

namespace Engine
{

/// No sound device: a sound "plays" for its clip's length of real time, so the game's logic that
/// waits for sounds behaves as it would with one.
class NullAudioBackend final : public AudioBackend
{
  public:
    VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void StopAll() override;

  private:
    struct Voice
    {
        VoiceId id = 0;
        double endsAt = 0.0;
        bool loop = false;
    };
    std::array<Voice, 64> _voices{};
    VoiceId _next = 1;
};

} // namespace Engine
