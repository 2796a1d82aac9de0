/*
 * Pins down how saved game variables map to stored preferences: key names, kinds, defaults and the
 * reading of damaged values. Accessors write straight into a shared preference store, so tests
 * compare what an accessor returns with the raw entry under its key. Two variables also depend on
 * remote configuration, namely the difficulty speed and the booster progress, and the generation
 * seed depends on the clock. Existing saves are read by these keys and formats, so a changed
 * expectation here means a changed save format.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Var.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using Engine::Prefs;
using Engine::PrefsKind;
using Game::TutorialType;

namespace
{

class VarTest : public ::testing::Test
{
  protected:
    // A fixed clock set by one test would otherwise stay fixed for the tests after it.
    void TearDown() override { Engine::Clock::Reset(); }

    // Gives the raw entry with its kind, which the typed getters don't reveal, or null when the
    // key is absent.
    static const Engine::PrefsValue* Stored(std::string_view key) { return Prefs::Store().Find(key); }

    // Lets a test change remote values between two reads, to see whether a variable follows them.
    Testing::ScopedRemoteConfig remote;
};

using IdList = std::optional<std::vector<int>>;

} // namespace

TEST_F(VarTest, FreshInstallReadsTheDefaultOfEveryKey)
{
    // An unusual speed proves that the default comes from the remote configuration and not from a
    // constant in the accessor.
    remote->movement_speed_default = 21.5f;
    // Every reader is converted to double so that ints, floats and booleans fit one table; true
    // reads as 1.
    const std::pair<const char*, std::function<double()>> reads[] = {
        {"level", [] { return Var::CurrentLevel(); }},
        {"gameoversInArow", [] { return Var::GetGameoversInARowCount(); }},
        {"winStreak", [] { return Var::WinStreak(); }},
        {"loseStreak", [] { return Var::LoseStreak(); }},
        {"difficulty_speed", [] { return Var::DifficultyMovementSpeed(); }},
        {"booster_progress", [] { return Var::BoosterProgress(); }},
        {"coins", [] { return Var::Coins(); }},
        {"chestKeys", [] { return Var::ChestKeys(); }},
        {"bombInfoId", [] { return Var::BombInfoId(); }},
        {"WeaponSkinInfoId", [] { return Var::WeaponSkinInfoId(); }},
        {"CharacterHeadSkinInfoId", [] { return Var::CharacterHeadSkinInfoId(); }},
        {"CharacterBodySkinInfoId", [] { return Var::CharacterBodySkinInfoId(); }},
        {"CharacterLegsSkinInfoId", [] { return Var::CharacterLegsSkinInfoId(); }},
        {"HelicopterSkinInfoId", [] { return Var::HelicopterSkinInfoId(); }},
        {"soundEnabled", [] { return Var::SoundEnabled(); }},
        {"musicEnabled", [] { return Var::MusicEnabled(); }},
        {"hapticEnabled", [] { return Var::HapticEnabled(); }},
        {"level_reward_progress", [] { return Var::LevelRewardProgress(); }},
        {"level_reward_count", [] { return Var::LevelRewardsCount(); }},
        {"StartFromChunk", [] { return Var::StartFromChunk(); }},
        {"IsRestarted", [] { return Var::IsRestarted(); }},
        {"IsRevived", [] { return Var::IsRevived(); }},
        {"RestartRecipeSeed", [] { return Var::RestartRecipeSeed(); }},
        {"PerformanceConfig", [] { return Var::PerformanceConfig(); }},
        {"TargetFps", [] { return Var::TargetFps(); }},
        {"shield_booster_count", [] { return Var::ShieldBoosterCount(); }},
        {"ShieldBoosterOfferShown", [] { return Var::ShieldBoosterOfferShown(); }},
        {"TryGunBoosterShownTimes", [] { return Var::TryGunBoosterShownTimes(); }},
    };
    // Matched to the readers by position, so a new entry must go to the same place in both lists.
    // The six -1 values are the bomb and skin ids, where it means nothing is chosen. The three
    // switches for sound, music and haptics start on, and the start chunk is 1, not 0.
    const double expected[] = {1, 0, 0, 0, 21.5, 0, 0, 0, -1, -1, -1, -1, -1, -1,
                               1, 1, 1, 0, 0,    1, 0, 0, 0,  -1, 30, 0,  0,  0};
    // Catches an entry added to only one of the lists, but not two entries in the wrong order.
    static_assert(std::size(expected) == std::size(reads));
    for (size_t i = 0; i < std::size(reads); ++i)
        EXPECT_DOUBLE_EQ(reads[i].second(), expected[i]) << reads[i].first;

    // Owned lists tell "nothing stored" apart from a list by returning no value, while the skip
    // list and the restart sequence simply read as empty.
    EXPECT_FALSE(Var::GetOwnedWeapons());
    EXPECT_FALSE(Var::GetOwnedCharacters());
    EXPECT_FALSE(Var::GetOwnedHelicopters());
    EXPECT_TRUE(Var::GetSkipCharacters().empty());
    EXPECT_TRUE(Var::RestartRandomSequence().empty());
    for (TutorialType type : {TutorialType::KillEnemy, TutorialType::Explosion, TutorialType::Hostage})
        EXPECT_FALSE(Var::IsTutorialComplete(type));
    // Reading never writes: a fresh install still has an empty store.
    EXPECT_EQ(Prefs::Store().Count(), 0u);
}

TEST_F(VarTest, EveryAccessorWritesItsKeyWithItsKindExactlyAsTheSaveFormatNamesIt)
{
    // Each case performs one write and names the entry it must leave behind, printed as text so
    // that one column serves all kinds.
    struct Case
    {
        std::function<void()> write;
        const char* key;
        PrefsKind kind;
        const char* value; // the stored value, printed
    };
    // Booleans are stored as ints 0 and 1, and id lists as strings, even with a single id.
    // Explosion has the value 1, so its tutorial bit is 1 << 1 and the stored set prints as 2.
    const Case cases[] = {
        {[] { Var::SetCurrentLevel(12); }, "level", PrefsKind::Int, "12"},
        {[] { Var::SetGameoversInARowCount(2); }, "gameoversInArow", PrefsKind::Int, "2"},
        {[] { Var::SetWinStreak(3); }, "winStreak", PrefsKind::Int, "3"},
        {[] { Var::SetLoseStreak(4); }, "loseStreak", PrefsKind::Int, "4"},
        {[] { Var::SetDifficultyMovementSpeed(17.5f); }, "difficulty_speed", PrefsKind::Float, "17.5"},
        {[] { Var::SetBoosterProgress(5); }, "booster_progress", PrefsKind::Int, "5"},
        {[] { Var::SetCoins(250); }, "coins", PrefsKind::Int, "250"},
        {[] { Var::SetChestKeys(2); }, "chestKeys", PrefsKind::Int, "2"},
        {[] { Var::SetBombInfoId(1); }, "bombInfoId", PrefsKind::Int, "1"},
        {[] { Var::SetWeaponSkinInfoId(4); }, "WeaponSkinInfoId", PrefsKind::Int, "4"},
        {[] { Var::SetCharacterHeadSkinInfoId(101); }, "CharacterHeadSkinInfoId", PrefsKind::Int, "101"},
        {[] { Var::SetCharacterBodySkinInfoId(201); }, "CharacterBodySkinInfoId", PrefsKind::Int, "201"},
        {[] { Var::SetCharacterLegsSkinInfoId(301); }, "CharacterLegsSkinInfoId", PrefsKind::Int, "301"},
        {[] { Var::SetHelicopterSkinInfoId(2); }, "HelicopterSkinInfoId", PrefsKind::Int, "2"},
        {[] { Var::SetSoundEnabled(false); }, "soundEnabled", PrefsKind::Int, "0"},
        {[] { Var::SetMusicEnabled(true); }, "musicEnabled", PrefsKind::Int, "1"},
        {[] { Var::SetHapticEnabled(false); }, "hapticEnabled", PrefsKind::Int, "0"},
        {[] { Var::SetOwnedWeapon(3); }, "ownedWeapons", PrefsKind::String, "3"},
        {[] { Var::SetOwnedCharacter(101); }, "ownedCharacters", PrefsKind::String, "101"},
        {[] { Var::SetSkipCharacter(102); }, "skipCharacters", PrefsKind::String, "102"},
        {[] { Var::SetOwnedHelicopters(1); }, "ownedHelicopters", PrefsKind::String, "1"},
        {[] { Var::SetLevelRewardProgress(1); }, "level_reward_progress", PrefsKind::Int, "1"},
        {[] { Var::SetLevelRewardsCount(2); }, "level_reward_count", PrefsKind::Int, "2"},
        {[] { Var::SetStartFromChunk(3); }, "StartFromChunk", PrefsKind::Int, "3"},
        {[] { Var::SetIsRestarted(true); }, "IsRestarted", PrefsKind::Int, "1"},
        {[] { Var::SetIsRevived(true); }, "IsRevived", PrefsKind::Int, "1"},
        {[] {
             Var::SetRestartRandomSequence({2, 0, 1});
         },
         "RestartRandomSequence", PrefsKind::String, "2,0,1"},
        {[] { Var::SetRestartRecipeSeed(-17); }, "RestartRecipeSeed", PrefsKind::Int, "-17"},
        {[] { Var::CompleteTutorial(TutorialType::Explosion); }, "CompleteTutorials", PrefsKind::Int, "2"},
        {[] { Var::SetPerformanceConfig(1); }, "PerformanceConfig", PrefsKind::Int, "1"},
        {[] { Var::SetTargetFps(45); }, "TargetFps", PrefsKind::Int, "45"},
        {[] { Var::SetShieldBoosterCount(3); }, "shield_booster_count", PrefsKind::Int, "3"},
        {[] { Var::SetShieldBoosterOfferShown(true); }, "ShieldBoosterOfferShown", PrefsKind::Int, "1"},
        {[] { Var::SetTryGunBoosterShownTimes(6); }, "TryGunBoosterShownTimes", PrefsKind::Int, "6"},
    };
    for (const Case& c : cases)
    {
        // Empties the store so that the count below sees only this case's write.
        Prefs::DeleteAll();
        c.write();
        // Stops an accessor from quietly writing a second key; it also catches a misspelt key
        // together with the lookup that follows.
        ASSERT_EQ(Prefs::Store().Count(), 1u) << c.key << ": exactly one key is written";
        const Engine::PrefsValue* stored = Stored(c.key);
        ASSERT_NE(stored, nullptr) << c.key;
        EXPECT_EQ(stored->kind, c.kind) << c.key;
        // The stored kind decides which member is printed. A stream prints 17.5 without trailing
        // zeros, so the expected text can stay short.
        std::ostringstream printed;
        if (stored->kind == PrefsKind::Int)
            printed << stored->intValue;
        else if (stored->kind == PrefsKind::Float)
            printed << stored->floatValue;
        else
            printed << stored->stringValue;
        EXPECT_EQ(printed.str(), c.value) << c.key;
    }
}

TEST_F(VarTest, BooleansFollowTheirOwnReadingRules)
{
    // Three different rules turn a stored int into a boolean, and the odd values 2 and -1 tell
    // them apart: 2 is off for a switch but true for both flags, and -1 is true for an ordinary
    // flag but false for the offer flag.
    struct Case
    {
        const char* key;
        int stored;
        std::function<bool()> read;
        bool expected;
    };
    const Case cases[] = {
        // Settings switches: only exactly 1 is on.
        {"soundEnabled", 1, Var::SoundEnabled, true},
        {"soundEnabled", 2, Var::SoundEnabled, false},
        {"soundEnabled", 0, Var::SoundEnabled, false},
        {"musicEnabled", -1, Var::MusicEnabled, false},
        {"hapticEnabled", 2, Var::HapticEnabled, false},
        // Flags: anything but 0 is true.
        {"IsRestarted", 2, Var::IsRestarted, true},
        {"IsRestarted", -1, Var::IsRestarted, true},
        {"IsRestarted", 0, Var::IsRestarted, false},
        {"IsRevived", 5, Var::IsRevived, true},
        // The offer flag: greater than 0.
        {"ShieldBoosterOfferShown", 2, Var::ShieldBoosterOfferShown, true},
        {"ShieldBoosterOfferShown", -1, Var::ShieldBoosterOfferShown, false},
        {"ShieldBoosterOfferShown", 0, Var::ShieldBoosterOfferShown, false},
    };
    for (const Case& c : cases)
    {
        // Written as a raw int, because the boolean setters can't produce values such as 2 or -1.
        Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(VarTest, IdListsAppendCommaJoinedDecimalsWithoutDuplicateCheck)
{
    struct List
    {
        const char* key;
        std::function<void(int)> append;
        std::function<IdList()> read;
    };
    // The four setters append to a list despite their names. The skip list returns a plain vector,
    // so its reader is wrapped to match the optional type of the others.
    const List lists[] = {
        {"ownedWeapons", Var::SetOwnedWeapon, Var::GetOwnedWeapons},
        {"ownedCharacters", Var::SetOwnedCharacter, Var::GetOwnedCharacters},
        {"ownedHelicopters", Var::SetOwnedHelicopters, Var::GetOwnedHelicopters},
        {"skipCharacters", Var::SetSkipCharacter, [] { return IdList(Var::GetSkipCharacters()); }},
    };
    for (const List& list : lists)
    {
        list.append(7);
        // The first id is written without a leading comma.
        EXPECT_EQ(Prefs::GetString(list.key), "7") << list.key;
        list.append(12);
        EXPECT_EQ(Prefs::GetString(list.key), "7,12") << list.key;
        // A negative id and a repeated 7 are both kept as they come, so a caller that wants unique
        // ids has to check before appending.
        list.append(-1);
        list.append(7);
        EXPECT_EQ(Prefs::GetString(list.key), "7,12,-1,7") << list.key;
        EXPECT_EQ(list.read(), IdList({7, 12, -1, 7})) << list.key;
    }
}

TEST_F(VarTest, DamagedIdListsKeepTheIdsThatStillReadAndNeverThrow)
{
    struct Case
    {
        const char* stored;
        IdList expected;
        bool warns;
    };
    // Pieces are trimmed and read one by one, and a bad piece costs only itself. Empty pieces are
    // skipped silently, while unreadable ones cause a warning. "7;12" has no comma and is
    // therefore a single unreadable piece. 99999999999 exceeds the int range and is dropped,
    // leaving 3. When no id survives, the owned list reads as absent.
    const Case cases[] = {
        {"", std::nullopt, false},
        {"7,x,12", IdList({7, 12}), true},
        {"7,,12", IdList({7, 12}), false},
        {" 7 , 12 ", IdList({7, 12}), false},
        {"7;12", std::nullopt, true},
        {"abc", std::nullopt, true},
        {"99999999999,3", IdList(std::vector<int>{3}), true},
        {"1.5,2", IdList(std::vector<int>{2}), true},
        {",", std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        Prefs::SetString("ownedWeapons", c.stored);
        // The same text goes under the second key to show that both lists share the rules and
        // differ only in how they report having no ids.
        Prefs::SetString("skipCharacters", c.stored);
        // A new capture for each case keeps an earlier warning from satisfying a later check.
        Engine::LogCapture log;
        IdList owned;
        ASSERT_NO_THROW(owned = Var::GetOwnedWeapons()) << c.stored;
        EXPECT_EQ(owned, c.expected) << '"' << c.stored << '"';
        EXPECT_EQ(Var::GetSkipCharacters(), c.expected.value_or(std::vector<int>{})) << c.stored;
        EXPECT_EQ(log.Contains("ownedWeapons", Engine::LogLevel::Warning), c.warns) << c.stored;
        // Reading leaves the damaged text for a later fix rather than rewriting it.
        EXPECT_EQ(Prefs::GetString("ownedWeapons"), c.stored);
    }
}

TEST_F(VarTest, RestartSequenceDropsEmptyPiecesAndReadsEmptyWhenDamaged)
{
    // Unlike the id lists, this setter replaces the whole sequence.
    Var::SetRestartRandomSequence({3, 0, 2});
    EXPECT_EQ(Prefs::GetString("RestartRandomSequence"), "3,0,2");
    EXPECT_EQ(Var::RestartRandomSequence(), (std::vector<int>{3, 0, 2}));

    Var::SetRestartRandomSequence({});
    // The fallback text tells a stored empty string from a missing key: setting an empty sequence
    // still writes the key.
    EXPECT_EQ(Prefs::GetString("RestartRandomSequence", "absent"), "");
    EXPECT_TRUE(Var::RestartRandomSequence().empty());

    // Stray commas are harmless here, because dropping an empty piece leaves the order of the real
    // numbers intact.
    Prefs::SetString("RestartRandomSequence", ",1,,2,");
    EXPECT_EQ(Var::RestartRandomSequence(), (std::vector<int>{1, 2}));

    // A half-readable sequence would replay shifted chunks: the level is built afresh instead.
    Prefs::SetString("RestartRandomSequence", "1,a,2");
    Engine::LogCapture log;
    // One unreadable piece discards the whole sequence, where an id list would have kept 1 and 2.
    EXPECT_TRUE(Var::RestartRandomSequence().empty());
    EXPECT_TRUE(log.Contains("damaged", Engine::LogLevel::Warning));
}

TEST_F(VarTest, BoosterProgressCountsOnlyFromTheRemoteStartLevel)
{
    remote->booster_sequence_start_level = 4;
    // The cases build on each other because the progress is never reset. Levels 1 and 3 lie below
    // the start level 4 and change nothing; 4 and 5 add one each; -10 is below the start again; 40
    // adds a single step, however far past the start it is.
    const std::pair<int, int> cases[] = {{1, 0}, {3, 0}, {4, 1}, {5, 2}, {-10, 2}, {40, 3}};
    for (auto [level, expected] : cases)
    {
        Var::IncrementBoosterProgress(level);
        EXPECT_EQ(Var::BoosterProgress(), expected) << "after level " << level;
    }
}

TEST_F(VarTest, NextLevelRewardAdvancesTheCountResetsProgressAndCommitsAtOnce)
{
    Var::SetLevelRewardsCount(2);
    Var::SetLevelRewardProgress(3);
    // Taken after the two setters, so that only commits made by the call under test are counted.
    const int commitsBefore = Prefs::Store().CommitCount();

    Var::NextLevelReward();

    EXPECT_EQ(Var::LevelRewardsCount(), 3);
    EXPECT_EQ(Var::LevelRewardProgress(), 0);
    // Count and progress go out in a single commit, so a save can't hold the new count with the
    // old progress. Nothing may be left pending afterwards.
    EXPECT_EQ(Prefs::Store().CommitCount(), commitsBefore + 1);
    EXPECT_FALSE(Prefs::Store().HasPendingChanges());
}

TEST_F(VarTest, ResetStartFromChunkDeletesTheCheckpointSoItReadsOne)
{
    Var::SetStartFromChunk(4);
    EXPECT_EQ(Var::StartFromChunk(), 4);
    Var::ResetStartFromChunk();
    // The key is removed, not set to 1, so the value that follows comes from the default.
    EXPECT_FALSE(Prefs::HasKey("StartFromChunk"));
    EXPECT_EQ(Var::StartFromChunk(), 1);
}

TEST_F(VarTest, GenerationSeedIsTheWholeSecondOfTheClockAndIsStored)
{
    struct Case
    {
        double now;
        int seed;
    };
    // The fraction is cut off, so -5.7 becomes -5 and not -6. The value 2147483653 is beyond the
    // int range and wraps by 2^32 to -2147483643, which is INT_MIN + 5.
    const Case cases[] = {
        {1700000000.0, 1700000000},        {1700000000.999, 1700000000}, // same second, same seed
        {1700000001.2, 1700000001},        {-5.7, -5},                   // truncated toward zero
        {2147483648.0 + 5.0, INT_MIN + 5}, // past 2038 the 32-bit seed wraps instead of overflowing
    };
    for (const Case& c : cases)
    {
        // A fixed clock makes the seed predictable; TearDown releases it again.
        Engine::Clock::SetFixed(c.now);
        EXPECT_EQ(Var::GetGenerationSeed(), c.seed) << std::fixed << c.now;
        // The seed is stored as well as returned, so the same number can be read back later.
        EXPECT_EQ(Prefs::GetInt("generationSeed"), c.seed);
    }
}

TEST_F(VarTest, TutorialsAreBitsOfOneStoredSet)
{
    Var::CompleteTutorial(TutorialType::KillEnemy);
    Var::CompleteTutorial(TutorialType::Hostage);
    // Completing a tutorial twice must leave the set unchanged, which holds when the bit is set
    // with OR but not when it is added.
    Var::CompleteTutorial(TutorialType::Hostage);
    // KillEnemy is bit 0 and Hostage is bit 2, so the stored number is 1 + 4 = 5, with bit 1 for
    // Explosion still clear.
    EXPECT_EQ(Prefs::GetInt("CompleteTutorials"), 0b101);
    EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::KillEnemy));
    EXPECT_FALSE(Var::IsTutorialComplete(TutorialType::Explosion));
    EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::Hostage));
    // Types count modulo 32: 33 shares the bit of 1.
    EXPECT_FALSE(Var::IsTutorialComplete(static_cast<TutorialType>(33)));
    Var::CompleteTutorial(static_cast<TutorialType>(33));
    // Completing 33 sets bit 33 mod 32 = 1, so Explosion now counts as complete although it was
    // never completed by name.
    EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::Explosion));
    // Bit 31 makes the stored int negative and still reads back.
    Var::CompleteTutorial(static_cast<TutorialType>(31));
    // The read has to test the bit for being non-zero, not for being positive, since bit 31 is the
    // sign bit.
    EXPECT_TRUE(Var::IsTutorialComplete(static_cast<TutorialType>(31)));
    EXPECT_TRUE(Var::IsTutorialComplete(TutorialType::KillEnemy));
}

TEST_F(VarTest, DifficultySpeedFollowsTheRemoteDefaultUntilWritten)
{
    remote->movement_speed_default = 20.0f;
    EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 20.0f);
    remote->movement_speed_default = 22.0f; // a refreshed configuration
    // The default is looked up on each read and not kept from the first one, so a refreshed
    // configuration takes effect at once.
    EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 22.0f);

    Var::SetDifficultyMovementSpeed(18.0f);
    remote->movement_speed_default = 30.0f;
    // Once a value is written, the remote default no longer matters.
    EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 18.0f);

    // A value of the wrong kind (a damaged save) reads as absent.
    Prefs::SetInt("difficulty_speed", 5);
    // The int 5 is neither converted nor taken as a float. The read falls back to the remote
    // default in force now, 30, and not to the 18 that was stored before.
    EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 30.0f);
}

TEST_F(VarTest, AStoredLevelBelowOneReadsAsLevelOneAndIsLeftInTheSave)
{
    // Covers the value next to the limit, ordinary negatives and the smallest int.
    const int stored[] = {0, -1, -250, INT_MIN};
    for (int level : stored)
    {
        // Created before the read, since the warning is logged while the level is being read.
        Engine::LogCapture log;
        Prefs::SetInt("level", level);
        EXPECT_EQ(Var::CurrentLevel(), 1) << level;
        EXPECT_TRUE(log.Contains("below 1", Engine::LogLevel::Warning)) << level;
        // Reading is not repairing: the value stays until the game writes the next level.
        EXPECT_EQ(Prefs::GetInt("level"), level);
    }
    // Only the lower end is limited; the largest int comes back as it is.
    Prefs::SetInt("level", INT_MAX);
    EXPECT_EQ(Var::CurrentLevel(), INT_MAX);
}
