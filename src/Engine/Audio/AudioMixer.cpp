/*
 * Holds a tree of volume groups as a flat list in which each group stores its parent's index.
 * Setters find a group by its parameter name, store clamped decibels and raise a version counter.
 * GroupGain multiplies the linear gains from a group up to its root, and callers compare Version
 * to learn when gains they have already applied are out of date.
 */
#include "Engine/Audio/AudioMixer.h"

#include "Engine/Math/Mathf.h"

#include <cassert>
#include <cmath>

namespace Engine
{
namespace
{
struct Group
{
    std::string name;
    int parent = -1;
    std::string parameter;
    float decibels = 0.0f;
};

struct MixerState
{
    std::vector<Group> groups;
    uint32_t version = 1;
};

MixerState& Mixer()
{
    static MixerState state = [] {
        MixerState s;
        s.groups = {{"Master", -1, "MasterVolume"},
                    {"Music", 0, "MusicVolume"},
                    {"Sfx", 0, "SfxVolume"},
                    {"Ui", 0, "UiVolume"}};
        return s;
    }();
    return state;
}

Group* FindByParameter(std::string_view parameter)
{
    for (Group& g : Mixer().groups)
        if (g.parameter == parameter)
            return &g;
    return nullptr;
}
} // namespace

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    Group* g = FindByParameter(parameter);
    if (!g)
        return false;
    // Clamping stores -100 as -80, which GroupGain treats as silence. The version rises even if
    // the value is the same as before.
    g->decibels = Mathf::Clamp(decibels, MutedDb, 20.0f);
    ++Mixer().version;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels)
{
    Group* g = FindByParameter(parameter);
    if (!g)
        return false;
    decibels = g->decibels;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter)
{
    // Goes through SetFloat so that the version rises and playing sounds are refreshed.
    return SetFloat(parameter, 0.0f);
}

int AudioMixer::FindGroup(std::string_view name)
{
    const auto& groups = Mixer().groups;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AudioMixer::AddGroup(std::string name, std::string_view parent, std::string parameter)
{
    if (int existing = FindGroup(name); existing >= 0)
        return existing;
    // The parent is looked up before the new group is in the list, so it can only be an earlier
    // index. An unknown parent name gives -1, which makes the group a root.
    Mixer().groups.push_back({std::move(name), parent.empty() ? -1 : FindGroup(parent), std::move(parameter)});
    ++Mixer().version;
    return static_cast<int>(Mixer().groups.size() - 1);
}

int AudioMixer::GroupCount()
{
    return static_cast<int>(Mixer().groups.size());
}

const std::string& AudioMixer::GroupName(int group)
{
    assert(group >= 0 && group < GroupCount());
    return Mixer().groups[static_cast<size_t>(group)].name;
}

float AudioMixer::GroupGain(int group)
{
    const auto& groups = Mixer().groups;
    // An index outside the list skips the loop and gives a gain of 1. With "Sfx" and "Master" both
    // at -20 dB, the result is 0.1 * 0.1 = 0.01.
    float gain = 1.0f;
    // Walks up to the root; a group never parents itself, so this ends.
    for (int g = group; g >= 0 && g < static_cast<int>(groups.size()); g = groups[static_cast<size_t>(g)].parent)
    {
        const float db = groups[static_cast<size_t>(g)].decibels;
        if (db <= MutedDb)
            return 0.0f;
        gain *= DecibelsToLinear(db);
    }
    return gain;
}

uint32_t AudioMixer::Version()
{
    return Mixer().version;
}

float AudioMixer::DecibelsToLinear(float decibels)
{
    if (decibels <= MutedDb)
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear)
{
    // 0.0001 is exactly where 20 * log10 reaches -80, so the cut-off meets the curve there and
    // log10 never sees zero or a negative. An input of 0.5 gives about -6 dB.
    if (linear <= 0.0001f)
        return MutedDb;
    return Mathf::Max(MutedDb, 20.0f * std::log10(linear));
}

void AudioMixer::Reset()
{
    MixerState& s = Mixer();
    // Drops groups added later, so indices of 4 and above stop being valid. The version is raised
    // rather than restarted, so that Audio::Update notices the change.
    s.groups.resize(4);
    s.groups[0] = {"Master", -1, "MasterVolume"};
    s.groups[1] = {"Music", 0, "MusicVolume"};
    s.groups[2] = {"Sfx", 0, "SfxVolume"};
    s.groups[3] = {"Ui", 0, "UiVolume"};
    ++s.version;
}

} // namespace Engine
