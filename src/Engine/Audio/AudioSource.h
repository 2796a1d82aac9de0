#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"

#include <string>
#include <string_view>

namespace Engine
{

class AudioClip;

/// Plays a clip through a mixer group. Content names the clip ("PistolShot") and the group
/// ("Sfx"); the sound stops when the source is disabled or destroyed (one-shots too).
class AudioSource final : public Component
{
    SPIRE_COMPONENT_BODY(AudioSource)

  public:
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    /// False (and the clip is kept) when no clip has that name.
    bool SetClip(std::string_view name);
    /// Linear 0..1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    const std::string& MixerGroup() const { return _mixerGroup; }
    /// False when the mixer has no such group.
    bool SetMixerGroup(std::string_view group);

    /// Restarts the source's clip.
    void Play();
    /// Plays another clip over whatever the source is playing.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Stop();
    /// The source's own clip (not one-shots) is still sounding.
    bool IsPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

  private:
    int GroupIndex() const;

    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _mute = false;
    std::string _mixerGroup = "Sfx";

    VoiceId _voice = 0;
    static constexpr int kOneShots = 4;
    VoiceId _oneShots[kOneShots] = {};
    int _nextOneShot = 0;
    bool _startOnEnable = false;
};

} // namespace Engine
