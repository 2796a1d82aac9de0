/*
 * Synthesises the game's sound effects and its music loop from arithmetic, with no recorded audio.
 * A static initialiser calls Register, which stores a closure per name in Engine::AudioClips; when
 * run, the closure calls a generator and turns its floats into a clip. The generators share one
 * pattern: size a buffer from a duration, compute time t from the sample index, sum a few decaying
 * layers, and finish with Normalise, since the raw sums can go well beyond 1. Noise sources,
 * filters and phases are locals that advance sample by sample, so calls don't affect one another,
 * but the order of draws within a loop shapes the sound.
 */
#include "Game/Content/GameSounds.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace Game
{
namespace
{
using Engine::AudioSynth;

// Played from the first scene on, so they are known before any scene loads.
[[maybe_unused]] const bool g_gameSoundsRegistered = (GameSounds::Register(), true);
} // namespace

// The closures given to AudioClips copy the name and the sample function, because `entries` is
// gone once this returns while the closures live on.
void GameSounds::Register()
{
    using Engine::AudioClip;
    // Static, so the lambdas can use it without capturing it and it is still there when they run
    // later.
    static constexpr int rate = AudioClip::DefaultSampleRate;
    struct Entry
    {
        const char* name;
        std::function<std::vector<float>()> samples;
    };
    const Entry entries[] = {
        {"PistolShot", [] { return Gunshot(rate, GunKind::Pistol); }},
        {"AutomaticShot", [] { return Gunshot(rate, GunKind::Automatic); }},
        {"ShotgunShot", [] { return Gunshot(rate, GunKind::Shotgun); }},
        {"ExplosionSmall", [] { return Explosion(rate, 0); }},
        {"ExplosionMedium", [] { return Explosion(rate, 1); }},
        {"ExplosionLarge", [] { return Explosion(rate, 2); }},
        {"SpinWhoosh", [] { return Whoosh(rate); }},
        {"WinJingle", [] { return WinJingle(rate); }},
        {"GameOverSting", [] { return GameOverSting(rate); }},
        {"ChunkActivate", [] { return Blip(rate); }},
        {"GlassBreak", [] { return GlassBreak(rate); }},
        {"BodyHit", [] { return BodyHit(rate); }},
        {"MetalPing", [] { return MetalPing(rate); }},
        {"ConcreteThud", [] { return ConcreteThud(rate); }},
        {"UiClick", [] { return Click(rate); }},
        {"MusicLoop", [] { return MusicLoop(rate); }},
    };
    // A name already there is this game's own from an earlier call.
    for (const Entry& entry : entries)
        Engine::AudioClips::Register(entry.name, [name = std::string(entry.name), samples = entry.samples] {
            return AudioClip::FromFloats(name, rate, samples());
        });
}

// Mixes three layers: a crack of raw noise, a sine body that falls in pitch, and a low-passed
// noise tail. The kinds differ in their numbers alone.
std::vector<float> GameSounds::Gunshot(int sampleRate, GunKind kind)
{
    struct Shape
    {
        float duration, crackDecay, bodyFrom, bodyTo, bodyDecay, tailCutoff, tailDecay, tailGain;
        uint32_t seed;
    };
    // Zeroed first, so a value outside the three cases gives a duration of 0 instead of reading
    // uninitialised numbers.
    Shape shape{};
    switch (kind)
    {
        case GunKind::Pistol:
            // Duration and tailDecay belong together: 0.45 * 9 is about 4, so the tail has sunk to
            // roughly 2% when the buffer ends. The other two kinds also multiply to 4. Lengthening
            // the decay without the duration would cut the sound off audibly.
            shape = {0.45f, 60.0f, 180.0f, 55.0f, 18.0f, 1800.0f, 9.0f, 0.35f, 11u};
            break;
        case GunKind::Automatic:
            shape = {0.25f, 80.0f, 220.0f, 80.0f, 30.0f, 2600.0f, 16.0f, 0.25f, 23u};
            break;
        case GunKind::Shotgun:
            shape = {0.8f, 35.0f, 120.0f, 40.0f, 9.0f, 1200.0f, 5.0f, 0.5f, 37u};
            break;
    }
    std::vector<float> out(AudioSynth::Count(sampleRate, shape.duration));
    // A fixed seed per kind, so the noise does not depend on when or how often the clip is built.
    AudioSynth::Noise noise(shape.seed);
    AudioSynth::LowPass tail;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float crack = noise.Next() * std::exp(-t * shape.crackDecay);
        // The pitch starts at bodyFrom and settles toward bodyTo. For the pistol that is 180 Hz at
        // t = 0 and about 101 Hz after 0.04 s.
        const float freq = shape.bodyTo + (shape.bodyFrom - shape.bodyTo) * std::exp(-t * 25.0f);
        // Phase is summed in cycles, sample by sample, because the frequency changes; sin(freq *
        // t) with a moving freq would bend the pitch wrongly.
        phase += freq / static_cast<float>(sampleRate);
        const float body = std::sin(AudioSynth::TwoPi * phase) * std::exp(-t * shape.bodyDecay);
        // Takes a second draw, so the tail is independent of the crack. Low-passing removes much
        // of the noise's level, which the factor 4 below makes up for.
        const float rumble = tail.Process(noise.Next(), shape.tailCutoff, sampleRate) * std::exp(-t * shape.tailDecay);
        out[i] = crack * 0.8f + body * 0.9f + rumble * shape.tailGain * 4.0f;
    }
    return AudioSynth::Normalise(std::move(out), 0.9f);
}

// Larger sizes last longer, decay more slowly and rumble lower. Sizes outside 0 to 2 are clamped,
// so the table lookups stay in range.
std::vector<float> GameSounds::Explosion(int sampleRate, int size)
{
    size = std::clamp(size, 0, 2);
    const float duration[] = {0.9f, 1.5f, 2.4f};
    const float decay[] = {5.0f, 3.2f, 2.0f};
    const float rumbleHz[] = {60.0f, 46.0f, 34.0f};
    const float cutoffStart[] = {3200.0f, 2600.0f, 2000.0f};
    std::vector<float> out(AudioSynth::Count(sampleRate, duration[size]));
    AudioSynth::Noise noise(101u + static_cast<uint32_t>(size));
    // A filter carries its state from one sample to the next, so the two stages need an object
    // each.
    AudioSynth::LowPass body, body2;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // A 6 ms rise from zero keeps the start from clicking.
        const float attack = std::min(1.0f, t / 0.006f);
        const float env = attack * std::exp(-t * decay[size]);
        // The roar darkens as it fades: for size 2 the cutoff falls from 2180 Hz to about 450 Hz
        // after half a second.
        const float cutoff = 180.0f + cutoffStart[size] * std::exp(-t * 4.0f);
        // Two poles make the roar darker than one.
        const float roar = body2.Process(body.Process(noise.Next(), cutoff, sampleRate), cutoff, sampleRate);
        phase += (rumbleHz[size] * (1.0f + 0.15f * std::sin(t * 9.0f))) / static_cast<float>(sampleRate);
        const float rumble = std::sin(AudioSynth::TwoPi * phase) * std::exp(-t * decay[size] * 0.7f);
        // Sparse crackle in the first part: debris.
        float crackle = 0.0f;
        // Drawn for every sample, used or not. A hit takes one more draw for its level, since `n`
        // itself is above 0.995 there and would make the crackles equally loud and of one sign.
        // Changing the threshold therefore also shifts the noise that later feeds the roar.
        const float n = noise.Next();
        if (t < duration[size] * 0.4f && n > 0.995f)
            crackle = noise.Next() * 0.8f * std::exp(-t * 3.0f);
        out[i] = roar * env * 6.0f + rumble * attack * 0.6f + crackle;
    }
    return AudioSynth::Normalise(std::move(out), 0.95f);
}

std::vector<float> GameSounds::Whoosh(int sampleRate)
{
    const float duration = 0.7f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration));
    AudioSynth::Noise noise(77u);
    AudioSynth::LowPass low, high;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // A squared half sine: 0 at both ends and 1 in the middle, at 0.35 s. It drives both
        // loudness and cutoff, so the sound is brightest (2500 Hz) when it is loudest, and it
        // needs no separate fade.
        const float bell = std::pow(std::sin(3.14159265f * t / duration), 2.0f);
        const float cutoff = 400.0f + 2100.0f * bell;
        const float x = noise.Next();
        const float lp = low.Process(x, cutoff, sampleRate);
        // Subtracting a lower low-pass leaves a band around the sweep.
        const float band = lp - high.Process(lp, cutoff * 0.25f, sampleRate);
        out[i] = band * bell;
    }
    return AudioSynth::Normalise(std::move(out), 0.7f);
}

std::vector<float> GameSounds::WinJingle(int sampleRate)
{
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    const float step = 0.13f;
    // The last note starts after three steps and lasts 0.8 s, so the buffer is exactly long
    // enough: 0.39 + 0.8 = 1.19 s.
    const float duration = step * 3.0f + 0.8f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration), 0.0f);
    for (int n = 0; n < 4; ++n)
    {
        const float start = step * static_cast<float>(n);
        const float length = n == 3 ? 0.8f : 0.35f;
        const size_t first = AudioSynth::Count(sampleRate, start);
        // Guards against a rounding difference in the sample counts writing past the end. The
        // subtraction is unsigned and relies on `first` lying inside the buffer, so the duration
        // must grow if notes are added.
        const size_t count = std::min(out.size() - first, AudioSynth::Count(sampleRate, length));
        for (size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float env = std::min(1.0f, t / 0.005f) * std::exp(-t * (n == 3 ? 3.5f : 8.0f));
            const float phase = notes[n] * t;
            out[first + i] +=
                (AudioSynth::Triangle(phase) * 0.7f + std::sin(AudioSynth::TwoPi * phase * 2.0f) * 0.3f) * env;
        }
    }
    return AudioSynth::Normalise(std::move(out), 0.8f);
}

// Four falling notes played end to end, so samples are assigned and not added.
std::vector<float> GameSounds::GameOverSting(int sampleRate)
{
    const float notes[] = {392.0f, 369.99f, 349.23f, 329.63f};
    const float lengths[] = {0.28f, 0.28f, 0.28f, 0.9f};
    float total = 0.0f;
    for (float l : lengths)
        total += l;
    std::vector<float> out(AudioSynth::Count(sampleRate, total), 0.0f);
    AudioSynth::LowPass tone;
    size_t at = 0;
    // Phase and filter live outside the note loop, so the waveform carries on across a change of
    // note instead of restarting.
    float phase = 0.0f;
    for (int n = 0; n < 4; ++n)
    {
        // The note counts are rounded separately and may not add up to the buffer size. The limit
        // covers a sum that is too large; one that is too small leaves a few zero samples at the
        // end.
        const size_t count = std::min(out.size() - at, AudioSynth::Count(sampleRate, lengths[n]));
        for (size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            // The last note sags and wobbles.
            const float wobble = n == 3 ? 1.0f + 0.02f * std::sin(AudioSynth::TwoPi * 5.5f * t) - 0.04f * t : 1.0f;
            // In the last note the vibrato is 2% either way at 5.5 Hz, while the sag reaches 0.04
            // * 0.9 = 3.6%, ending near 318 Hz.
            phase += notes[n] * wobble / static_cast<float>(sampleRate);
            const float env = std::min(1.0f, t / 0.01f) * (n == 3 ? std::exp(-t * 2.2f) : std::exp(-t * 3.0f));
            out[at + i] = tone.Process(AudioSynth::Saw(phase), 1400.0f, sampleRate) * env;
        }
        at += count;
    }
    return AudioSynth::Normalise(std::move(out), 0.8f);
}

std::vector<float> GameSounds::Blip(int sampleRate)
{
    const float duration = 0.18f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // Slides up one octave, from 660 to 1320 Hz, in the first 0.1 s and then holds.
        const float freq = 660.0f + 660.0f * std::min(1.0f, t / 0.1f);
        phase += freq / static_cast<float>(sampleRate);
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 22.0f);
        out[i] = (std::sin(AudioSynth::TwoPi * phase) + 0.25f * std::sin(AudioSynth::TwoPi * phase * 2.0f)) * env;
    }
    return AudioSynth::Normalise(std::move(out), 0.6f);
}

std::vector<float> GameSounds::GlassBreak(int sampleRate)
{
    const float duration = 0.9f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration), 0.0f);
    AudioSynth::Noise noise(211u);
    AudioSynth::LowPass body;
    // The smash: high-passed noise and a cluster of glassy partials that die fast.
    const float partials[] = {2840.0f, 4130.0f, 5310.0f, 6720.0f};
    const float decays[] = {18.0f, 24.0f, 30.0f, 38.0f};
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float x = noise.Next();
        // Taking the low-passed part away from the same noise sample leaves what lies above about
        // 2500 Hz. Both terms must use the same `x`; a fresh draw would not cancel.
        const float bright = x - body.Process(x, 2500.0f, sampleRate);
        float ring = 0.0f;
        // The higher the partial, the faster it dies, so the ring loses its top first. These
        // pitches don't move, so t can be used directly. The highest, 6720 Hz, needs a sample rate
        // above 13440.
        for (int p = 0; p < 4; ++p)
            ring += std::sin(AudioSynth::TwoPi * partials[p] * t) * std::exp(-t * decays[p]);
        out[i] = bright * std::exp(-t * 14.0f) * 1.2f + ring * 0.25f;
    }
    // Shards: short high pings scattered over the tail, each a little quieter.
    const float shardStart[] = {0.12f, 0.2f, 0.27f, 0.36f, 0.45f, 0.57f, 0.68f};
    const float shardHz[] = {5200.0f, 3900.0f, 6100.0f, 4600.0f, 5600.0f, 4200.0f, 6400.0f};
    for (int k = 0; k < 7; ++k)
    {
        const size_t first = AudioSynth::Count(sampleRate, shardStart[k]);
        // The last shard ends at 0.68 + 0.08 = 0.76 s, inside the 0.9 s buffer; a start beyond the
        // buffer would make the unsigned subtraction wrap.
        const size_t count = std::min(out.size() - first, AudioSynth::Count(sampleRate, 0.08f));
        // Falls from 0.35 for the first shard to about 0.08 for the seventh.
        const float gain = 0.35f * std::exp(-static_cast<float>(k) * 0.25f);
        for (size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            // Added on top of the smash, which is still sounding. A sine starts at zero, so a
            // shard needs no attack ramp.
            out[first + i] += std::sin(AudioSynth::TwoPi * shardHz[k] * t) * std::exp(-t * 60.0f) * gain;
        }
    }
    return AudioSynth::Normalise(std::move(out), 0.8f);
}

std::vector<float> GameSounds::BodyHit(int sampleRate)
{
    const float duration = 0.22f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration));
    AudioSynth::Noise noise(307u);
    AudioSynth::LowPass slap, slap2;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // The thump drops from 120 Hz toward 50 Hz, most of it within the first tenth of a second.
        const float freq = 50.0f + 70.0f * std::exp(-t * 30.0f);
        phase += freq / static_cast<float>(sampleRate);
        const float thump = std::sin(AudioSynth::TwoPi * phase) * std::exp(-t * 22.0f);
        // Two low-pass stages at 900 Hz leave a dull slap. They also take away much of its level,
        // hence the factor 3 in the mix.
        const float wet = slap2.Process(slap.Process(noise.Next(), 900.0f, sampleRate), 900.0f, sampleRate);
        out[i] = thump + wet * std::exp(-t * 40.0f) * 3.0f;
    }
    return AudioSynth::Normalise(std::move(out), 0.85f);
}

std::vector<float> GameSounds::MetalPing(int sampleRate)
{
    const float duration = 0.7f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration));
    AudioSynth::Noise noise(401u);
    // Ratios of a struck bar: nothing harmonic, so it rings like metal, not like a note.
    const float base = 1250.0f;
    // With the 1250 Hz base these give 1250, 3450 and 6750 Hz. The three tables are indexed
    // together, so a new partial needs an entry in each and a higher loop limit.
    const float ratios[] = {1.0f, 2.76f, 5.40f};
    const float decays[] = {6.0f, 9.0f, 15.0f};
    const float gains[] = {1.0f, 0.6f, 0.35f};
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // A slight downward bend: the ricochet flying off.
        const float bend = 1.0f - 0.03f * std::min(1.0f, t / 0.3f);
        float ring = 0.0f;
        for (int p = 0; p < 3; ++p)
            ring += std::sin(AudioSynth::TwoPi * base * ratios[p] * bend * t) * std::exp(-t * decays[p]) * gains[p];
        // The strike is kept out of the 1 ms ramp applied to the ring below, so the sound still
        // begins sharply. It has faded to about a third after 4 ms.
        const float click = noise.Next() * std::exp(-t * 300.0f);
        out[i] = ring * std::min(1.0f, t / 0.001f) + click * 0.8f;
    }
    return AudioSynth::Normalise(std::move(out), 0.75f);
}

std::vector<float> GameSounds::ConcreteThud(int sampleRate)
{
    const float duration = 0.4f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration));
    AudioSynth::Noise noise(503u);
    AudioSynth::LowPass dust, dust2;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // The knock closes from 1120 Hz toward 220 Hz, so it begins gritty and ends as a thud.
        const float cutoff = 220.0f + 900.0f * std::exp(-t * 25.0f);
        const float knock = dust2.Process(dust.Process(noise.Next(), cutoff, sampleRate), cutoff, sampleRate);
        phase += (65.0f + 40.0f * std::exp(-t * 40.0f)) / static_cast<float>(sampleRate);
        const float body = std::sin(AudioSynth::TwoPi * phase) * std::exp(-t * 28.0f);
        // Crumbs: sparse grit after the knock.
        float grit = 0.0f;
        const float n = noise.Next();
        // Waiting 30 ms keeps the grit clear of the first impact. As in Explosion, its level comes
        // from a fresh draw.
        if (t > 0.03f && n > 0.985f)
            grit = noise.Next() * 0.35f * std::exp(-t * 9.0f);
        out[i] = knock * std::exp(-t * 14.0f) * 5.0f + body * 0.7f + grit;
    }
    return AudioSynth::Normalise(std::move(out), 0.85f);
}

std::vector<float> GameSounds::Click(int sampleRate)
{
    const float duration = 0.05f;
    std::vector<float> out(AudioSynth::Count(sampleRate, duration));
    AudioSynth::Noise noise(601u);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // The ramp takes 0.8 ms and the decay leaves under 1% by the end of the 50 ms, so neither
        // edge of this very short sound adds a click of its own.
        const float env = std::min(1.0f, t / 0.0008f) * std::exp(-t * 110.0f);
        out[i] = (std::sin(AudioSynth::TwoPi * 1900.0f * t) * 0.8f + noise.Next() * 0.2f) * env;
    }
    return AudioSynth::Normalise(std::move(out), 0.6f);
}

// Layers a kick, an off-beat hi-hat and a bass note, beat by beat.
std::vector<float> GameSounds::MusicLoop(int sampleRate)
{
    // Eight beats at 120 per minute; every sound ends inside its beat, so the loop has no seam.
    const float beat = 0.5f;
    const int beats = 8;
    std::vector<float> out(AudioSynth::Count(sampleRate, beat * static_cast<float>(beats)), 0.0f);
    // One bass note per beat, so the table must have at least `beats` entries.
    const float bass[] = {110.0f, 110.0f, 130.81f, 146.83f, 110.0f, 110.0f, 98.0f, 82.41f};
    AudioSynth::Noise noise(701u);
    const size_t beatLength = AudioSynth::Count(sampleRate, beat);
    for (int b = 0; b < beats; ++b)
    {
        const size_t first = static_cast<size_t>(b) * beatLength;
        const size_t count = std::min(beatLength, out.size() - first);
        // Kick phase and filter start afresh with the beat, so its first sample is built from
        // zero. The noise source is shared by the whole loop, which gives the hats different
        // noise.
        float kickPhase = 0.0f;
        AudioSynth::LowPass tone;
        for (size_t i = 0; i < count; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float kick = std::sin(AudioSynth::TwoPi * kickPhase) * std::exp(-t * 14.0f);
            // Advanced after use, so the kick's first sample is sin(0). Its pitch falls from 135
            // Hz toward 45 Hz.
            kickPhase += (45.0f + 90.0f * std::exp(-t * 35.0f)) / static_cast<float>(sampleRate);
            // Hi-hat on the off-beat.
            const float offT = t - beat * 0.5f;
            // Silent for the first 0.25 s of the beat, then a burst that is gone long before the
            // next one. Noise is drawn in that second half alone.
            const float hat = offT >= 0.0f ? noise.Next() * std::exp(-offT * 60.0f) : 0.0f;
            const float bassEnv = std::min(1.0f, t / 0.01f) * std::exp(-t * 5.0f);
            // The bass still has about 8% of its level when the beat ends (exp(-2.5)), which is
            // why the fade below is needed.
            const float line = tone.Process(AudioSynth::Saw(bass[b] * t), 600.0f, sampleRate) * bassEnv;
            // Fade each beat's last few milliseconds so the next starts clean.
            const float tailFade = std::min(1.0f, static_cast<float>(count - i) / (0.004f * sampleRate));
            // Beats occupy separate stretches of the buffer, so plain assignment is enough. At
            // 48000 samples per second the fade covers the last 192 of them.
            out[first + i] = (kick * 0.8f + hat * 0.18f + line * 0.9f) * tailFade;
        }
    }
    return AudioSynth::Normalise(std::move(out), 0.6f);
}

} // namespace Game
