/*
 * Lets a game object play one main clip and a few overlapping one-shots through a named mixer
 * group. Content supplies the clip by name, and the codec here turns that name into a pointer and
 * back. Awake notes whether to start and OnEnable does the starting; both kinds of sound keep
 * their voice ids so that Stop can end them.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Mathf.h"

namespace Engine
{

/// Content names clips: "PistolShot".
template <> struct FieldCodec<const AudioClip*>
{
    static void Read(const Json& json, const AudioClip*& out)
    {
        if (json.is_null())
        {
            out = nullptr;
            return;
        }
        if (!json.is_string())
            Content::Fail("expected a clip name, got " + Content::Describe(json));
        out = AudioClips::Find(json.get<std::string>());
        if (!out)
        {
            // Lists the registered names in the error, so a misspelt clip can be corrected from
            // the message alone.
            std::string known;
            for (const std::string& name : AudioClips::Names())
                known += (known.empty() ? "" : ", ") + name;
            Content::Fail("unknown audio clip '" + json.get<std::string>() + "' (known: " + known + ")");
        }
    }
    static void Write(Json& json, const AudioClip* clip)
    {
        if (clip)
            json = clip->Name();
        else
            json = nullptr;
    }
};

SPIRE_COMPONENT(AudioSource, _clip, _volume, _loop, _playOnAwake, _mute, _mixerGroup)

bool AudioSource::SetClip(std::string_view name)
{
    const AudioClip* clip = AudioClips::Find(name);
    if (!clip)
        return false;
    _clip = clip;
    return true;
}

void AudioSource::SetVolume(float volume)
{
    _volume = Mathf::Clamp01(volume);
}

// Muting cuts the sounds at once and makes later plays do nothing; unmuting does not restart what
// was cut.
void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    if (mute)
        Stop();
}

bool AudioSource::SetMixerGroup(std::string_view group)
{
    if (AudioMixer::FindGroup(group) < 0)
        return false;
    _mixerGroup = std::string(group);
    return true;
}

int AudioSource::GroupIndex() const
{
    // Looked up by name at each play, so a group added after Awake is still found. An unknown name
    // falls back to index 0, "Master".
    int group = AudioMixer::FindGroup(_mixerGroup);
    return group >= 0 ? group : 0;
}

void AudioSource::Awake()
{
    if (AudioMixer::FindGroup(_mixerGroup) < 0)
        Log::Warning("AudioSource on '{}': no mixer group '{}'; playing through Master", GetGameObject().Name(),
                     _mixerGroup);
    _startOnEnable = _playOnAwake;
}

void AudioSource::OnEnable()
{
    if (_startOnEnable)
    {
        // Cleared before playing so that only the first enable after Awake starts the clip;
        // disabling and enabling again stays quiet.
        _startOnEnable = false;
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Play()
{
    // Stopping first keeps a second Play from layering the clip over itself. A zero id is ignored,
    // and _voice stays 0 if there is no clip or the source is muted.
    Audio::Stop(_voice);
    _voice = 0;
    if (!_clip || _mute)
        return;
    _voice = Audio::Play(*_clip, _volume, GroupIndex(), _loop);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale)
{
    if (_mute)
        return;
    VoiceId& slot = _oneShots[_nextOneShot];
    // Slots are used in turn: 0, 1, 2, 3, then 0 again. A negative scale below counts as 0, while
    // one above 1 can raise the volume past the source's own.
    _nextOneShot = (_nextOneShot + 1) % kOneShots;
    // The oldest one-shot is left to finish on its own; only the slot is reused.
    slot = Audio::Play(clip, _volume * Mathf::Max(volumeScale, 0.0f), GroupIndex(), false);
}

void AudioSource::Stop()
{
    Audio::Stop(_voice);
    _voice = 0;
    for (VoiceId& v : _oneShots)
    {
        Audio::Stop(v);
        // Zeroed so that a later Stop does not pass an old id to the backend.
        v = 0;
    }
}

bool AudioSource::IsPlaying() const
{
    return Audio::IsPlaying(_voice);
}

} // namespace Engine
