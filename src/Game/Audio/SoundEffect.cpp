/*
 * Reads and writes sound records as JSON, turning clip names into AudioClip pointers and back. The
 * SoundClip codec looks up each name, and from_json then checks the record as a whole, so a loaded
 * sound has a volume in range, at least one clip and a known mixer group. The lines at the end
 * register the record type under its folder and name the records the audio manager requires.
 */
#include "Game/Audio/SoundEffect.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Content/ContentValidator.h"
#include "Game/Audio/Sounds.h"

namespace Engine
{

void FieldCodec<Game::Audio::SoundClip>::Read(const Json& json, Game::Audio::SoundClip& out)
{
    if (!json.is_string())
        Content::Fail("expected a clip name, got " + Content::Describe(json));
    out.clip = AudioClips::Find(json.get<std::string>());
    if (!out.clip)
    {
        std::string known;
        // The first name gets no separator, so names A and B are listed as "A, B".
        for (const std::string& name : AudioClips::Names())
            known += (known.empty() ? "" : ", ") + name;
        Content::Fail("unknown audio clip '" + json.get<std::string>() + "' (known: " + known + ")");
    }
}

void FieldCodec<Game::Audio::SoundClip>::Write(Json& json, const Game::Audio::SoundClip& value)
{
    // A null clip is written as JSON null, which Read rejects because it is not a string.
    json = value.clip ? Json(value.clip->Name()) : Json(nullptr);
}

} // namespace Engine

namespace Game::Audio
{

void from_json(const Engine::Json& json, SoundEffect& value)
{
    using namespace Engine::Content;
    CheckRecordKeys(json, {"_volume", "_clips", "_mixer", "_isMusic"}, "SoundEffect");
    ReadRecordField(json, "_volume", value._volume);
    ReadRecordField(json, "_clips", value._clips);
    ReadRecordField(json, "_mixer", value._mixer);
    ReadRecordField(json, "_isMusic", value._isMusic);
    // The negated range also rejects NaN, which fails both comparisons; 0 and 1 themselves pass.
    if (!(value._volume >= 0.0f && value._volume <= 1.0f))
        At("_volume", [&] { Fail("expected a volume from 0 to 1, got " + std::to_string(value._volume)); });
    // PlayEffect returns without a word on an empty list, so the mistake is caught here, where the
    // message can name the field.
    if (value._clips.empty())
        At("_clips", [] { Fail("a sound needs at least one clip"); });
    if (Engine::AudioMixer::FindGroup(value._mixer) < 0)
        At("_mixer", [&] { Fail("unknown mixer group '" + value._mixer + "' (known: Master, Music, Sfx, Ui)"); });
}

void to_json(Engine::Json& json, const SoundEffect& value)
{
    json = Engine::Json::object();
    // Indexing the object with a new key adds a null entry, and the codec fills it through the
    // reference.
    Engine::FieldCodec<float>::Write(json["_volume"], value._volume);
    Engine::FieldCodec<std::vector<SoundClip>>::Write(json["_clips"], value._clips);
    json["_mixer"] = value._mixer;
    json["_isMusic"] = value._isMusic;
}

} // namespace Game::Audio

// The prefix must match SoundEffect::Folder, which AudioManager::Find puts before each name. The
// required records below correspond one to one with the names in Sounds::Preloaded.
SPIRE_ASSET(Game::Audio::SoundEffect, "Audio/SoundEffects/")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ActivatePattern", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ExplosionGreat", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ExplosionMedium", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ExplosionSmall", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/GameOver", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/GameWin", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/LevelStartSpin", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ShotAuto", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ShotPistol", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/ShotShotgun", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/HitFlesh", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/HitGlass", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/HitMetal", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/HitConcrete", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/UiClick", "the audio manager")
SPIRE_REQUIRED_ASSET("Audio/SoundEffects/Music", "the audio manager")
