#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioSource;
}

namespace Game::Audio
{

class AudioConfig;
class SoundEffect;

/// Plays the game's named sounds (Sounds) on reused audio sources and switches music and sounds
/// on and off through the mixer, following the player's settings in the progress store. One per
/// process: it lives on a persistent object named "AudioManager" and survives scene reloads.
class AudioManager final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(AudioManager)

  public:
    /// Sources made up front, so the first shots and blasts add none.
    static constexpr int InitialSoundSources = 8;

    /// Makes the manager's object unless it exists; returns the manager.
    static AudioManager& Create();
    /// Null before Create.
    static AudioManager* Instance() { return instance; }

    /// A sound by name, one of its clips at random. An unknown or broken sound is logged once
    /// and stays silent.
    static void Play(std::string_view name);
    /// Its clip `index` (clamped to the last clip).
    static void Play(std::string_view name, int index);
    static void EnableMusic(bool on);
    static void EnableSounds(bool on);

    int FreeSourceCount() const { return static_cast<int>(_freeSoundSources.size()); }
    int BusySourceCount() const { return static_cast<int>(_busySoundSources.size()); }
    bool MusicOn() const { return _musicOn; }
    bool SoundsOn() const { return _soundsOn; }
    const Engine::AudioSource* MusicSource() const { return _musicSource.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Init();
    const SoundEffect* Find(std::string_view name);
    void PlayEffect(const SoundEffect& effect, int index);
    Engine::AudioSource& AddSoundSource();
    void FollowSettings();
    void Report(std::string_view name, std::string_view problem);

    std::shared_ptr<const AudioConfig> _config;
    Engine::Ref<Engine::AudioSource> _musicSource;
    std::vector<Engine::Ref<Engine::AudioSource>> _freeSoundSources;
    std::vector<Engine::Ref<Engine::AudioSource>> _busySoundSources;
    std::map<std::string, std::shared_ptr<const SoundEffect>, std::less<>> _effects;
    /// Names already reported, so a sound asked for every shot logs once.
    std::vector<std::string> _reported;
    bool _musicOn = true;
    bool _soundsOn = true;
    /// The settings as last read from the store; a change there switches the mixer.
    bool _storeMusic = true;
    bool _storeSounds = true;
    uint32_t _randomState = 0x9e3779b9u;
    bool _initialised = false;

    static inline AudioManager* instance = nullptr;
};

} // namespace Game::Audio
