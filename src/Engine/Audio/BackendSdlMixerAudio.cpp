/*
 * Plays clips through SDL_mixer channels and hands out voice ids that combine a running generation
 * with a channel number. The factory opens the audio subsystem and device before it builds the
 * backend, and the backend's destructor closes both. Play turns a clip into a mixer chunk on first
 * use and keeps it for later plays. The other calls check a voice id against the id last stored
 * for its channel, so an id whose channel has been taken over by a newer sound is ignored.
 */
#include "Engine/Audio/BackendSdlMixerAudio.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Mathf.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <unordered_map>
#include <vector>

namespace Engine
{
namespace
{
constexpr int kChannels = 32;

class SdlMixerBackend final : public AudioBackend
{
  public:
    ~SdlMixerBackend() override
    {
        // Playback stops before the chunks are freed because a playing channel still reads its
        // chunk, and the chunks go before the device closes.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : _chunks)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        // Balances the SDL_InitSubSystem of the Open call that succeeded.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Play(const AudioClip& clip, float gain, bool loop) override
    {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk)
            return 0;
        // Channel -1 asks for a free one; a loop count of -1 repeats endlessly and 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0)
        {
            // Every channel busy: cut the sound that started first (the mixer's own clock is too
            // coarse to tell sounds started in the same millisecond apart).
            channel = 0;
            for (int c = 1; c < kChannels; ++c)
                if (_voices[static_cast<size_t>(c)] < _voices[static_cast<size_t>(channel)])
                    channel = c;
            Mix_HaltChannel(channel);
            channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
            if (channel < 0)
                return 0;
        }
        Mix_Volume(channel, Volume(gain));
        // The generation grows with every sound, so a smaller id is an older sound.
        const VoiceId id = (++_generation << 8) | static_cast<VoiceId>(channel);
        _voices[static_cast<size_t>(channel)] = id;
        return id;
    }

    void Stop(VoiceId voice) override
    {
        if (int channel = ChannelOf(voice); channel >= 0)
        {
            Mix_HaltChannel(channel);
            _voices[static_cast<size_t>(channel)] = 0;
        }
    }

    bool IsPlaying(VoiceId voice) const override
    {
        const int channel = ChannelOf(voice);
        // A sound that ends by itself leaves its id in _voices, so the mixer has to be asked as
        // well.
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void SetGain(VoiceId voice, float gain) override
    {
        if (int channel = ChannelOf(voice); channel >= 0)
            Mix_Volume(channel, Volume(gain));
    }

    void StopAll() override
    {
        Mix_HaltChannel(-1);
        _voices.fill(0);
    }

  private:
    // Rounds to the nearest step after clamping: with a maximum of 128, a gain of 0.7 gives 89.6
    // and becomes 90.
    static int Volume(float gain) { return static_cast<int>(Mathf::Clamp01(gain) * MIX_MAX_VOLUME + 0.5f); }

    int ChannelOf(VoiceId voice) const
    {
        if (voice == 0)
            return -1;
        const auto channel = static_cast<int>(voice & 0xFF);
        // The low byte can be as high as 255, so the range is checked before it indexes the 32
        // entries.
        if (channel >= kChannels || _voices[static_cast<size_t>(channel)] != voice)
            return -1;
        return channel;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip)
    {
        auto it = _chunks.find(&clip);
        if (it != _chunks.end())
            return it->second;
        // A WAV image in memory lets the mixer convert to the device's format itself.
        std::vector<uint8_t> wav = clip.ToWav();
        // The loaded chunk has its own sample buffer, so `wav` may go out of scope; the final 1
        // makes the mixer close the RWops.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk)
            Log::Error("Audio clip '{}' could not be loaded: {}", clip.Name(), Mix_GetError());
        // A failed load is stored as null too, so the clip is neither retried nor logged again.
        _chunks.emplace(&clip, chunk);
        return chunk;
    }

    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;
    // Last voice id started on each channel, or 0 when none was started or it was stopped.
    std::array<VoiceId, kChannels> _voices{};
    VoiceId _generation = 0;
};

bool Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        error = Mix_GetError();
        // Undone so that a second Open initialises the subsystem afresh and picks its driver
        // again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerBackend(std::string& deviceName, std::string& error)
{
    if (!Open(error))
    {
        // With no sound card SDL fails instead of falling back: ask for the dummy driver.
        Log::Warning("No sound device ({}); sound plays silently", error);
        // Must be set before the retry, since SDL chooses the driver while initialising audio.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!Open(error))
            return nullptr;
    }
    // The channel count has to match the size of _voices, which is indexed by channel.
    Mix_AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    deviceName = std::string("sdl:") + (driver ? driver : "unknown");
    return std::make_unique<SdlMixerBackend>();
}

} // namespace Engine
