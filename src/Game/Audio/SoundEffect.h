#pragma once

#include "Engine/Content/Record.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioClip;
}

namespace Game::Audio
{

/// A clip named in content ("PistolShot"); never null once loaded.
struct SoundClip
{
    const Engine::AudioClip* clip = nullptr;
};

/// One named sound: the clips it picks from, how loud and through which mixer group.
/// Asset "Audio/SoundEffects/<name>".
class SoundEffect
{
  public:
    static constexpr std::string_view Folder = "Audio/SoundEffects/";

    /// Linear 0..1.
    float Volume() const { return _volume; }
    /// Never empty once loaded.
    const std::vector<SoundClip>& Clips() const { return _clips; }
    /// An Engine::AudioMixer group name ("Sfx", "Music", "Ui").
    const std::string& Mixer() const { return _mixer; }
    bool IsMusic() const { return _isMusic; }

    friend void from_json(const Engine::Json& json, SoundEffect& value);
    friend void to_json(Engine::Json& json, const SoundEffect& value);

  private:
    float _volume = 1.0f;
    std::vector<SoundClip> _clips;
    std::string _mixer = "Sfx";
    bool _isMusic = false;
};

} // namespace Game::Audio

namespace Engine
{
template <> struct FieldCodec<Game::Audio::SoundClip>
{
    static void Read(const Json& json, Game::Audio::SoundClip& out);
    static void Write(Json& json, const Game::Audio::SoundClip& value);
};
} // namespace Engine
