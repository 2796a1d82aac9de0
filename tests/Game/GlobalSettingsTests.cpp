/*
 * Checks the decisions the global settings derive from remote values and stored preferences,
 * without handing over any catalogue. Tests write numbers or raw text into the scoped remote
 * config, set the stored level, speed, streaks or owned ids, and read the decision back. The tests
 * that change the difficulty go through PlayResult, because the update works from streaks that
 * must already be stored. Where malformed text is fed in, the captured log is checked too, so a
 * fallback answer has to come with its error line.
 */
#include "Engine/Core/Log.h"
#include "Engine/Prefs/Prefs.h"
#include "Game/Configs/BoosterWeaponToLevelMapping.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GlobalSettings.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Game::GameDifficulty;
using Game::Configs::GunType;

namespace
{

class GlobalSettingsTest : public ::testing::Test
{
  protected:
    /// What the level controller does after a result: the streaks first, then the difficulty.
    static bool PlayResult(bool won, int level)
    {
        if (won)
        {
            // The streak must include the current result before the update runs: a first win makes
            // it 1, which selects the first victory step. The other streak goes to zero, so a
            // change of fortune starts its list from the beginning.
            Var::SetWinStreak(Var::WinStreak() + 1);
            Var::SetLoseStreak(0);
        }
        else
        {
            Var::SetLoseStreak(Var::LoseStreak() + 1);
            Var::SetWinStreak(0);
        }
        // True also covers a level too low to adapt; false means that the step list could not be
        // used.
        return GlobalSettings::ChangeGameDifficulty(level);
    }

    // Puts the adaptive start at level 4, so the tests use 3 for a result that is skipped and 5 or
    // 10 for one that counts. Streaks are left alone and carry over when this is called again
    // within a test. Mind the order of the last three values: speed, then lower and upper bound.
    void UseDifficultyTuning(const char* victory, const char* lose, float speed, float min, float max)
    {
        remote->adaptive_difficulty_start_level = 4;
        remote->victory_step_sequence = victory;
        remote->lose_step_sequence = lose;
        remote->movement_speed_min = min;
        remote->movement_speed_max = max;
        Var::SetDifficultyMovementSpeed(speed);
    }

    // The test framework builds a new fixture for each test, so remote values, preferences and
    // overrides set in one do not reach the next.
    Testing::ScopedRemoteConfig remote;
};

} // namespace

TEST_F(GlobalSettingsTest, DifficultyComesFromTheLevelAndTheStoredSpeed)
{
    struct Case
    {
        int level;
        float speed;
        float easy;
        float hard;
        GameDifficulty expected;
    };
    // The level is looked at first: speed 30 is beyond the hard threshold, yet level 3 is still
    // Tutorial. Then both thresholds count as inside their mode, and easy is tested before hard.
    // With easy 22 and hard 18, speed 20 meets both conditions and comes out Easy.
    const Case cases[] = {
        {3, 30.0f, 16.0f, 25.0f, GameDifficulty::Tutorial}, // below the adaptive start level
        {4, 15.0f, 16.0f, 25.0f, GameDifficulty::Easy},
        {4, 16.0f, 16.0f, 25.0f, GameDifficulty::Easy}, // exactly the easy threshold
        {4, 16.01f, 16.0f, 25.0f, GameDifficulty::Normal},
        {9, 24.99f, 16.0f, 25.0f, GameDifficulty::Normal},
        {9, 25.0f, 16.0f, 25.0f, GameDifficulty::Hard}, // exactly the hard threshold
        {9, 40.0f, 16.0f, 25.0f, GameDifficulty::Hard},
        {9, 20.0f, 22.0f, 18.0f, GameDifficulty::Easy}, // thresholds crossed: easy wins
        {9, 20.0f, 20.0f, 20.0f, GameDifficulty::Easy},
    };
    remote->adaptive_difficulty_start_level = 4;
    for (const Case& c : cases)
    {
        Var::SetCurrentLevel(c.level);
        Var::SetDifficultyMovementSpeed(c.speed);
        remote->easy_mode_threshold = c.easy;
        remote->hard_mode_threshold = c.hard;
        EXPECT_EQ(GlobalSettings::GetGameDifficulty(), c.expected)
            << "level " << c.level << " speed " << c.speed << " easy " << c.easy << " hard " << c.hard;
    }
}

TEST_F(GlobalSettingsTest, StreaksMoveTheSpeedByTheirStepsWithinTheBounds)
{
    // Victory steps 0.1 then 0.2, one lose step 0.3, speed 1.0, bounds 0.5 and 2.0.
    UseDifficultyTuning("0.1,0.2", "0.3", 1.0f, 0.5f, 2.0f);
    struct Step
    {
        bool won;
        float speed;
    };
    // Wins add 0.1, then 0.2, and the third repeats the last step: 1.1, 1.3, 1.5. Each loss takes
    // 0.3, down to 0.6; the next would give 0.3 and is held at 0.5. The win after that is streak 1
    // again, so it adds 0.1 and not 0.2.
    const Step steps[] = {
        {true, 1.1f},  {true, 1.3f},  {true, 1.5f},  {false, 1.2f}, {false, 0.9f},
        {false, 0.6f}, {false, 0.5f}, {false, 0.5f}, {true, 0.6f},  {true, 0.8f},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        // Each expected speed builds on the one before, so a failed update ends the test instead
        // of causing a row of follow-up failures.
        ASSERT_TRUE(PlayResult(steps[i].won, 10));
        // The speed is a running float sum, and steps such as 0.1 have no exact binary form, so a
        // small tolerance is needed.
        EXPECT_NEAR(Var::DifficultyMovementSpeed(), steps[i].speed, 1e-5f) << "after result " << i + 1;
    }

    // The upper bound holds too, and the last step repeats for long streaks.
    UseDifficultyTuning("0.5,1", "", 1.0f, 0.5f, 2.0f);
    // The steps above ended with two wins. Without this reset the next win would be the third,
    // take the step of 1 and reach 2.0 instead of 1.5.
    Var::SetWinStreak(0);
    // 1.0 + 0.5 gives 1.5, adding 1 gives 2.5 which is cut to 2.0, and the repeated last step
    // cannot pass the bound either.
    const float upward[] = {1.5f, 2.0f, 2.0f};
    for (float expected : upward)
    {
        ASSERT_TRUE(PlayResult(true, 10));
        EXPECT_NEAR(Var::DifficultyMovementSpeed(), expected, 1e-5f);
    }
}

TEST_F(GlobalSettingsTest, ResultsBeforeTheAdaptiveStartLevelOnlyClearTheStreaks)
{
    UseDifficultyTuning("0.1", "0.3", 1.0f, 0.5f, 2.0f);
    for (bool won : {true, false})
    {
        Engine::LogCapture log;
        // Skipping the update is not a failure, so the call still returns true. PlayResult has
        // just set one streak to 1, so the zeros below prove that the update cleared it.
        ASSERT_TRUE(PlayResult(won, 3));
        EXPECT_EQ(Var::WinStreak(), 0);
        EXPECT_EQ(Var::LoseStreak(), 0);
        EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 1.0f);
        // Both the normal and the failure message begin with this word, so its absence shows that
        // neither was written.
        EXPECT_FALSE(log.Contains("ChangeGameDifficulty"));
    }
}

TEST_F(GlobalSettingsTest, TheUpdateLogsStreaksAndStepAndAnEmptyListStepsByZero)
{
    UseDifficultyTuning("", "0.25", 1.0f, 0.5f, 2.0f);
    Engine::LogCapture log;
    ASSERT_TRUE(PlayResult(true, 5));
    // The three numbers are the win streak, the lose streak and the signed step applied.
    EXPECT_TRUE(log.Contains("ChangeGameDifficulty 1 0 0")) << "a win with no victory steps";
    EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 1.0f);
    ASSERT_TRUE(PlayResult(false, 5));
    // Lose steps are written as positive numbers in the remote value and subtracted: 1.0 - 0.25 =
    // 0.75.
    EXPECT_TRUE(log.Contains("ChangeGameDifficulty 0 1 -0.25"));
    EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 0.75f);
}

TEST_F(GlobalSettingsTest, ABadStepPieceFailsTheUpdateAndKeepsTheStoredSpeed)
{
    // One unusable piece in each list: a word, nothing after the last comma, a value that is not a
    // number, and a number with two points. The first piece is always valid.
    const char* badLists[] = {"0.1,abc", "0.1,", "1,2,nan", "0,1.5.2"};
    for (const char* bad : badLists)
    {
        // The starting speed lies inside the bounds, so clamping alone could not change it and
        // hide or fake an update.
        UseDifficultyTuning(bad, bad, 1.25f, 0.5f, 2.0f);
        for (bool won : {true, false})
        {
            Engine::LogCapture log;
            // The streak is 1 in every round, which selects the valid first piece. The update
            // still fails, so the whole list is checked and not just the step in use.
            EXPECT_FALSE(PlayResult(won, 10)) << bad;
            EXPECT_FLOAT_EQ(Var::DifficultyMovementSpeed(), 1.25f) << bad;
            EXPECT_TRUE(log.Contains("ChangeGameDifficulty failed", Engine::LogLevel::Error)) << bad;
        }
    }
}

TEST_F(GlobalSettingsTest, TutorialMaskAllowsOnesAndEverythingBeyondIt)
{
    struct Case
    {
        const char* mask;
        // Longer than the mask in every row, so the indices past its end are tested as well.
        std::vector<bool> allowed; // indices 0, 1, 2, ...
    };
    // Only the character 1 allows a level. In "1x0" the x refuses index 1 just as the 0 refuses
    // index 2, while index 3 lies beyond the mask and is allowed.
    const Case cases[] = {
        {"101", {true, false, true, true, true}},
        {"0", {false, true, true}},
        {"", {true, true}},
        {"1x0", {true, false, false, true}},
    };
    for (const Case& c : cases)
    {
        remote->tutorial_levels_mask = c.mask;
        for (size_t i = 0; i < c.allowed.size(); ++i)
            EXPECT_EQ(GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i)), c.allowed[i])
                << "mask \"" << c.mask << "\" index " << i;
        // Negative indices are refused whatever the mask says; they do not count as lying beyond
        // it.
        EXPECT_FALSE(GlobalSettings::IsAllowedTutorialLevel(-1)) << c.mask;
    }
}

TEST_F(GlobalSettingsTest, IgnoredPatternsIsASubstringTest)
{
    remote->ignored_patterns = "tower_01,tower_02";
    // The remote text is searched as a whole and not split at commas. That is why a partial name
    // matches and "01,tower" matches across the separator. Case matters, so "Tower_01" does not.
    const std::pair<const char*, bool> cases[] = {
        {"tower_01", true}, {"tower_0", true}, {"01,tower", true}, {"tower_03", false}, {"Tower_01", false},
    };
    for (auto [name, ignored] : cases)
        EXPECT_EQ(GlobalSettings::IsIgnoredPattern(name), ignored) << name;
    remote->ignored_patterns = "";
    EXPECT_FALSE(GlobalSettings::IsIgnoredPattern("tower_01"));
}

TEST_F(GlobalSettingsTest, TryGunSequenceMapsKnownWordsAndLogsTheOthers)
{
    struct Case
    {
        const char* text;
        std::vector<GunType> expected;
        // One entry for each error line expected; the number of lines is compared as well as their
        // text.
        std::vector<const char*> errors;
    };
    // Blanks around a word are trimmed and repeated words stay repeated. Matching is
    // case-sensitive, so "Shotgun" is unknown, and an unknown word is dropped while the rest of
    // the list is kept. A gap between two commas is skipped without an error.
    const Case cases[] = {
        {" pistol , automate,shotgun ", {GunType::Pistol, GunType::Automate, GunType::Shotgun}, {}},
        {"pistol,rifle,Shotgun", {GunType::Pistol}, {"Unknown weapon type: rifle", "Unknown weapon type: Shotgun"}},
        {"shotgun,,shotgun", {GunType::Shotgun, GunType::Shotgun}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases)
    {
        remote->try_gun_sequence = c.text;
        Engine::LogCapture log;
        EXPECT_EQ(GlobalSettings::GetTryGunSequence(), c.expected) << c.text;
        // Counting catches surplus errors, which looking for the expected texts alone would miss.
        int errorLines = 0;
        for (const auto& line : log.Lines())
            errorLines += line.level == Engine::LogLevel::Error ? 1 : 0;
        EXPECT_EQ(errorLines, static_cast<int>(c.errors.size())) << c.text;
        for (const char* error : c.errors)
            EXPECT_TRUE(log.Contains(error, Engine::LogLevel::Error)) << error;
    }
}

TEST_F(GlobalSettingsTest, WeaponBoosterMappingsParseAndABadValueMeansNoFixedTrials)
{
    remote->booster_weapon_to_level_mapping = R"({"mappings":[{"id":4,"level":6},{"id":7,"level":12}]})";
    const auto mapping = GlobalSettings::GetWeaponBoosterMappings();
    ASSERT_EQ(mapping.mappings.size(), 2u);
    EXPECT_EQ(mapping.mappings[1].id, 7);
    EXPECT_EQ(mapping.mappings[1].level, 12);
    EXPECT_TRUE(GlobalSettings::IsWeaponBoosterLevel(6));
    EXPECT_TRUE(GlobalSettings::IsWeaponBoosterLevel(12));
    // 7 is the id of a mapped weapon, not a mapped level, so this would fail if the two fields
    // were mixed up.
    EXPECT_FALSE(GlobalSettings::IsWeaponBoosterLevel(7));

    // Four kinds of failure: a field of the wrong type, text that is not JSON, a root that is not
    // an object, and an object without the expected key. Each one drops the whole mapping.
    const char* bad[] = {"{\"mappings\":[{\"id\":\"four\",\"level\":6}]}", "not json", "[]", "{\"map\":[]}"};
    for (const char* text : bad)
    {
        remote->booster_weapon_to_level_mapping = text;
        Engine::LogCapture log;
        EXPECT_TRUE(GlobalSettings::GetWeaponBoosterMappings().mappings.empty()) << text;
        EXPECT_FALSE(GlobalSettings::IsWeaponBoosterLevel(6)) << text;
        EXPECT_TRUE(log.Contains("Weapon booster mapping is not valid", Engine::LogLevel::Error)) << text;
    }
    remote->booster_weapon_to_level_mapping = "";
    Engine::LogCapture quiet;
    EXPECT_TRUE(GlobalSettings::GetWeaponBoosterMappings().mappings.empty());
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(GlobalSettingsTest, OwnershipAndCustomizeUnlocksReadTheStoredLists)
{
    // No catalogue is set here, so ownership is answered from the stored list alone, and asking
    // does not grant the default.
    EXPECT_FALSE(GlobalSettings::IsWeaponSkinOpen(0));
    EXPECT_FALSE(GlobalSettings::IsGunCustomizeOpen());
    Var::SetOwnedWeapon(0);
    EXPECT_TRUE(GlobalSettings::IsWeaponSkinOpen(0));
    EXPECT_FALSE(GlobalSettings::IsWeaponSkinOpen(3));
    EXPECT_FALSE(GlobalSettings::IsGunCustomizeOpen()) << "one weapon is not enough";
    // The gun screen opens with the second weapon, whatever its level or type.
    Var::SetOwnedWeapon(3);
    EXPECT_TRUE(GlobalSettings::IsGunCustomizeOpen());

    for (int id : {100, 200, 300})
        Var::SetOwnedCharacter(id);
    EXPECT_TRUE(GlobalSettings::IsCharacterSkinOpen(200));
    EXPECT_FALSE(GlobalSettings::IsCharacterCustomizeOpen()) << "the three default parts are not enough";
    // The character screen needs a part beyond the starting three, so the fourth owned id is what
    // opens it.
    Var::SetOwnedCharacter(101);
    EXPECT_TRUE(GlobalSettings::IsCharacterCustomizeOpen());

    EXPECT_FALSE(GlobalSettings::IsHelicopterSkinOpen(1));
    Var::SetOwnedHelicopters(1);
    EXPECT_TRUE(GlobalSettings::IsHelicopterSkinOpen(1));
}

TEST_F(GlobalSettingsTest, OverridesWinOverTheRemoteValues)
{
    remote->count_dynamites_for_place = 4;
    remote->levels_config_path = "RemoteLevels";
    EXPECT_EQ(GlobalSettings::DynamiteCount(), 4);
    EXPECT_EQ(GlobalSettings::LevelConfigPath(), "RemoteLevels");
    // Zero is a real override and must not be read as unset, which is why clearing takes nullopt.
    GlobalSettings::SetDynamiteCount(0);
    GlobalSettings::SetLevelConfigPath("TestLevels");
    EXPECT_EQ(GlobalSettings::DynamiteCount(), 0);
    EXPECT_EQ(GlobalSettings::LevelConfigPath(), "TestLevels");
    // Clearing uncovers the remote value again; the override never changed it.
    GlobalSettings::SetDynamiteCount(std::nullopt);
    GlobalSettings::SetLevelConfigPath(std::nullopt);
    EXPECT_EQ(GlobalSettings::DynamiteCount(), 4);
    EXPECT_EQ(GlobalSettings::LevelConfigPath(), "RemoteLevels");
}

TEST_F(GlobalSettingsTest, TheCatalogueAssetNeedsAFolderSafeName)
{
    struct Case
    {
        const char* name;
        const char* asset; // empty: refused or missing
        bool logsError;
    };
    // The name is appended to "Configs/Levels/", so subfolders are fine but stepping upwards is
    // not: "Seasonal/../../Patterns/Random_Easy_01" would end in "Configs/Patterns". Dot segments,
    // a leading slash and backslashes are refused outright, even where the result would stay
    // inside the folder, as with "./LevelsConfig".
    const Case cases[] = {
        {"LevelsConfig", "Configs/Levels/LevelsConfig", false},
        {"Seasonal/Winter", "Configs/Levels/Seasonal/Winter", false},
        {"", "", false},
        {"..", "", true},
        {"../../..", "", true},
        {"../../../../etc/passwd", "", true},
        {"Seasonal/../../Patterns/Random_Easy_01", "", true},
        {"./LevelsConfig", "", true},
        {"/etc/passwd", "", true},
        {"..\\..\\LevelsConfig", "", true},
    };
    for (const Case& c : cases)
    {
        remote->levels_config_path = c.name;
        Engine::LogCapture log;
        EXPECT_EQ(GlobalSettings::LevelConfigAsset(), c.asset) << c.name;
        // The error names the remote key, so whoever edits the remote values can tell which one
        // was refused.
        EXPECT_EQ(log.Contains("remote value 'levels_config_path'", Engine::LogLevel::Error), c.logsError) << c.name;
    }
    // An override is checked the same way and named as such.
    GlobalSettings::SetLevelConfigPath("../Secrets");
    Engine::LogCapture log;
    EXPECT_EQ(GlobalSettings::LevelConfigAsset(), "");
    EXPECT_TRUE(log.Contains("level catalogue override", Engine::LogLevel::Error));
}
