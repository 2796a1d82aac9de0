#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSynth.h"
#include "Engine/Audio/BackendSdlMixerAudio.h"
#include "Engine/Core/GameObject.h"
#include "Support/HeadlessGame.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

TEST(AudioClips, EveryEffectIsSynthesisedAudibleUnclippedAndRepeatable)
{
    struct Case
    {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {{"PistolShot", 0.2f, 0.6f},      {"AutomaticShot", 0.1f, 0.4f},
                          {"ShotgunShot", 0.4f, 1.0f},     {"ExplosionSmall", 0.5f, 1.2f},
                          {"ExplosionMedium", 1.0f, 2.0f}, {"ExplosionLarge", 1.8f, 3.0f},
                          {"SpinWhoosh", 0.4f, 1.0f},      {"WinJingle", 0.8f, 2.0f},
                          {"GameOverSting", 1.0f, 2.5f},   {"ChunkActivate", 0.05f, 0.4f}};
    float previousExplosion = 0.0f;
    for (const Case& c : cases)
    {
        const AudioClip* clip = AudioClips::Find(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->SampleRate(), AudioClip::DefaultSampleRate);
        EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
        EXPECT_GT(clip->Peak(), 0.5f) << c.name << " is nearly silent";
        EXPECT_LT(clip->Peak(), 0.99f) << c.name << " clips";
        // The last sample fades to nothing so it stops without a click.
        EXPECT_LT(std::abs(clip->Samples().back()), 100) << c.name;
        if (std::strncmp(c.name, "Explosion", 9) == 0)
        {
            EXPECT_GT(clip->Length(), previousExplosion) << "explosions grow with their size";
            previousExplosion = clip->Length();
        }
    }
    EXPECT_EQ(AudioSynth::Explosion(22050, 1), AudioSynth::Explosion(22050, 1));
    EXPECT_NE(AudioSynth::Gunshot(22050, AudioSynth::GunKind::Pistol),
              AudioSynth::Gunshot(22050, AudioSynth::GunKind::Shotgun));
    EXPECT_EQ(AudioClips::Find("Kazoo"), nullptr);
}

TEST(AudioClips, WavImageHasAValidHeaderAndTheSamples)
{
    AudioClip clip("Test", 8000, {0, 1000, -1000, 32767});
    std::vector<uint8_t> wav = clip.ToWav();
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    uint32_t rate = 0;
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
    EXPECT_EQ(AudioMixer::AddGroup("Voice", "Master", "Other"), voice);
    EXPECT_FLOAT_EQ(AudioMixer::GroupGain(voice), 0.0f) << "under the muted Sfx group";
}

TEST_F(AudioMixerTest, SourcePlaysThroughItsGroupForTheClipsLengthAndStopsWhenDisabled)
{
    GameObject& go = GameObject::Create("Gun");
    AudioSource& source = go.AddComponent<AudioSource>();
    EXPECT_TRUE(source.SetClip("ShotgunShot"));
    EXPECT_FALSE(source.SetMixerGroup("Nowhere"));
    source.SetVolume(0.5f);
    Audio::ClearPlayed();

    source.Play();
    ASSERT_EQ(Audio::PlayedCount(), 1);
    EXPECT_EQ(Audio::Played(0).clip, AudioClips::Find("ShotgunShot"));
    EXPECT_EQ(Audio::Played(0).group, AudioMixer::FindGroup("Sfx"));
    EXPECT_FLOAT_EQ(Audio::Played(0).volume, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    game.RunSeconds(AudioClips::Find("ShotgunShot")->Length() + 0.05);
    EXPECT_FALSE(source.IsPlaying()) << "the silent device keeps the clip's time";

    source.SetLoop(true);
    source.Play();
    game.RunSeconds(3.0);
    EXPECT_TRUE(source.IsPlaying());
    go.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    go.SetActive(true);
    source.SetMute(true);
    source.Play();
    source.PlayOneShot(*AudioClips::Find("PistolShot"));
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
    Testing::HeadlessGame game;
    std::string device, error;
    std::unique_ptr<AudioBackend> backend = CreateSdlMixerBackend(device, error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(device, "sdl:dummy");
    Audio::SetBackend(backend.get());

    const AudioClip& clip = *AudioClips::Find("ExplosionLarge");
    VoiceId voice = Audio::Play(clip, 1.0f, AudioMixer::FindGroup("Sfx"));
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(Audio::IsPlaying(voice));
    AudioMixer::SetFloat("SfxVolume", AudioMixer::MutedDb);
    Audio::Update();
    EXPECT_TRUE(Audio::IsPlaying(voice)) << "muting silences a sound, it does not stop it";
    Audio::Stop(voice);
    EXPECT_FALSE(Audio::IsPlaying(voice));

    // More sounds than channels: the oldest gives way, every request gets a voice.
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(Audio::Play(clip, 0.1f, 0, true));
    EXPECT_TRUE(Audio::IsPlaying(voices.back()));
    EXPECT_FALSE(Audio::IsPlaying(voices.front()));
    Audio::SetBackend(nullptr);
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
}
