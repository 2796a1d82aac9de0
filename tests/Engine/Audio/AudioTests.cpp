/*
 * Covers sound from generated samples up to playing voices. Clips are registered by name, with a
 * maker that runs on first lookup; a source or Audio::Play then sends a clip through a mixer
 * group, whose gain is multiplied down the group tree. Most tests run on the silent device of a
 * headless game, which keeps time and records what was played. The last one swaps in an SDL
 * backend and has to detach it again before destroying it.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSynth.h"
#include "Engine/Audio/BackendSdlMixerAudio.h"
#include "Engine/Core/GameObject.h"
#include "Support/HeadlessGame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

namespace
{
// The engine ships no sounds of its own: a plain tone of the given length stands in for the game's.
const AudioClip& TestTone(const char* name, float seconds)
{
    // A name can be registered only once, so later calls with the same name reuse the clip, and
    // the length they pass has no effect.
    if (!AudioClips::Find(name))
        AudioClips::Register(name, [name, seconds] {
            // The maker keeps the name pointer, not a copy. The lookup at the end of the function
            // runs the maker at once, while the pointer is still valid.
            const int rate = AudioClip::DefaultSampleRate;
            std::vector<float> samples(AudioSynth::Count(rate, seconds));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = std::sin(AudioSynth::TwoPi * 440.0f * static_cast<float>(i) / static_cast<float>(rate));
            return AudioClip::FromFloats(name, rate, AudioSynth::Normalise(std::move(samples), 0.8f));
        });
    return *AudioClips::Find(name);
}
} // namespace

TEST(AudioSynth, BuildingBlocksAreRepeatableAndNormaliseFadesOutTheEnd)
{
    // The first two generators share a seed and must agree sample by sample.
    AudioSynth::Noise a(7u), b(7u), c(8u);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
        // Once a difference is found the third generator is no longer advanced, which does no harm
        // because the flag stays set.
        differs = differs || x != c.Next();
    }
    EXPECT_TRUE(differs) << "another seed, other noise";

    // A low-pass settles on a constant input.
    AudioSynth::LowPass settle;
    float y = 0.0f;
    // 4410 samples at a rate of 44100 are 0.1 s.
    for (int i = 0; i < 4410; ++i)
        y = settle.Process(1.0f, 200.0f, 44100);
    EXPECT_NEAR(y, 1.0f, 1e-3f);

    // The loudest sample is -2, so reaching a peak of 0.5 takes a factor of 0.25: -2 becomes -0.5
    // and 0.25 becomes 0.0625. The peak goes by magnitude and the sign survives.
    std::vector<float> loud(1000, 0.25f);
    loud[10] = -2.0f;
    const std::vector<float> out = AudioSynth::Normalise(loud, 0.5f);
    ASSERT_EQ(out.size(), loud.size());
    EXPECT_FLOAT_EQ(out[10], -0.5f) << "the loudest sample lands on the peak";
    EXPECT_FLOAT_EQ(out[100], 0.0625f);
    EXPECT_EQ(out.back(), 0.0f) << "the end fades to nothing so it stops without a click";
    EXPECT_TRUE(AudioSynth::Normalise({}, 0.5f).empty());
    EXPECT_EQ(AudioSynth::Count(44100, 0.5f), 22050u);
    // Phases outside 0 to 1, including a negative one, must stay in range too. Triangle may reach
    // 1, while Saw must stay below it.
    for (float phase : {0.0f, 0.25f, 0.5f, 1.75f, -0.5f})
    {
        EXPECT_GE(AudioSynth::Triangle(phase), -1.0f);
        EXPECT_LE(AudioSynth::Triangle(phase), 1.0f);
        EXPECT_GE(AudioSynth::Saw(phase), -1.0f);
        EXPECT_LT(AudioSynth::Saw(phase), 1.0f);
    }
}

TEST(AudioClips, ARegisteredMakerRunsOnFirstUseOnlyAndCannotTakeAName)
{
    int made = 0;
    auto maker = [&made] {
        ++made;
        return AudioClip::FromFloats("MakerTestClip", 8000, std::vector<float>(800, 0.5f));
    };
    ASSERT_TRUE(AudioClips::Register("MakerTestClip", maker));
    // Registering alone must not build the clip. The first Find does, and later lookups return the
    // same object.
    EXPECT_EQ(made, 0);
    const AudioClip* clip = AudioClips::Find("MakerTestClip");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    EXPECT_EQ(AudioClips::Find("MakerTestClip"), clip);
    // The name is taken for a maker and for a finished clip alike, and neither attempt may replace
    // the clip or run the maker again.
    EXPECT_FALSE(AudioClips::Register("MakerTestClip", maker));
    EXPECT_FALSE(AudioClips::Register(std::make_shared<AudioClip>("MakerTestClip", 8000, std::vector<int16_t>{1})));
    EXPECT_EQ(AudioClips::Find("MakerTestClip"), clip);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(AudioClips::Find("Kazoo"), nullptr);
}

TEST(AudioClips, WavImageHasAValidHeaderAndTheSamples)
{
    AudioClip clip("Test", 8000, {0, 1000, -1000, 32767});
    std::vector<uint8_t> wav = clip.ToWav();
    // The header takes 44 bytes and the four 16-bit samples another 8.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    uint32_t rate = 0;
    // The sample rate sits at byte 24, and the last sample at 44 + 3 * 2 = 50. Copying the bytes
    // avoids a misaligned read but expects a little-endian host, as WAV numbers are stored that
    // way.
    std::memcpy(&rate, &wav[24], 4);
    EXPECT_EQ(rate, 8000u);
    int16_t last = 0;
    std::memcpy(&last, &wav[50], 2);
    EXPECT_EQ(last, 32767);
}

class AudioMixerTest : public ::testing::Test
{
  protected:
    Testing::HeadlessGame game;
};

TEST_F(AudioMixerTest, GroupGainIsTheProductDownTheTreeAndMutedSilencesChildren)
{
    const int master = AudioMixer::FindGroup("Master");
    const int sfx = AudioMixer::FindGroup("Sfx");
    const int music = AudioMixer::FindGroup("Music");
    ASSERT_GE(master, 0);
    ASSERT_GE(sfx, 0);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain(sfx), 1.0f);

    struct Case
    {
        float masterDb, sfxDb, sfxGain, musicGain;
    };
    // -6.0206 dB is a factor of 0.5, so the same level on Master and Sfx gives 0.25 for Sfx and
    // 0.5 for Music, which hangs under Master only. The last row leaves Sfx muted and Master at 0
    // dB, and the checks after the loop depend on that.
    const Case cases[] = {{0.0f, -6.0206f, 0.5f, 1.0f},
                          {-6.0206f, -6.0206f, 0.25f, 0.5f},
                          {0.0f, AudioMixer::MutedDb, 0.0f, 1.0f},
                          {-80.0f, 0.0f, 0.0f, 0.0f},
                          {0.0f, -200.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(AudioMixer::SetFloat("MasterVolume", c.masterDb));
        EXPECT_TRUE(AudioMixer::SetFloat("SfxVolume", c.sfxDb));
        EXPECT_NEAR(AudioMixer::GroupGain(sfx), c.sfxGain, 1e-4f) << c.masterDb << " " << c.sfxDb;
        EXPECT_NEAR(AudioMixer::GroupGain(music), c.musicGain, 1e-4f);
    }
    float db = 1.0f;
    EXPECT_TRUE(AudioMixer::GetFloat("SfxVolume", db));
    EXPECT_FLOAT_EQ(db, AudioMixer::MutedDb) << "clamped";
    EXPECT_FALSE(AudioMixer::SetFloat("LoudnessWar", 0.0f));
    EXPECT_FALSE(AudioMixer::GetFloat("LoudnessWar", db));

    const int voice = AudioMixer::AddGroup("Voice", "Sfx", "VoiceVolume");
    // Adding an existing name returns its index and keeps its first parent. Under Master the gain
    // would now be 1, so the 0 below shows that Voice is still under Sfx.
    EXPECT_EQ(AudioMixer::AddGroup("Voice", "Master", "Other"), voice);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain(voice), 0.0f) << "under the muted Sfx group";
}

TEST_F(AudioMixerTest, SourcePlaysThroughItsGroupForTheClipsLengthAndStopsWhenDisabled)
{
    GameObject& go = GameObject::Create("Gun");
    AudioSource& source = go.AddComponent<AudioSource>();
    // The tones are created before SetClip, which looks the clip up by name and needs it
    // registered.
    const AudioClip& longTone = TestTone("TestToneLong", 0.8f);
    const AudioClip& shortTone = TestTone("TestToneShort", 0.45f);
    EXPECT_TRUE(source.SetClip("TestToneLong"));
    EXPECT_FALSE(source.SetMixerGroup("Nowhere"));
    source.SetVolume(0.5f);
    // Empties the record of played sounds so that the counts below start from this source's first
    // Play.
    Audio::ClearPlayed();

    source.Play();
    ASSERT_EQ(Audio::PlayedCount(), 1);
    EXPECT_EQ(Audio::Played(0).clip, &longTone);
    // The unknown group was refused above, so the source still plays through Sfx.
    EXPECT_EQ(Audio::Played(0).group, AudioMixer::FindGroup("Sfx"));
    EXPECT_FLOAT_EQ(Audio::Played(0).volume, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    game.RunSeconds(longTone.Length() + 0.05);
    EXPECT_FALSE(source.IsPlaying()) << "the silent device keeps the clip's time";

    source.SetLoop(true);
    source.Play();
    // Far longer than the 0.8 s clip, so only looping can keep the source playing.
    game.RunSeconds(3.0);
    EXPECT_TRUE(source.IsPlaying());
    go.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    go.SetActive(true);
    source.SetMute(true);
    source.Play();
    source.PlayOneShot(shortTone);
    // The two entries are the plain and the looped Play. Reactivating the object did not start it
    // again, and neither muted call was recorded.
    EXPECT_EQ(Audio::PlayedCount(), 2) << "a muted source plays nothing";
}

TEST(AudioServiceSetup, HeadlessRunsGetTheSilentDevice)
{
    Testing::HeadlessGame game;
    AudioService* service = game.App().GetService<AudioService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->DeviceName(), "silent");
}

TEST(SdlMixerDevice, PlaysStopsAndFollowsGainOnTheDummyDriver)
{
    // The window path opens a real device; here SDL's dummy driver stands in for a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable is set before the game and the backend are created, so it is in place
    // when SDL opens its device.
    Testing::HeadlessGame game;
    std::string device, error;
    std::unique_ptr<AudioBackend> backend = CreateSdlMixerBackend(device, error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(device, "sdl:dummy");
    // Audio gets a plain pointer while the unique_ptr here keeps ownership, so the backend must
    // outlive its use.
    Audio::SetBackend(backend.get());

    const AudioClip& clip = TestTone("TestToneLonger", 2.4f);
    VoiceId voice = Audio::Play(clip, 1.0f, AudioMixer::FindGroup("Sfx"));
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(Audio::IsPlaying(voice));
    AudioMixer::SetFloat("SfxVolume", AudioMixer::MutedDb);
    // The gain change is carried to the sounding voice by the update, which must not end the voice
    // even at zero gain.
    Audio::Update();
    EXPECT_TRUE(Audio::IsPlaying(voice)) << "muting silences a sound, it does not stop it";
    Audio::Stop(voice);
    EXPECT_FALSE(Audio::IsPlaying(voice));

    // More sounds than channels: the oldest gives way, every request gets a voice.
    std::vector<VoiceId> voices;
    // The voices loop, so the first one can only have stopped by giving up its channel, not by
    // reaching its end.
    for (int i = 0; i < 40; ++i)
        voices.push_back(Audio::Play(clip, 0.1f, 0, true));
    EXPECT_TRUE(Audio::IsPlaying(voices.back()));
    EXPECT_FALSE(Audio::IsPlaying(voices.front()));
    // Detached before the reset below, so that Audio is not left pointing at a destroyed backend.
    Audio::SetBackend(nullptr);
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
}
