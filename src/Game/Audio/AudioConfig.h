#pragma once

#include "Engine/Content/Record.h"

#include <string>
#include <string_view>

namespace Game::Audio
{

/// How the audio manager switches music and sounds: the exposed mixer volumes it sets, and the
/// value that silences them. Asset "Configs/AudioConfig".
class AudioConfig
{
  public:
    static constexpr std::string_view ResourcePath = "Configs/AudioConfig";

    /// The mixer group everything plays under.
    const std::string& MasterMixer() const { return _masterMixer; }
    const std::string& MusicVolumeTag() const { return _musicVolumeTag; }
    const std::string& SoundVolumeTag() const { return _soundVolumeTag; }
    /// Decibels.
    float MuteValue() const { return _muteValue; }

    friend void from_json(const Engine::Json& json, AudioConfig& value);
    friend void to_json(Engine::Json& json, const AudioConfig& value);

  private:
    std::string _masterMixer = "Master";
    std::string _musicVolumeTag = "MusicVolume";
    std::string _soundVolumeTag = "SfxVolume";
    float _muteValue = -80.0f;
};

} // namespace Game::Audio
