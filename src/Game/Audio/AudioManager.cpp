/*
 * Plays named sounds on a pool of audio sources owned by one persistent manager. Play looks the
 * name up in a cache, loading the record on first use, picks a clip, and sends it to the single
 * music source or to a free sound source, which then moves to the busy list. Update returns
 * finished sources to the free list and passes changed player settings to the mixer. Play and the
 * two Enable switches go through `instance`, so they do nothing before Init or after the manager
 * is destroyed.
 */
#include "Game/Audio/AudioManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Audio/AudioConfig.h"
#include "Game/Audio/SoundEffect.h"
#include "Game/Audio/Sounds.h"
#include "Var.h"

#include <algorithm>
#include <exception>

namespace Game::Audio
{

SPIRE_COMPONENT(AudioManager)

AudioManager& AudioManager::Create()
{
    if (instance)
        return *instance;
    Engine::GameObject& go = Engine::GameObject::Create("AudioManager");
    Engine::SceneManager::DontDestroyOnLoad(go);
    AudioManager& manager = go.AddComponent<AudioManager>();
    // Adding the component may already have run Awake, and so Init. If it has not, Init runs here,
    // so the caller gets a ready manager either way.
    if (!manager._initialised)
        manager.Init();
    return manager;
}

void AudioManager::Awake()
{
    // A second manager destroys its own object and skips Init, leaving the first one's sources and
    // settings alone.
    if (instance && instance != this)
    {
        Engine::Destroy(&GetGameObject());
        return;
    }
    Init();
}

void AudioManager::OnDestroy()
{
    // A duplicate on its way out must not clear the pointer to the manager still in use.
    if (instance == this)
        instance = nullptr;
}

void AudioManager::Init()
{
    if (_initialised)
        return;
    _initialised = true;
    // EnableMusic and EnableSounds at the end of Init return early without this pointer and
    // _config, so both are set first.
    instance = this;
    try
    {
        _config = Engine::Resources::Load<AudioConfig>(AudioConfig::ResourcePath);
    }
    catch (const std::exception& e)
    {
        // Defaults stand in: the game plays on with the start-up mixer parameters.
        Engine::Log::Error("AudioManager: {}", e.what());
        _config = std::make_shared<AudioConfig>();
    }
    Engine::AudioSource& music = GetGameObject().AddComponent<Engine::AudioSource>();
    music.SetMixerGroup("Music");
    music.SetLoop(true);
    _musicSource = &music;
    _freeSoundSources.reserve(32);
    _busySoundSources.reserve(32);
    for (int i = 0; i < InitialSoundSources; ++i)
        _freeSoundSources.emplace_back(&AddSoundSource());
    // Called to fill the cache; the results are dropped. A broken record is reported now and stays
    // silent later.
    for (std::string_view name : Sounds::Preloaded)
        Find(name);
    _storeMusic = Var::MusicEnabled();
    _storeSounds = Var::SoundEnabled();
    EnableMusic(_storeMusic);
    EnableSounds(_storeSounds);
}

Engine::AudioSource& AudioManager::AddSoundSource()
{
    Engine::AudioSource& source = GetGameObject().AddComponent<Engine::AudioSource>();
    source.SetLoop(false);
    return source;
}

void AudioManager::Report(std::string_view name, std::string_view problem)
{
    if (std::find(_reported.begin(), _reported.end(), name) != _reported.end())
        return;
    _reported.emplace_back(name);
    Engine::Log::Error("AudioManager: sound '{}' cannot play: {}", name, problem);
}

// The returned pointer belongs to the _effects cache, whose entries are never erased, so it lasts
// as long as the manager. A name that failed once is found in _reported and returns null without
// another load.
const SoundEffect* AudioManager::Find(std::string_view name)
{
    if (auto it = _effects.find(name); it != _effects.end())
        return it->second.get();
    if (std::find(_reported.begin(), _reported.end(), name) != _reported.end())
        return nullptr;
    // The name is checked before it becomes part of a path.
    if (std::string problem = Engine::Resources::NameProblem(name); !problem.empty())
    {
        Report(name, problem);
        return nullptr;
    }
    const std::string path = std::string(SoundEffect::Folder) + std::string(name);
    if (!Engine::Resources::Exists(path))
    {
        Report(name, "there is no " + path + ".json");
        return nullptr;
    }
    try
    {
        auto effect = Engine::Resources::Load<SoundEffect>(path);
        // Taken before the move below, which leaves `effect` empty.
        const SoundEffect* found = effect.get();
        _effects.emplace(std::string(name), std::move(effect));
        return found;
    }
    catch (const std::exception& e)
    {
        Report(name, e.what());
        return nullptr;
    }
}

void AudioManager::Play(std::string_view name)
{
    // Any negative index asks for a random clip.
    Play(name, -1);
}

void AudioManager::Play(std::string_view name, int index)
{
    if (!instance)
        return;
    if (const SoundEffect* effect = instance->Find(name))
        instance->PlayEffect(*effect, index);
}

void AudioManager::PlayEffect(const SoundEffect& effect, int index)
{
    const auto& clips = effect.Clips();
    if (clips.empty())
        return;
    const int count = static_cast<int>(clips.size());
    int chosen = 0;
    if (index < 0)
    {
        // Its own generator: a shot's sound must not shift the game's seeded sequence.
        _randomState = _randomState * 1664525u + 1013904223u;
        // The low bits of a linear congruential generator repeat after short periods, so the
        // lowest 8 are dropped. The remainder keeps the index in range: a shifted value of 10 with
        // 4 clips picks clip 2.
        chosen = static_cast<int>((_randomState >> 8) % static_cast<uint32_t>(count));
    }
    else
        chosen = std::min(index, count - 1);
    const Engine::AudioClip* clip = clips[static_cast<size_t>(chosen)].clip;
    if (!clip)
        return;

    if (effect.IsMusic())
    {
        Engine::AudioSource* music = _musicSource.Get();
        if (!music)
            return;
        // The same tune asked again after a scene reload keeps playing rather than restarting.
        if (music->Clip() == clip && music->IsPlaying())
            return;
        music->SetClip(clip);
        music->SetVolume(effect.Volume());
        music->SetMixerGroup(effect.Mixer());
        music->Play();
        return;
    }

    Engine::AudioSource* source = nullptr;
    // A Ref gives null once its source is gone; such entries are dropped until a live source turns
    // up or the list runs out.
    while (!source && !_freeSoundSources.empty())
    {
        source = _freeSoundSources.back().Get();
        _freeSoundSources.pop_back();
    }
    // The pool grows on demand: a ninth sound while eight are playing adds a source, which joins
    // the free list when it finishes.
    if (!source)
        source = &AddSoundSource();
    source->SetClip(clip);
    source->SetVolume(effect.Volume());
    source->SetMixerGroup(effect.Mixer());
    source->Play();
    _busySoundSources.emplace_back(source);
}

void AudioManager::Update()
{
    for (size_t i = 0; i < _busySoundSources.size();)
    {
        Engine::AudioSource* source = _busySoundSources[i].Get();
        if (source && source->IsPlaying())
        {
            ++i;
            continue;
        }
        if (source)
            _freeSoundSources.push_back(_busySoundSources[i]);
        // The last entry fills the gap and i stays put, so the moved entry is checked next: A, B,
        // C with A finished becomes C, B, and C is looked at.
        _busySoundSources[i] = _busySoundSources.back();
        _busySoundSources.pop_back();
    }
    FollowSettings();
}

// Reacts only when a stored setting changes, so a direct call to EnableMusic or EnableSounds holds
// until the player's setting next flips.
void AudioManager::FollowSettings()
{
    const bool music = Var::MusicEnabled();
    if (music != _storeMusic)
    {
        _storeMusic = music;
        EnableMusic(music);
    }
    const bool sounds = Var::SoundEnabled();
    if (sounds != _storeSounds)
    {
        _storeSounds = sounds;
        EnableSounds(sounds);
    }
}

void AudioManager::EnableMusic(bool on)
{
    if (!instance || !instance->_config)
        return;
    instance->_musicOn = on;
    // Only the mixer volume changes, with 0 dB meaning unchanged level. The music source is not
    // stopped, so the tune is not restarted when switched back on.
    Engine::AudioMixer::SetFloat(instance->_config->MusicVolumeTag(), on ? 0.0f : instance->_config->MuteValue());
}

void AudioManager::EnableSounds(bool on)
{
    if (!instance || !instance->_config)
        return;
    instance->_soundsOn = on;
    Engine::AudioMixer::SetFloat(instance->_config->SoundVolumeTag(), on ? 0.0f : instance->_config->MuteValue());
}

} // namespace Game::Audio
