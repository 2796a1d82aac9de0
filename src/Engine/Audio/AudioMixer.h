#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Groups of sounds with volumes in decibels, each exposed as a named parameter the settings
/// screen can set ("SfxVolume" = -80 mutes every effect). A group's loudness is its own volume
/// times its parents'; a group at MutedDb or below is silent with everything under it.
///
/// The groups at start-up: "Master" (parameter "MasterVolume"), and under it "Music"
/// ("MusicVolume"), "Sfx" ("SfxVolume") and "Ui" ("UiVolume"), all at 0 dB.
class AudioMixer
{
  public:
    static constexpr float MutedDb = -80.0f;

    /// False when no group exposes the parameter. Values are clamped to [MutedDb, 20].
    static bool SetFloat(std::string_view parameter, float decibels);
    /// False (and `decibels` untouched) when no group exposes the parameter.
    static bool GetFloat(std::string_view parameter, float& decibels);
    /// Clears the parameter back to 0 dB.
    static bool ClearFloat(std::string_view parameter);

    /// Index of a group by name, or -1.
    static int FindGroup(std::string_view name);
    /// Adds a group under `parent` (a group name; empty for a root). Returns its index, or the
    /// existing group's index when the name is taken.
    static int AddGroup(std::string name, std::string_view parent, std::string parameter);
    static int GroupCount();
    static const std::string& GroupName(int group);
    /// Linear gain of the group including its parents: 0 when any of them is muted.
    static float GroupGain(int group);
    /// Changes with every volume change (backends refresh playing sounds when it moves).
    static uint32_t Version();

    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);
    /// Back to the start-up groups at 0 dB.
    static void Reset();
};

} // namespace Engine
