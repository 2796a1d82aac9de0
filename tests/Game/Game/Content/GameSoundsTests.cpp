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
    const Case cases[] = {{"PistolShot", 0.2f, 0.6f},      {"AutomaticShot", 0.1f, 0.4f},
                          {"ShotgunShot", 0.4f, 1.0f},     {"ExplosionSmall", 0.5f, 1.2f},
                          {"ExplosionMedium", 1.0f, 2.0f}, {"ExplosionLarge", 1.8f, 3.0f},
                          {"SpinWhoosh", 0.4f, 1.0f},      {"WinJingle", 0.8f, 2.0f},
                          {"GameOverSting", 1.0f, 2.5f},   {"ChunkActivate", 0.05f, 0.4f}};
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
        if (std::strncmp(c.name, "Explosion", 9) == 0)
        {
            EXPECT_GT(clip->Length(), previousExplosion) << "explosions grow with their size";
            previousExplosion = clip->Length();
        }
    }
    EXPECT_EQ(GameSounds::Explosion(22050, 1), GameSounds::Explosion(22050, 1));
    EXPECT_NE(GameSounds::Gunshot(22050, GameSounds::GunKind::Pistol),
              GameSounds::Gunshot(22050, GameSounds::GunKind::Shotgun));
    EXPECT_EQ(AudioClips::Find("Kazoo"), nullptr);
}
