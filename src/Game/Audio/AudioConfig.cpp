/*
 * Reads and writes the audio manager's settings as JSON and registers them as an asset. Loading
 * checks the names against the mixer itself, so a misspelt group or parameter fails there instead
 * of leaving a volume switch without effect.
 */
#include "Game/Audio/AudioConfig.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Content/ContentValidator.h"

namespace Game::Audio
{

void from_json(const Engine::Json& json, AudioConfig& value)
{
    using namespace Engine::Content;
    CheckRecordKeys(json, {"_masterMixer", "_musicVolumeTag", "_soundVolumeTag", "_muteValue"}, "AudioConfig");
    ReadRecordField(json, "_masterMixer", value._masterMixer);
    ReadRecordField(json, "_musicVolumeTag", value._musicVolumeTag);
    ReadRecordField(json, "_soundVolumeTag", value._soundVolumeTag);
    ReadRecordField(json, "_muteValue", value._muteValue);
    if (Engine::AudioMixer::FindGroup(value._masterMixer) < 0)
        At("_masterMixer", [&] { Fail("unknown mixer group '" + value._masterMixer + "'"); });
    // GetFloat is called only to learn whether the parameter exists; the value it reads is
    // dropped.
    float unused = 0.0f;
    if (!Engine::AudioMixer::GetFloat(value._musicVolumeTag, unused))
        At("_musicVolumeTag", [&] { Fail("no mixer group exposes '" + value._musicVolumeTag + "'"); });
    if (!Engine::AudioMixer::GetFloat(value._soundVolumeTag, unused))
        At("_soundVolumeTag", [&] { Fail("no mixer group exposes '" + value._soundVolumeTag + "'"); });
    // Written as a negated range so that NaN, which fails every comparison, is rejected too. Both
    // ends of the range pass.
    if (!(value._muteValue <= 0.0f && value._muteValue >= Engine::AudioMixer::MutedDb))
        At("_muteValue", [&] { Fail("expected decibels from -80 to 0, got " + std::to_string(value._muteValue)); });
}

void to_json(Engine::Json& json, const AudioConfig& value)
{
    json = Engine::Json::object();
    json["_masterMixer"] = value._masterMixer;
    json["_musicVolumeTag"] = value._musicVolumeTag;
    json["_soundVolumeTag"] = value._soundVolumeTag;
    json["_muteValue"] = value._muteValue;
}

} // namespace Game::Audio

SPIRE_ASSET(Game::Audio::AudioConfig, "Configs/AudioConfig")
SPIRE_REQUIRED_ASSET("Configs/AudioConfig", "the audio manager")
