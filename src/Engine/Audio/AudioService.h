#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Application.h"

#include <memory>
#include <string>

namespace Engine
{

/// Opens the sound device for a windowed run (SDL2_mixer; the dummy driver when the machine has
/// no sound card) and keeps playing sounds in step with the mixer. Headless runs get the silent
/// backend. The clips are synthesised when the service starts.
class AudioService final : public EngineService
{
  public:
    explicit AudioService(const ApplicationOptions& options);
    ~AudioService() override;

    void FrameStart() override;
    void OnPause(bool paused) override;
    int Order() const override { return ServiceOrder::Audio; }

    /// "sdl:pulseaudio", "sdl:dummy", "silent", ...
    const std::string& DeviceName() const { return _deviceName; }

  private:
    std::unique_ptr<AudioBackend> _backend;
    std::string _deviceName = "silent";
};

} // namespace Engine
