/*
 * Resets the mixer and the audio state, then installs a backend for the service's lifetime. A
 * windowed run tries the SDL device first, while a headless run or a failed open gets the silent
 * one. Each frame start passes mixer changes on to playing sounds.
 */
#include "Engine/Audio/AudioService.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/BackendSdlMixerAudio.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Log.h"

namespace Engine
{

SPIRE_ENGINE_SERVICE(AudioService, [](const ApplicationOptions& options) -> std::unique_ptr<EngineService> {
    return std::make_unique<AudioService>(options);
});

AudioService::AudioService(const ApplicationOptions& options)
{
    AudioMixer::Reset();
    Audio::Reset();
    if (!options.headless)
    {
        std::string error;
        _backend = CreateSdlMixerBackend(_deviceName, error);
        if (!_backend)
            Log::Error("Sound is off: {}", error);
        else
            Log::Info("Sound device: {}", _deviceName);
        AudioClips::Preload();
    }
    if (!_backend)
    {
        _backend = std::make_unique<NullAudioBackend>();
        _deviceName = "silent";
    }
    Audio::SetBackend(_backend.get());
}

AudioService::~AudioService()
{
    // Runs while _backend is still alive, which SetBackend needs because it calls StopAll on the
    // outgoing backend.
    Audio::SetBackend(nullptr);
}

void AudioService::FrameStart()
{
    Audio::Update();
}

void AudioService::OnPause(bool paused)
{
    // Sounds do not play on in the background; they are cut rather than resumed later.
    if (paused)
        Audio::StopAll();
}

} // namespace Engine
