/*
 * Drives the audio manager in a headless game and reads the results from the engine's record of
 * played sounds, from the mixer's parameters and from the sources on the manager's object. Sounds
 * are asked for by name through static calls, once Create has made the one manager. The mixer, the
 * play record and the resource root are shared by the whole program, so the tests reset or restore
 * them around their work. The last test loads sound records directly, without a manager, to check
 * the errors for bad data.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/SoundEffect.h"
#include "Game/Audio/Sounds.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Game::Audio::AudioManager;
using Game::Audio::Sounds;

namespace
{

class AudioManagerTest : public ::testing::Test
{
  protected:
    AudioManagerTest()
    {
        // Volumes and plays left by an earlier test would otherwise count in this one.
        AudioMixer::Reset();
        Audio::ClearPlayed();
    }
    ~AudioManagerTest() override
    {
        // The game ends before the mixer is reset, so nothing in it can change the volumes
        // afterwards.
        _game.reset();
        AudioMixer::Reset();
    }

    static float Decibels(const char* parameter)
    {
        // Starts at 1 because 0 dB is the value for a sound that is switched on: a failed read
        // must not look like that.
        float db = 1.0f;
        EXPECT_TRUE(AudioMixer::GetFloat(parameter, db)) << parameter;
        return db;
    }

    // Counts all the sources on the manager's object, busy or free, so growth of the pool shows up
    // here.
    static int SourceCount(const AudioManager& manager)
    {
        std::vector<AudioSource*> sources;
        manager.GetGameObject().GetComponents<AudioSource>(sources);
        return static_cast<int>(sources.size());
    }

    std::unique_ptr<Testing::HeadlessGame> _game = std::make_unique<Testing::HeadlessGame>();
};

} // namespace

TEST_F(AudioManagerTest, EveryNamedSoundPlaysItsClipThroughItsMixerGroup)
{
    struct Case
    {
        std::string_view sound;
        const char* clip;
        const char* group;
    };
    const Case cases[] = {
        {Sounds::ShotPistol, "PistolShot", "Sfx"},
        {Sounds::ShotAuto, "AutomaticShot", "Sfx"},
        {Sounds::ShotShotgun, "ShotgunShot", "Sfx"},
        {Sounds::HitFlesh, "BodyHit", "Sfx"},
        {Sounds::HitGlass, "GlassBreak", "Sfx"},
        {Sounds::HitMetal, "MetalPing", "Sfx"},
        {Sounds::HitConcrete, "ConcreteThud", "Sfx"},
        {Sounds::ExplosionSmall, "ExplosionSmall", "Sfx"},
        {Sounds::ExplosionMedium, "ExplosionMedium", "Sfx"},
        {Sounds::ExplosionGreat, "ExplosionLarge", "Sfx"},
        {Sounds::GameWin, "WinJingle", "Sfx"},
        {Sounds::GameOver, "GameOverSting", "Sfx"},
        {Sounds::LevelStartSpin, "SpinWhoosh", "Sfx"},
        {Sounds::ActivatePattern, "ChunkActivate", "Sfx"},
        {Sounds::UiClick, "UiClick", "Sfx"},
        {Sounds::Music, "MusicLoop", "Music"},
    };
    // Opened before Create, so that warnings given while the manager is set up are caught as well.
    LogCapture log;
    AudioManager::Create();
    for (const Case& c : cases)
    {
        // Emptied for each sound, so the play just asked for is the only entry, at index 0.
        Audio::ClearPlayed();
        AudioManager::Play(c.sound);
        ASSERT_EQ(Audio::PlayedCount(), 1) << c.sound;
        const PlayedSound& played = Audio::Played(0);
        ASSERT_NE(played.clip, nullptr);
        EXPECT_EQ(played.clip->Name(), c.clip) << c.sound;
        EXPECT_EQ(played.group, AudioMixer::FindGroup(c.group)) << c.sound;
        // Both sides are true or false: music must loop, and every other sound must not.
        EXPECT_EQ(played.loop, c.sound == Sounds::Music) << c.sound;
        EXPECT_GT(played.volume, 0.0f) << c.sound;
    }
    EXPECT_FALSE(log.Contains("AudioManager", LogLevel::Warning));
}

TEST_F(AudioManagerTest, AnUnknownOrUnsafeSoundNameIsSilentAndLoggedOnce)
{
    AudioManager::Create();
    // The second name steps out of its folder with "..", and must be refused just like a name that
    // does not exist.
    for (const char* name : {"NoSuchSound", "../Configs/AudioConfig"})
    {
        LogCapture log;
        Audio::ClearPlayed();
        for (int i = 0; i < 3; ++i)
            AudioManager::Play(name);
        // The call with an index must share the record of names already reported: four plays in
        // all still give one error.
        AudioManager::Play(name, 2);
        EXPECT_EQ(Audio::PlayedCount(), 0) << name;
        const auto errors = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const LogCapture::Line& line) {
            return line.level == LogLevel::Error && line.text.find(name) != std::string::npos;
        });
        EXPECT_EQ(errors, 1) << name;
    }
}

TEST_F(AudioManagerTest, MusicAndSoundsStartAsTheStoreSaysAndFollowItsChanges)
{
    struct Case
    {
        bool music, sounds;
    };
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases)
    {
        // The old game is destroyed before the new one is built. Assigning straight away would
        // build the new one first, and two games would exist side by side for a moment.
        _game.reset();
        AudioMixer::Reset();
        _game = std::make_unique<Testing::HeadlessGame>();
        // Stored before Create, because the manager's first state is checked without running a
        // frame in between.
        Var::SetMusicEnabled(c.music);
        Var::SetSoundEnabled(c.sounds);
        AudioManager& manager = AudioManager::Create();
        EXPECT_EQ(manager.MusicOn(), c.music);
        EXPECT_EQ(manager.SoundsOn(), c.sounds);
        EXPECT_EQ(Decibels("MusicVolume"), c.music ? 0.0f : AudioMixer::MutedDb);
        EXPECT_EQ(Decibels("SfxVolume"), c.sounds ? 0.0f : AudioMixer::MutedDb);
        // Compares two yes-or-no values: the group may have gain exactly when sounds are on, so
        // the switch has to reach the output and not just the parameter.
        EXPECT_EQ(AudioMixer::GroupGain(AudioMixer::FindGroup("Sfx")) > 0.0f, c.sounds);

        // The settings screen flips the stored values; the mixer follows within a frame.
        Var::SetMusicEnabled(!c.music);
        Var::SetSoundEnabled(!c.sounds);
        // One frame is enough and is also needed: the manager is not told of the change, but picks
        // it up as the game runs.
        _game->RunFrames(1);
        EXPECT_EQ(Decibels("MusicVolume"), !c.music ? 0.0f : AudioMixer::MutedDb);
        EXPECT_EQ(Decibels("SfxVolume"), !c.sounds ? 0.0f : AudioMixer::MutedDb);
    }
}

TEST_F(AudioManagerTest, ASwitchMadeDirectlyHoldsUntilTheStoreChanges)
{
    AudioManager::Create();
    AudioManager::EnableSounds(false);
    // The store still says what it did before, so these frames would show a manager that copied
    // the stored value every frame rather than only when it changes.
    _game->RunFrames(2);
    EXPECT_EQ(Decibels("SfxVolume"), AudioMixer::MutedDb) << "the unchanged store does not undo it";
    AudioManager::EnableSounds(true);
    EXPECT_EQ(Decibels("SfxVolume"), 0.0f);
}

TEST_F(AudioManagerTest, FinishedSourcesAreReusedSoRepeatedShotsAddNone)
{
    AudioManager& manager = AudioManager::Create();
    const int sources = SourceCount(manager);
    // Measured rather than written as a number, so the test holds for any number of sources made
    // up front.
    const int free = manager.FreeSourceCount();
    for (int i = 0; i < 3; ++i)
        AudioManager::Play(Sounds::ShotPistol);
    EXPECT_EQ(manager.BusySourceCount(), 3);
    EXPECT_EQ(manager.FreeSourceCount(), free - 3);
    // Long enough for the shots to end; their sources then go back to the free ones.
    _game->RunSeconds(1.0);
    EXPECT_EQ(manager.BusySourceCount(), 0);
    EXPECT_EQ(manager.FreeSourceCount(), free);

    // More at once than were made up front: new sources join, and are kept afterwards.
    for (int i = 0; i < free + 2; ++i)
        AudioManager::Play(Sounds::ShotAuto);
    // With n sources free, n + 2 sounds at once need exactly two more. The same burst is played
    // again after a pause and must add none, as the two new ones were kept.
    EXPECT_EQ(SourceCount(manager), sources + 2);
    _game->RunSeconds(1.0);
    for (int i = 0; i < free + 2; ++i)
        AudioManager::Play(Sounds::ShotAuto);
    EXPECT_EQ(SourceCount(manager), sources + 2);
}

TEST_F(AudioManagerTest, OneManagerSurvivesSceneLoadsAndKeepsItsMusicGoing)
{
    AudioManager& manager = AudioManager::Create();
    EXPECT_EQ(manager.GetGameObject().Name(), "AudioManager");
    // A second Create gives back the manager that already exists instead of making another.
    EXPECT_EQ(&AudioManager::Create(), &manager);
    AudioManager::Play(Sounds::Music);
    // Clears the entry for the first start of the music, so the count further down can only come
    // from the second Play.
    Audio::ClearPlayed();
    // The scene builds nothing, so a manager found after the load can only be the one carried
    // over.
    SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
    ASSERT_TRUE(_game->LoadScene("Empty"));
    _game->RunFrames(2);
    EXPECT_EQ(AudioManager::Instance(), &manager);
    AudioManager::Play(Sounds::Music);
    EXPECT_EQ(Audio::PlayedCount(), 0) << "the same tune is not restarted";
    ASSERT_NE(manager.MusicSource(), nullptr);
    EXPECT_TRUE(manager.MusicSource()->IsPlaying());
}

// A sound with two clips is asked for indexes 0, 1 and 7; the last is past the end and gives the
// last clip, number 1.
TEST_F(AudioManagerTest, PlayByIndexClampsToTheLastClip)
{
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Audio/SoundEffects");
    std::filesystem::create_directories(dir.Path() / "Configs");
    std::ofstream(dir.Path() / "Configs/AudioConfig.json") << "{}";
    std::ofstream(dir.Path() / "Audio/SoundEffects/Two.json") << R"({"_clips": ["BodyHit", "MetalPing"]})";
    // Remembered so it can be put back at the end. The switch must come before Create, so that the
    // manager reads the config written above.
    const auto root = Resources::Root();
    Resources::SetRoot(dir.Path());
    AudioManager::Create();
    struct Case
    {
        int index;
        const char* clip;
    };
    for (const Case& c : {Case{0, "BodyHit"}, Case{1, "MetalPing"}, Case{7, "MetalPing"}})
    {
        Audio::ClearPlayed();
        AudioManager::Play("Two", c.index);
        ASSERT_EQ(Audio::PlayedCount(), 1);
        EXPECT_EQ(Audio::Played(0).clip->Name(), c.clip) << c.index;
    }
    // Cleared before the real root returns, so that records read from the temporary folder are not
    // handed out under the same paths later.
    Resources::ClearCache();
    Resources::SetRoot(root);
}

TEST(SoundEffect, ABadSoundRecordIsAContentErrorNamingTheFileAndField)
{
    struct Case
    {
        const char* json;
        const char* field;
        const char* problem;
    };
    // Each record breaks one rule. The last has a misspelt key, "_clip", so there is no field to
    // name and the key itself must appear in the message.
    const Case cases[] = {
        {R"({"_clips": ["PistolShot", "Kazoo"]})", "_clips[1]", "unknown audio clip 'Kazoo'"},
        {R"({"_clips": []})", "_clips", "at least one clip"},
        {R"({"_clips": ["PistolShot"], "_mixer": "Drums"})", "_mixer", "unknown mixer group 'Drums'"},
        {R"({"_clips": ["PistolShot"], "_volume": 3})", "_volume", "from 0 to 1"},
        {R"({"_clip": ["PistolShot"]})", "", "_clip"},
    };
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Audio/SoundEffects");
    const auto root = Resources::Root();
    Resources::SetRoot(dir.Path());
    for (const Case& c : cases)
    {
        std::ofstream(dir.Path() / "Audio/SoundEffects/Bad.json") << c.json;
        // All the cases use the same path, so the cache is emptied to make each load read the text
        // just written.
        Resources::ClearCache();
        try
        {
            Resources::Load<Game::Audio::SoundEffect>("Audio/SoundEffects/Bad");
            // Reached only if the bad record loads without throwing; the failure is noted and the
            // remaining cases still run.
            ADD_FAILURE() << c.json << " loaded";
        }
        catch (const ContentError& e)
        {
            EXPECT_EQ(e.file, "Audio/SoundEffects/Bad.json") << c.json;
            // An empty field in the table means the case does not check which field is named, only
            // the file and the message.
            if (*c.field)
            {
                EXPECT_EQ(e.field, c.field) << c.json;
            }
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    Resources::ClearCache();
    Resources::SetRoot(root);
}
