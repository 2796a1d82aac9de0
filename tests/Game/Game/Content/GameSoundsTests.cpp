// The game's sound effects, registered with the engine's clips when the game starts.

#include "Engine/Audio/AudioClip.h"
#include "Game/Content/GameSounds.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace Engine;
using Game::GameSounds;

TEST(GameSounds, EveryEffectIsSynthesisedAudibleUnclippedAndRepeatable)
{
    struct Case
    {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // The three explosions must stay in the order small, medium, large, because the loop compares
    // each with the one before. Their ranges overlap, 1.0 to 1.2 and 1.8 to 2.0 seconds, so the
    // ranges alone wouldn't prove the order.
    const Case cases[] = {
        {"PistolShot", 0.2f, 0.6f},     {"AutomaticShot", 0.1f, 0.4f},   {"ShotgunShot", 0.4f, 1.0f},
        {"ExplosionSmall", 0.5f, 1.2f}, {"ExplosionMedium", 1.0f, 2.0f}, {"ExplosionLarge", 1.8f, 3.0f},
        {"SpinWhoosh", 0.4f, 1.0f},     {"WinJingle", 0.8f, 2.0f},       {"GameOverSting", 1.0f, 2.5f},
        {"ChunkActivate", 0.05f, 0.4f}, {"GlassBreak", 0.5f, 1.2f},      {"BodyHit", 0.1f, 0.4f},
        {"MetalPing", 0.4f, 1.0f},      {"ConcreteThud", 0.2f, 0.6f},    {"UiClick", 0.02f, 0.1f},
        {"MusicLoop", 3.0f, 8.0f}};
    Game::GameSounds::Register(); // again: harmless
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
        // 9 is the length of "Explosion", so this matches by prefix and leaves the other effects
        // out of the comparison.
        if (std::strncmp(c.name, "Explosion", 9) == 0)
        {
            EXPECT_GT(clip->Length(), previousExplosion) << "explosions grow with their size";
            previousExplosion = clip->Length();
        }
    }
    // Two calls with equal arguments must give equal samples, so noise drawn from a state that
    // lives on between calls would fail here.
    EXPECT_EQ(GameSounds::Explosion(22050, 1), GameSounds::Explosion(22050, 1));
    EXPECT_NE(GameSounds::Gunshot(22050, GameSounds::GunKind::Pistol),
              GameSounds::Gunshot(22050, GameSounds::GunKind::Shotgun));
    EXPECT_EQ(AudioClips::Find("Kazoo"), nullptr);
}

namespace
{
/// Sign changes per second: a rough measure of how bright a sound is.
float CrossingsPerSecond(const AudioClip& clip)
{
    const auto& samples = clip.Samples();
    int crossings = 0;
    // Zero counts as not negative, so touching zero from above is no crossing: 5, 0, -3, 0, 4
    // gives two, at 0 to -3 and at -3 to 0. Starting at 1 keeps the look back at i - 1 in range.
    for (size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    // Dividing by the length makes clips of different duration comparable. A steady 440 Hz tone
    // changes sign twice per cycle and so comes out near 880.
    return static_cast<float>(crossings) / clip.Length();
}
} // namespace

TEST(GameSounds, HitSoundsAreOrderedFromBrightGlassToDullFlesh)
{
    // A player tells the surfaces apart mostly by brightness: glass and metal ring high,
    // concrete and bodies thud low.
    const char* brightestFirst[] = {"GlassBreak", "MetalPing", "ConcreteThud"};
    // Higher than a real clip can reach, so the first sound passes and sets the mark for the next.
    float previous = 1e9f;
    for (const char* name : brightestFirst)
    {
        const AudioClip* clip = AudioClips::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        const float brightness = CrossingsPerSecond(*clip);
        EXPECT_LT(brightness, previous) << name;
        previous = brightness;
    }
    // The body hit is compared with metal only, so its order relative to concrete is left open.
    EXPECT_LT(CrossingsPerSecond(*AudioClips::Find("BodyHit")), CrossingsPerSecond(*AudioClips::Find("MetalPing")));
}

TEST(GameSounds, MusicLoopStartsAndEndsNearSilenceSoItLoopsWithoutASeam)
{
    const AudioClip* music = AudioClips::Find("MusicLoop");
    ASSERT_NE(music, nullptr);
    // Both ends matter, because on repeat the last sample is followed directly by the first, and a
    // large step between them would be heard as a click.
    EXPECT_LT(std::abs(music->Samples().front()), 200);
    EXPECT_LT(std::abs(music->Samples().back()), 100);
}
