/*
 * Simulates 64 voices by storing when each one ends, so whether a sound plays follows from
 * comparing that time with the clock, without an update call.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Time.h"

namespace Engine
{

VoiceId NullAudioBackend::Play(const AudioClip& clip, float, bool loop)
{
    const double now = Time::RealTimeAsDouble();
    // Reuse a finished slot, or the oldest one when all are busy, as a mixer with fixed channels does.
    Voice* slot = &_voices[0];
    for (Voice& v : _voices)
    {
        if (v.id == 0 || (!v.loop && v.endsAt <= now))
        {
            slot = &v;
            break;
        }
        // Ids rise with every Play, so the smallest id belongs to the oldest sound.
        if (v.id < slot->id)
            slot = &v;
    }
    slot->id = _next++;
    slot->endsAt = now + static_cast<double>(clip.Length());
    slot->loop = loop;
    return slot->id;
}

void NullAudioBackend::Stop(VoiceId voice)
{
    // Stopping 0 matches the empty slots and leaves them as they were.
    for (Voice& v : _voices)
        if (v.id == voice)
            v = Voice{};
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    if (voice == 0)
        return false;
    for (const Voice& v : _voices)
        if (v.id == voice)
            return v.loop || Time::RealTimeAsDouble() < v.endsAt;
    // A voice that was stopped, or whose slot was reused, is not found and counts as finished.
    return false;
}

void NullAudioBackend::SetGain(VoiceId, float) {}

void NullAudioBackend::StopAll()
{
    _voices.fill(Voice{});
}

} // namespace Engine
