/*
 * Checks how game settings travel from a JSON record to RemoteConfigWrapper's static properties,
 * and what is left when a value is missing or unusable. JSON is turned into an OrbikGameConfig,
 * the wrapper picks the remote or the local record, and the property then returns, converts or
 * parses the stored value. VisitOrbikGameConfigFields walks the record key by key, which lets the
 * tests list, fill and serialize it without naming members. The wrapper's state is static and
 * outlives a test, so the tests that load the local record call Reset before the first access and
 * again before they leave.
 */
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Game/Configs/JsonRemoteConfigSource.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "GameBoot.h"
#include "RemoteConfigWrapper.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "Support/TestFiles.h"
#include "Utils/FormatError.h"
#include "Var.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

using Game::Configs::OrbikGameConfig;

namespace
{

using FloatList = std::optional<std::vector<float>>;

/// Points the content root somewhere else for its lifetime.
class ScopedContentRoot
{
  public:
    // The old root is taken in the initializer list, before the body replaces it; read any later,
    // it would be the new root.
    explicit ScopedContentRoot(const std::filesystem::path& root) : _previous(Engine::Resources::Root())
    {
        Engine::Resources::SetRoot(root);
        // Content cached under the old root would otherwise still be served under the same asset
        // names.
        Engine::Resources::ClearCache();
    }
    ~ScopedContentRoot()
    {
        // Restores in the same order as the constructor: root first, then the cache, so nothing
        // loaded from the temporary root survives. Declare this object after the TempDir it points
        // to; it is then destroyed first, while that directory still exists.
        Engine::Resources::SetRoot(_previous);
        Engine::Resources::ClearCache();
    }

  private:
    std::filesystem::path _previous;
};

/// The key names of the record, in the order the remote configuration defines them.
const char* const ExpectedKeys[] = {
    "rate_us_after_level",
    "chunks_per_level",
    "count_dynamites_for_place",
    "ignored_patterns",
    "tutorial_levels_mask",
    "lucky_chest_start_level",
    "lucky_chest_level_interval",
    "levels_config_path",
    "bonus_levels_enabled",
    "bonus_levels_start_level",
    "bonus_levels_interval",
    "bonus_level_is_first",
    "bonusLevelsStartSequence",
    "chest_key_level_period_spawn",
    "chest_key_start_level",
    "level_ball_unlock_steps_1",
    "level_ball_unlock_steps_2",
    "level_ball_unlock_steps_3",
    "chestSuperPrizeForcePhasesQueue",
    "chestSuperPrizeRandomPhasesValues",
    "chestGemPrizeValues",
    "second_until_show_close_button_rate_game_android",
    "random_weapon_cost",
    "random_weapon_cost_delta",
    "dynamite_enabled",
    "unlock_level_missions",
    "unlock_level_garage",
    "unlock_level_characters",
    "unlock_level_guns",
    "enemies_to_money_multiplier",
    "hostages_to_money_multiplier",
    "gameovers_before_skip_button",
    "shield_start_level",
    "weaponbooster_start_level",
    "booster_sequence",
    "booster_sequence_start_level",
    "booster_weapon_to_level_mapping",
    "try_gun_min_level",
    "try_gun_period",
    "try_gun_sequence",
    "winscreen_sequence",
    "clothes_customize_start_level",
    "gunshop_start_level",
    "money_x3_start_level",
    "chests_start_level",
    "winscreen_chests_rewards",
    "winscreen_sequence_start",
    "shield_booster_maxcount",
    "weapon_cost_config",
    "adaptive_difficulty_start_level",
    "movement_speed_min",
    "movement_speed_max",
    "movement_speed_default",
    "hard_mode_threshold",
    "easy_mode_threshold",
    "victory_step_sequence",
    "lose_step_sequence",
    "delay_continue_boosters",
    "delay_continue",
    "allow_hostage_chunk_every_level",
    "shots_haptic_enabled",
    "explosions_haptic_enabled",
    "character_skin_order",
    "hide_banners_on_low_config",
};

// Collects the keys in visiting order, which is what the order test compares. The views are copied
// into strings, so the result does not depend on the lifetime of what the visitor passed in.
std::vector<std::string> KeysOf(const OrbikGameConfig& config)
{
    std::vector<std::string> keys;
    // The member parameter is generic because the visitor is called with int, float and string
    // members alike; its value is not needed here.
    Game::Configs::VisitOrbikGameConfigFields(config,
                                              [&](std::string_view key, const auto&) { keys.emplace_back(key); });
    return keys;
}

/// Gives every member a value of its own: ints 1000 + position, floats 0.5 + position, texts "t<position>".
OrbikGameConfig Distinct()
{
    // The first key, rate_us_after_level, sits at position 0 and gets 1000, chunks_per_level gets
    // 1001, and movement_speed_max at position 51 gets 51.5.
    OrbikGameConfig config;
    int position = 0;
    Game::Configs::VisitOrbikGameConfigFields(config, [&](std::string_view, auto& member) {
        using M = std::decay_t<decltype(member)>;
        // The last branch takes whatever is neither int nor float as text, so a member of some
        // other type, such as bool, would stop this from compiling instead of getting a wrong
        // value.
        if constexpr (std::is_same_v<M, int>)
            member = 1000 + position;
        else if constexpr (std::is_same_v<M, float>)
            member = 0.5f + static_cast<float>(position);
        else
            member = "t" + std::to_string(position);
        // Counts members of all types together, so no two members share a position even when their
        // types differ.
        ++position;
    });
    return config;
}

// The three overloads bring ints, floats and texts to one string form, so values of different
// types can sit in one table and be compared. A float prints with six decimals, 51.5 as
// "51.500000", and so cannot be mistaken for an int.
std::string Print(int v)
{
    return std::to_string(v);
}
std::string Print(float v)
{
    return std::to_string(v);
}
// Texts pass through unchanged, so a failure message shows exactly what the property returned.
std::string Print(const std::string& v)
{
    return v;
}

// GoogleTest builds a new fixture object for each test, so each body gets its own remote. Tests
// that use plain TEST instead set up the wrapper's source themselves or do not need one.
class RemoteConfigWrapperTest : public ::testing::Test
{
  protected:
    Testing::ScopedRemoteConfig remote;
};

} // namespace

// Compares position by position, so a key that is renamed, inserted or moved fails at its row,
// numbered from 1 in the message.
TEST(OrbikGameConfig, HoldsTheSixtyFourKeysInDeclarationOrder)
{
    const std::vector<std::string> keys = KeysOf(OrbikGameConfig{});
    // Stops the test on a different count; the loop below indexes ExpectedKeys by the size of keys
    // and could otherwise run past its end.
    ASSERT_EQ(keys.size(), std::size(ExpectedKeys));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], ExpectedKeys[i]) << "row " << i + 1;
}

// Stores a different value under each key and reads it back through the property, so a property
// wired to a neighbouring key returns the wrong number or text. The record is handed over
// directly: chunks_per_level becomes 1001 and is expected back unchanged, although the JSON path
// refuses anything above 30.
TEST_F(RemoteConfigWrapperTest, EveryPropertyReadsItsOwnKey)
{
    const OrbikGameConfig distinct = Distinct();
    *remote = distinct;
    // Keys whose property converts the value are checked separately below.
    const std::pair<const char*, std::function<std::string()>> properties[] = {
        {"rate_us_after_level", [] { return Print(RemoteConfigWrapper::RateUsAfterLevel()); }},
        {"chunks_per_level", [] { return Print(RemoteConfigWrapper::ChunksPerLevel()); }},
        {"count_dynamites_for_place", [] { return Print(RemoteConfigWrapper::CountDynamitesForPlace()); }},
        {"ignored_patterns", [] { return Print(RemoteConfigWrapper::IgnoredPatterns()); }},
        {"tutorial_levels_mask", [] { return Print(RemoteConfigWrapper::TutorialLevelsMask()); }},
        {"lucky_chest_start_level", [] { return Print(RemoteConfigWrapper::LuckyChestStartLevel()); }},
        {"lucky_chest_level_interval", [] { return Print(RemoteConfigWrapper::LuckyChestLevelInterval()); }},
        {"levels_config_path", [] { return Print(RemoteConfigWrapper::LevelsConfigPath()); }},
        {"bonus_levels_enabled", [] { return Print(RemoteConfigWrapper::BonusLevelsEnabled()); }},
        {"bonus_levels_start_level", [] { return Print(RemoteConfigWrapper::BonusLevelsStartLevel()); }},
        {"bonus_levels_interval", [] { return Print(RemoteConfigWrapper::BonusLevelsInterval()); }},
        {"bonus_level_is_first", [] { return Print(RemoteConfigWrapper::BonusLevelsIsFirst()); }},
        {"bonusLevelsStartSequence", [] { return Print(RemoteConfigWrapper::BonusLevelsStartSequence()); }},
        {"chest_key_level_period_spawn", [] { return Print(RemoteConfigWrapper::ChestKeyLevelPeriodSpawn()); }},
        {"chest_key_start_level", [] { return Print(RemoteConfigWrapper::ChestKeyStartLevel()); }},
        {"level_ball_unlock_steps_1", [] { return Print(RemoteConfigWrapper::LevelBallUnlockSteps1()); }},
        {"level_ball_unlock_steps_2", [] { return Print(RemoteConfigWrapper::LevelBallUnlockSteps2()); }},
        {"level_ball_unlock_steps_3", [] { return Print(RemoteConfigWrapper::LevelBallUnlockSteps3()); }},
        {"chestSuperPrizeForcePhasesQueue",
         [] { return Print(RemoteConfigWrapper::ChestSuperPrizeForcePhasesQueue()); }},
        {"chestSuperPrizeRandomPhasesValues",
         [] { return Print(RemoteConfigWrapper::ChestSuperPrizeRandomPhasesValues()); }},
        {"chestGemPrizeValues", [] { return Print(RemoteConfigWrapper::ChestGemPrizeValues()); }},
        {"second_until_show_close_button_rate_game_android",
         [] { return Print(RemoteConfigWrapper::SecondsUntilShowCloseButtonRateGameAndroid()); }},
        {"random_weapon_cost", [] { return Print(RemoteConfigWrapper::RandomWeaponCost()); }},
        {"random_weapon_cost_delta", [] { return Print(RemoteConfigWrapper::RandomWeaponCostDelta()); }},
        {"unlock_level_missions", [] { return Print(RemoteConfigWrapper::UnlockLevelMissions()); }},
        {"unlock_level_garage", [] { return Print(RemoteConfigWrapper::UnlockLevelGarage()); }},
        {"unlock_level_characters", [] { return Print(RemoteConfigWrapper::UnlockLevelOutfits()); }},
        {"unlock_level_guns", [] { return Print(RemoteConfigWrapper::UnlockLevelGuns()); }},
        {"enemies_to_money_multiplier", [] { return Print(RemoteConfigWrapper::EnemiesToMoneyMultiplier()); }},
        {"hostages_to_money_multiplier", [] { return Print(RemoteConfigWrapper::HostagesToMoneyMultiplier()); }},
        {"gameovers_before_skip_button", [] { return Print(RemoteConfigWrapper::GamoversBeforeSkipButton()); }},
        {"shield_start_level", [] { return Print(RemoteConfigWrapper::ShieldStartLevel()); }},
        {"weaponbooster_start_level", [] { return Print(RemoteConfigWrapper::WeaponboosterStartLevel()); }},
        {"booster_sequence", [] { return Print(RemoteConfigWrapper::BoosterSequence()); }},
        {"booster_sequence_start_level", [] { return Print(RemoteConfigWrapper::BoosterSequenceStartLevel()); }},
        {"booster_weapon_to_level_mapping", [] { return Print(RemoteConfigWrapper::BoosterWeaponToLevelMapping()); }},
        {"try_gun_min_level", [] { return Print(RemoteConfigWrapper::TryGunMinLevel()); }},
        {"try_gun_period", [] { return Print(RemoteConfigWrapper::TryGunPeriod()); }},
        {"try_gun_sequence", [] { return Print(RemoteConfigWrapper::TryGunSequence()); }},
        {"winscreen_sequence", [] { return Print(RemoteConfigWrapper::WinscreenSequence()); }},
        {"clothes_customize_start_level", [] { return Print(RemoteConfigWrapper::ClothesCustomizeStartLevel()); }},
        {"gunshop_start_level", [] { return Print(RemoteConfigWrapper::GunShopStartLevel()); }},
        {"money_x3_start_level", [] { return Print(RemoteConfigWrapper::MoneyX3StartLevel()); }},
        {"chests_start_level", [] { return Print(RemoteConfigWrapper::ChestsStartLevel()); }},
        {"winscreen_chests_rewards", [] { return Print(RemoteConfigWrapper::WinscreenChestsRewards()); }},
        {"winscreen_sequence_start", [] { return Print(RemoteConfigWrapper::WinscreenSequenceStart()); }},
        {"shield_booster_maxcount", [] { return Print(RemoteConfigWrapper::ShieldBoosterMaxCount()); }},
        {"weapon_cost_config", [] { return Print(RemoteConfigWrapper::WeaponsCostConfig()); }},
        {"adaptive_difficulty_start_level", [] { return Print(RemoteConfigWrapper::AdaptiveDifficultyStartLevel()); }},
        {"movement_speed_min", [] { return Print(RemoteConfigWrapper::MovementSpeedMin()); }},
        {"movement_speed_max", [] { return Print(RemoteConfigWrapper::MovementSpeedMax()); }},
        {"movement_speed_default", [] { return Print(RemoteConfigWrapper::MovementSpeedDefault()); }},
        {"hard_mode_threshold", [] { return Print(RemoteConfigWrapper::HardModeThreshold()); }},
        {"easy_mode_threshold", [] { return Print(RemoteConfigWrapper::EasyModeThreshold()); }},
        {"delay_continue_boosters", [] { return Print(RemoteConfigWrapper::DelayContinueBoosters()); }},
        {"delay_continue", [] { return Print(RemoteConfigWrapper::DelayContinue()); }},
        {"allow_hostage_chunk_every_level", [] { return Print(RemoteConfigWrapper::AllowHostageChunkEveryLevel()); }},
        {"character_skin_order", [] { return Print(RemoteConfigWrapper::CharacterSkinOrder()); }},
        {"hide_banners_on_low_config", [] { return Print(RemoteConfigWrapper::HideBannersOnLowConfig()); }},
    };
    // The transparent comparator std::less<> lets find take a string_view without first building a
    // std::string.
    std::map<std::string, std::string, std::less<>> stored;
    // Prints the same record that was handed to remote, so the expected texts come from the
    // visitor and not from a second list of values.
    Game::Configs::VisitOrbikGameConfigFields(
        distinct, [&](std::string_view key, const auto& member) { stored.emplace(key, Print(member)); });
    for (const auto& [key, read] : properties)
    {
        // The two JSON text keys fit this table as well: weapon_cost_config holds "t48", which is
        // no file reference and is therefore returned as it is.
        auto it = stored.find(std::string_view(key));
        // Ends the test on a misspelled key, because the next line dereferences the iterator.
        ASSERT_NE(it, stored.end()) << key << " is not a key of the record";
        EXPECT_EQ(read(), it->second) << key;
    }
    // The five converted keys (two flag kinds, two step lists) make up the sixty-four.
    EXPECT_EQ(std::size(properties) + 5, stored.size());
}

// The integer flags follow two different rules, and a property that used the wrong one would
// differ at negative values.
TEST_F(RemoteConfigWrapperTest, FlagPropertiesConvertTheirIntegers)
{
    struct Case
    {
        int stored;
        bool dynamite; // greater than 0
        bool haptics;  // not 0
    };
    // -1 is the row that separates the rules: dynamite is off because -1 is not above 0, haptics
    // are on because it is not 0. The value 2 shows that a flag need not be exactly 1.
    const Case cases[] = {{-1, false, true}, {0, false, false}, {1, true, true}, {2, true, true}};
    for (const Case& c : cases)
    {
        remote->dynamite_enabled = c.stored;
        remote->shots_haptic_enabled = c.stored;
        remote->explosions_haptic_enabled = c.stored;
        EXPECT_EQ(RemoteConfigWrapper::DynamiteEnabled(), c.dynamite) << c.stored;
        EXPECT_EQ(RemoteConfigWrapper::ShotsHapticEnabled(), c.haptics) << c.stored;
        EXPECT_EQ(RemoteConfigWrapper::ExplosionsHapticEnabled(), c.haptics) << c.stored;
    }
}

// A property must not keep a copy of the record or of its own value, or a record that changes
// while the game runs would go unnoticed.
TEST_F(RemoteConfigWrapperTest, TheSdkRecordIsReadAnewOnEveryAccess)
{
    remote->chunks_per_level = 3;
    EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), 3);
    remote->chunks_per_level = 7; // a refreshed download
    EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), 7);
    // The accesses above have already been counted, so the test compares the difference: one
    // property access costs exactly one read of the source.
    const int reads = remote.Source().reads;
    (void)RemoteConfigWrapper::RateUsAfterLevel();
    EXPECT_EQ(remote.Source().reads, reads + 1);
}

// Walks through the conditions that choose the record. Local values win when there is no source,
// or when editor mode and the use-local switch are both on; either switch alone leaves the remote
// record in charge.
TEST_F(RemoteConfigWrapperTest, LocalValuesOnlyWithoutAnSdkOrInDevelopmentToolsThatAskForThem)
{
    const int local = RemoteConfigWrapper::LocalConfig().rate_us_after_level;
    // An offset of 10 keeps the two records apart whatever the local value is, so each result
    // shows which one was read.
    remote->rate_us_after_level = local + 10;
    EXPECT_EQ(RemoteConfigWrapper::RateUsAfterLevel(), local + 10) << "a player's build reads the SDK";

    // Editor mode is enough at this point because the use-local switch is already on without
    // having been set here.
    RemoteConfigWrapper::SetEditorMode(true);
    EXPECT_EQ(RemoteConfigWrapper::RateUsAfterLevel(), local) << "tools prefer the checked-in record";
    // Editor mode is still on, so this shows that a tool can ask for the remote record.
    RemoteConfigWrapper::SetUseLocalConfig(false);
    EXPECT_EQ(RemoteConfigWrapper::RateUsAfterLevel(), local + 10);
    // The opposite combination: the use-local switch is on, but outside editor mode it has no
    // effect.
    RemoteConfigWrapper::SetEditorMode(false);
    RemoteConfigWrapper::SetUseLocalConfig(true);
    EXPECT_EQ(RemoteConfigWrapper::RateUsAfterLevel(), local + 10);

    // Both switches stand as in the previous check, which read the remote value, so the missing
    // source alone causes the change to local.
    RemoteConfigWrapper::SetSource(nullptr);
    EXPECT_EQ(RemoteConfigWrapper::RateUsAfterLevel(), local) << "no SDK: the local record";
}

// Loading happens on the first access and not in Reset, so the log capture can start between the
// two and still see the init line.
TEST(RemoteConfigWrapperInit, FirstAccessLogsAndLoadsTheShippedDefaults)
{
    // Earlier tests in the same process may already have triggered the load; without this the init
    // line might not appear again.
    RemoteConfigWrapper::Reset();
    Engine::LogCapture log;
    EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), RemoteConfigWrapper::LocalConfig().chunks_per_level);
    (void)RemoteConfigWrapper::TryGunSequence();
    // The wrapper has been used several times by now, but the line must appear once: a count of 0
    // means initialization did not log, 2 or more that it ran again.
    int initLines = 0;
    for (const auto& line : log.Lines())
        initLines += line.text == "Remote config wrapper init" ? 1 : 0;
    EXPECT_EQ(initLines, 1);

    // A content root without the default record still answers, on the built-in values.
    Testing::TempDir empty;
    // Created after the TempDir, so the previous root is back before the directory is removed.
    ScopedContentRoot root(empty.Path());
    // Forces a new load under the empty root. The record loaded from the shipped content would
    // otherwise still answer and hide the fallback.
    RemoteConfigWrapper::Reset();
    Engine::LogCapture failing;
    // A default-constructed OrbikGameConfig carries the built-in values, the last resort when the
    // file cannot be read.
    EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), OrbikGameConfig{}.chunks_per_level);
    EXPECT_TRUE(failing.Contains("could not be read", Engine::LogLevel::Error));
    // Drops the built-in record loaded under the empty root, so the next access loads from
    // whatever root is then set.
    RemoteConfigWrapper::Reset();
}

// Three outcomes are told apart: a list of numbers, nullopt for a text with nothing but blanks,
// and FormatError for a malformed list. One bad element spoils the whole list; "0.1,abc" does not
// yield a list with 0.1.
TEST(RemoteConfigWrapperFloats, StringToFloatArrayParsesCommaListsWithBlanks)
{
    struct Case
    {
        const char* text;
        FloatList expected;
    };
    // The comma is a separator and not a decimal sign, so "0,5" is the two numbers 0 and 5. Values
    // are compared exactly, which means "-1e-1" must parse to the same float as -0.1f.
    const Case cases[] = {
        {" 0.2 , 0.5 ", FloatList({0.2f, 0.5f})},
        {"0.2,\t0.5\n", FloatList({0.2f, 0.5f})},
        {"1", FloatList(std::vector<float>{1.0f})},
        {"+0.5,-1e-1,3", FloatList({0.5f, -0.1f, 3.0f})},
        {"0,5", FloatList({0.0f, 5.0f})},
        {"1 0", FloatList(std::vector<float>{10.0f})}, // every blank goes, even inside a number
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConfigWrapper::StringToFloatArray(c.text), c.expected) << '"' << c.text << '"';

    // Empty elements fail at the start, middle and end of a list. Also refused are nan and inf,
    // hexadecimal, a sign without digits, two signs, and text left over after a number, like the f
    // in "0,5f".
    const char* bad[] = {"0.1,abc", "0.1,", ",", "1,,2", "nan", "inf", "1.5.2", "0x10", "+", "0,5f", "+-1"};
    for (const char* text : bad)
        EXPECT_THROW((void)RemoteConfigWrapper::StringToFloatArray(text), Utils::FormatError) << '"' << text << '"';
}

// The streak picks an element of its step list, counted from 1 and held at the last one: with
// "0.1,0.2", one win gives 0.1, and two or nine wins give 0.2. Steps for losses come back negated,
// so four losses with "0.3,0.4" give -0.4.
TEST_F(RemoteConfigWrapperTest, DifficultyStepFollowsTheStreaks)
{
    struct Case
    {
        int win;
        int lose;
        const char* victory;
        const char* loseSteps;
        float step;
    };
    // No streak gives 0, and so does a streak whose list is empty. In the last row both streaks
    // are above zero and the wins count: the result is 0.1 and not -0.3.
    const Case cases[] = {
        {1, 0, "0.1,0.2", "0.3", 0.1f},  {2, 0, "0.1,0.2", "0.3", 0.2f},
        {9, 0, "0.1,0.2", "0.3", 0.2f},  {0, 1, "0.1,0.2", "0.3", -0.3f},
        {0, 4, "0.1", "0.3,0.4", -0.4f}, {0, 0, "0.1", "0.3", 0.0f},
        {1, 0, "", "0.3", 0.0f},         {0, 2, "0.1", "", 0.0f},
        {3, 2, "0.1", "0.3", 0.1f}, // a win streak decides first
    };
    for (const Case& c : cases)
    {
        // Both streaks are set in each row because they live in Var and would otherwise carry over
        // from the row before.
        Var::SetWinStreak(c.win);
        Var::SetLoseStreak(c.lose);
        remote->victory_step_sequence = c.victory;
        remote->lose_step_sequence = c.loseSteps;
        EXPECT_FLOAT_EQ(RemoteConfigWrapper::DifficultyStep(), c.step)
            << c.win << " wins, " << c.lose << " losses, \"" << c.victory << "\" / \"" << c.loseSteps << '"';
    }
    // One win needs just the first element, which is valid here, yet the call throws: the list is
    // parsed as a whole before a step is picked.
    Var::SetWinStreak(1);
    remote->victory_step_sequence = "0.1,x";
    EXPECT_THROW((void)RemoteConfigWrapper::DifficultyStep(), Utils::FormatError);
}

// Two text keys may hold either JSON or a reference that starts with "outfile" and names a file
// under Configs. A reference that cannot be resolved gives an empty text and an error in the log,
// not an exception.
TEST_F(RemoteConfigWrapperTest, FileReferencesResolveToContentFilesBelowConfigs)
{
    Testing::TempDir dir;
    const std::string table = R"({"config":[{"id":1,"cost":300}]})";
    Testing::WriteTextFile(dir.Path() / "Configs" / "prices.json", table);
    Testing::WriteTextFile(dir.Path() / "Configs" / "Remote" / "chests.json", "{\"config\":[]}");
    // Lies one level above Configs, where the "../" rows would lead if they were followed. Its
    // text would then come back in place of the expected empty string.
    Testing::WriteTextFile(dir.Path() / "secret.json", "do not read");
    ScopedContentRoot root(dir.Path());

    struct Case
    {
        const char* value;
        std::string text;
        // An empty value is not an error, whereas a reference without a name is.
        bool logsError;
    };
    // The .json ending is optional and blanks around the name are dropped. "Remote/../../secret"
    // starts in a real subfolder but ends outside Configs, so checking just the start of the name
    // would let it through. The bare word "outfile" is treated as a broken reference and not as
    // JSON text.
    const Case cases[] = {
        {"outfile:prices", table, false},
        {"outfile:prices.json", table, false},
        {"outfile: prices ", table, false},
        {"outfile:Remote/chests", "{\"config\":[]}", false},
        {"{\"config\":[]}", "{\"config\":[]}", false}, // any other text is the JSON itself
        {"", "", false},
        {"outfile:missing", "", true},
        {"outfile", "", true},
        {"outfile:", "", true},
        {"outfile:../secret", "", true},
        {"outfile:/etc/passwd", "", true},
        {"outfile:Remote/../../secret", "", true},
        {"outfile:a\\b", "", true},
    };
    for (const Case& c : cases)
    {
        // Both keys get the same value because both properties must follow the same rules.
        remote->weapon_cost_config = c.value;
        remote->winscreen_chests_rewards = c.value;
        // A new capture for each row keeps an error logged by one row from satisfying the next.
        Engine::LogCapture log;
        EXPECT_EQ(RemoteConfigWrapper::WeaponsCostConfig(), c.text) << c.value;
        EXPECT_EQ(RemoteConfigWrapper::WinscreenChestsRewards(), c.text) << c.value;
        EXPECT_EQ(log.Contains("Remote config", Engine::LogLevel::Error), c.logsError) << c.value;
    }
}

// A bad value costs its own key and nothing else: the other keys are still taken from the
// document, and one warning names the keys that kept their local value.
TEST(JsonRemoteConfigSource, BadKeysKeepTheLocalDefaultsAndAreLogged)
{
    // These local values differ from what the document tries to set, so the checks can tell a kept
    // default from an accepted value.
    OrbikGameConfig local;
    local.chunks_per_level = 5;
    local.rate_us_after_level = 4;
    local.movement_speed_max = 32.0f;
    local.try_gun_sequence = "pistol";

    // Starts from a complete document made of the local values. Missing keys count as bad, so a
    // sparse document would upset the count of four below.
    Engine::Json document = Engine::Json::object();
    Game::Configs::VisitOrbikGameConfigFields(
        local, [&](std::string_view key, const auto& member) { document[std::string(key)] = member; });
    document["rate_us_after_level"] = 9;
    document["movement_speed_max"] = 40;         // an int where a float is expected is fine
    document["count_dynamites_for_place"] = 2.0; // so is an integral float for an int
    document["chunks_per_level"] = "7";          // wrong kind
    document["try_gun_sequence"] = nullptr;      // wrong kind
    document["movement_speed_min"] = 1.5;        // a fraction for a float
    document["delay_continue"] = true;           // wrong kind
    document.erase("winscreen_sequence");        // missing
    document["a_key_of_a_newer_build"] = 1;      // unknown: ignored

    Engine::LogCapture log;
    // The source gets functions that return references, not the objects themselves, which is how
    // it notices a later change of document. The explicit return types matter: without them the
    // lambdas would return copies. Both objects must outlive the source.
    Game::Configs::JsonRemoteConfigSource source([&]() -> const Engine::Json& { return document; },
                                                 [&]() -> const OrbikGameConfig& { return local; });
    const OrbikGameConfig& read = source.GameConfig();

    EXPECT_EQ(read.rate_us_after_level, 9);
    EXPECT_FLOAT_EQ(read.movement_speed_max, 40.0f);
    EXPECT_EQ(read.count_dynamites_for_place, 2);
    EXPECT_FLOAT_EQ(read.movement_speed_min, 1.5f);
    EXPECT_EQ(read.chunks_per_level, 5);
    EXPECT_EQ(read.try_gun_sequence, "pistol");
    EXPECT_FLOAT_EQ(read.delay_continue, local.delay_continue);
    EXPECT_EQ(read.winscreen_sequence, local.winscreen_sequence);

    // The four are chunks_per_level, try_gun_sequence, delay_continue and the erased
    // winscreen_sequence. The key from a newer build is not counted.
    ASSERT_TRUE(log.Contains("4 key(s) keep their local defaults", Engine::LogLevel::Warning));
    for (const char* bad : {"chunks_per_level", "try_gun_sequence", "delay_continue", "winscreen_sequence (missing)"})
        EXPECT_TRUE(log.Contains(bad, Engine::LogLevel::Warning)) << bad;
    EXPECT_FALSE(log.Contains("a_key_of_a_newer_build"));
    // A key that was accepted must not be named, or the warning would send a reader after the
    // wrong setting.
    EXPECT_FALSE(log.Contains("rate_us_after_level"));

    // Converted once per distinct document: reading again neither converts nor logs again.
    log.Clear();
    (void)source.GameConfig();
    // Counts conversions, not calls: GameConfig has been called twice on the same content.
    EXPECT_EQ(source.ConversionCount(), 1);
    EXPECT_TRUE(log.Lines().empty());
    // Changes the content in place behind the same reference, so the source has to compare content
    // and not addresses to see it.
    document["rate_us_after_level"] = 11;
    EXPECT_EQ(source.GameConfig().rate_us_after_level, 11);
    EXPECT_EQ(source.ConversionCount(), 2);
}

// Covers a string, an array, null and a discarded parse result. None of them has keys to look up,
// so the warning is about the record as a whole and the local values stay.
TEST(JsonRemoteConfigSource, ARecordThatIsNotAnObjectKeepsEveryLocalValue)
{
    OrbikGameConfig local;
    local.chunks_per_level = 6;
    // In the last entry, the false argument makes parse return a discarded value for broken text
    // instead of throwing, so it can be passed on like any other document.
    const Engine::Json documents[] = {
        Engine::Json("not a record"),
        Engine::Json::array({1, 2}),
        Engine::Json(),
        Engine::Json::parse("{broken", nullptr, false),
    };
    for (const Engine::Json& document : documents)
    {
        Engine::LogCapture log;
        Game::Configs::JsonRemoteConfigSource source([&]() -> const Engine::Json& { return document; },
                                                     [&]() -> const OrbikGameConfig& { return local; });
        EXPECT_EQ(source.GameConfig().chunks_per_level, 6) << document.dump();
        EXPECT_TRUE(log.Contains("is not a JSON object", Engine::LogLevel::Warning)) << document.dump();
    }
}

// Ties the shipped file to ExpectedKeys and to the validator registered for it, so a key added in
// code without a shipped default is caught here.
TEST(DefaultOrbikConfigs, TheShippedRecordDefinesEveryKeyAndPassesItsChecks)
{
    const std::filesystem::path file = Engine::Resources::FileOf("Configs/default_orbik_configs");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    // Throws on malformed JSON, which ends the test before any key is looked up.
    const Engine::Json json = Engine::Json::parse(in);
    for (const char* key : ExpectedKeys)
        EXPECT_TRUE(json.contains(key)) << "the shipped defaults lack " << key;

    // Find returns a pointer to the check registered for this asset name, or null when there is
    // none, so it is tested before the call. The check reports a problem by throwing.
    const auto* validate = Engine::AssetTypes::Find("Configs/default_orbik_configs");
    ASSERT_NE(validate, nullptr);
    EXPECT_NO_THROW((*validate)("Configs/default_orbik_configs"));
    EXPECT_EQ(Engine::AssetTypes::TypeNameFor("Configs/weapon_cost_config"),
              "Utils::JsonArrayWrapper<Game::Configs::WeaponCost>");
    EXPECT_EQ(Engine::AssetTypes::TypeNameFor("Configs/winscreen_chests_rewards"),
              "Utils::JsonArrayWrapper<Game::Configs::ChestReward>");
}

// Breaks one key of the shipped record at a time and expects a single error that names that key. A
// check that blames another field, or reports the same fault twice, fails.
TEST(DefaultOrbikConfigs, TheValidatorNamesTheFieldOfAnUnworkableValue)
{
    std::ifstream in(Engine::Resources::FileOf("Configs/default_orbik_configs"));
    const Engine::Json shipped = Engine::Json::parse(in);
    struct Case
    {
        const char* key;
        Engine::Json value;
    };
    // 1 and 31 lie just outside the usable range of 2 to 30 for chunks_per_level. An unknown key
    // is an error here, unlike in a remote record, where JsonRemoteConfigSource ignores it.
    const Case cases[] = {
        {"chunks_per_level", 1},
        {"chunks_per_level", 31},
        {"chunks_per_level", 2147483647},
        {"chunks_per_level", "5"},
        {"movement_speed_max", 1e39},
        {"delay_continue", -1e39},
        {"victory_step_sequence", "0.1,x"},
        {"lose_step_sequence", "0.1,"},
        {"try_gun_sequence", " , "},
        {"try_gun_sequence", "pistol,rifle"},
        {"booster_sequence", "shield,rocket"},
        {"winscreen_sequence", "x3,x4"},
        {"tutorial_levels_mask", "1a1"},
        {"movement_speed_min", 40.0},
        {"movement_speed_default", 1.0},
        {"easy_mode_threshold", 30.0},
        {"try_gun_period", 0},
        {"character_skin_order", "101,x"},
        {"booster_weapon_to_level_mapping", "{\"mappings\":[{\"id\":\"x\"}]}"},
        {"winscreen_chests_rewards", "outfile:missing"},
        {"weapon_cost_config", "{\"config\":[{\"id\":1,\"price\":3}]}"},
        {"levels_config_path", ""},
        {"an_unknown_key", 1},
    };
    for (const Case& c : cases)
    {
        Testing::TempDir dir;
        // Works on a copy, so a broken key does not remain in the record for the next row.
        Engine::Json broken = shipped;
        broken[c.key] = c.value;
        Testing::WriteTextFile(dir.Path() / "Configs" / "default_orbik_configs.json", broken.dump(2));
        // The record's two table files go along with it, because the check below accepts one error
        // for the whole tree and that must be the changed key's. FileOf takes the asset name
        // without its ending; the copy needs the full file name.
        for (const char* table : {"winscreen_chests_rewards", "weapon_cost_config"})
            std::filesystem::copy_file(Engine::Resources::FileOf(std::string("Configs/") + table),
                                       dir.Path() / "Configs" / (std::string(table) + ".json"));

        // The temporary tree holds just three files, so it is validated as a partial tree and not
        // as complete content.
        const std::vector<Engine::ContentError> errors =
            Engine::ValidateContent(dir.Path(), Engine::ValidationScope::PartialTree);
        // Guards errors[0] below, and a second error would mean that one bad value had side
        // effects.
        ASSERT_EQ(errors.size(), 1u) << c.key << " = " << c.value.dump();
        EXPECT_EQ(errors[0].file, "Configs/default_orbik_configs.json");
        EXPECT_NE(std::string(errors[0].what()).find(c.key), std::string::npos) << c.key << ": " << errors[0].what();
    }
}

// Here the values have an acceptable JSON kind but a size the game cannot use. Each row changes
// one of the keys, and all four are checked, so a bad value that disturbs another key shows up
// too.
TEST(JsonRemoteConfigSource, ValuesNoUserCanWorkWithKeepTheLocalDefaults)
{
    OrbikGameConfig local;
    local.chunks_per_level = 5;
    local.count_dynamites_for_place = 3;
    local.movement_speed_max = 32.0f;
    local.delay_continue = 2.0f;
    struct Case
    {
        const char* key;
        Engine::Json value;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int
    // literal. A double holds 1e39, but a float ends near 3.4e38, so a plain conversion could not
    // keep the value.
    const Case cases[] = {
        // Every chunk is built: an endless count hung level building while memory grew.
        {"chunks_per_level", 2147483647},
        {"chunks_per_level", 31},
        {"chunks_per_level", 1},
        {"chunks_per_level", -2147483647 - 1},
        // Beyond float range is not infinity.
        {"movement_speed_max", 1e39},
        {"delay_continue", -1e39},
        // Nor is a float far past any integer.
        {"count_dynamites_for_place", 1e39},
    };
    for (const Case& c : cases)
    {
        Engine::Json document = Engine::Json::object();
        Game::Configs::VisitOrbikGameConfigFields(
            local, [&](std::string_view key, const auto& member) { document[std::string(key)] = member; });
        document[c.key] = c.value;
        Engine::LogCapture log;
        Game::Configs::JsonRemoteConfigSource source([&]() -> const Engine::Json& { return document; },
                                                     [&]() -> const OrbikGameConfig& { return local; });
        const OrbikGameConfig& read = source.GameConfig();
        EXPECT_EQ(read.chunks_per_level, 5) << c.key << " = " << c.value.dump();
        EXPECT_EQ(read.count_dynamites_for_place, 3) << c.key << " = " << c.value.dump();
        EXPECT_FLOAT_EQ(read.movement_speed_max, 32.0f) << c.key << " = " << c.value.dump();
        EXPECT_FLOAT_EQ(read.delay_continue, 2.0f) << c.key << " = " << c.value.dump();
        // The document is otherwise complete, so the count of 1 shows that the refused key is the
        // sole one reported.
        EXPECT_TRUE(log.Contains("1 key(s) keep their local defaults", Engine::LogLevel::Warning)) << c.key;
        EXPECT_TRUE(log.Contains(c.key, Engine::LogLevel::Warning)) << c.key;
    }

    // The ends of the range are usable.
    for (int chunks : {2, 30})
    {
        // The nested braces make an object with one member, since the inner pair starts with a
        // string. The other keys are absent and fall back to local, which does not stop this one
        // from being read; bad receives reports that are not examined here.
        Engine::Json document = {{"chunks_per_level", chunks}};
        std::vector<Game::Configs::BadConfigKey> bad;
        EXPECT_EQ(Game::Configs::ReadOrbikGameConfig(document, local, bad).chunks_per_level, chunks);
    }
}

// Puts the unusable value into the local record itself, where no further file stands behind it and
// the built-in values have to step in.
TEST(RemoteConfigWrapperInit, ALocalValueNoUserCanWorkWithFallsBackToTheBuiltInOne)
{
    // An integer the game cannot use falls back alone; a number no float holds makes the whole
    // record unreadable content. Either way the log names the file and the key.
    struct Case
    {
        const char* key;
        Engine::Json value;
        const char* logged;
    };
    const Case cases[] = {
        {"chunks_per_level", 2147483647, "Configs/default_orbik_configs.json key 'chunks_per_level'"},
        {"movement_speed_max", 1e39, "Configs/default_orbik_configs.json: movement_speed_max"},
    };
    for (const Case& c : cases)
    {
        // Read before the root is switched below; afterwards the same name would lead to the
        // temporary directory.
        std::ifstream in(Engine::Resources::FileOf("Configs/default_orbik_configs"));
        Engine::Json record = Engine::Json::parse(in);
        record[c.key] = c.value;
        Testing::TempDir dir;
        Testing::WriteTextFile(dir.Path() / "Configs" / "default_orbik_configs.json", record.dump(2));
        ScopedContentRoot root(dir.Path());
        // The record has to be loaded again from the new root, and the capture that follows must
        // be in place before the first property access, which does the loading.
        RemoteConfigWrapper::Reset();
        Engine::LogCapture log;
        EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), OrbikGameConfig{}.chunks_per_level) << c.key;
        // In the chunks_per_level row this value still comes from the file, so the check relies on
        // the shipped movement_speed_max being equal to the built-in one.
        EXPECT_FLOAT_EQ(RemoteConfigWrapper::MovementSpeedMax(), OrbikGameConfig{}.movement_speed_max) << c.key;
        EXPECT_TRUE(log.Contains(c.logged, Engine::LogLevel::Error)) << c.key;
        // Still under the temporary root: this drops the altered record so that it does not answer
        // in the next row or the next test.
        RemoteConfigWrapper::Reset();
    }
}

// Uses the whole path from a file on disk through GameBoot and Orbik to the wrapper. A record
// nested too deeply is refused as a whole: its chunks_per_level of 7 is valid and stands before
// the nest, yet the local value is returned.
TEST(RemoteConfigWrapperInit, ADeeplyNestedRemoteRecordLeavesEveryLocalValue)
{
    Testing::TempDir dir;
    const std::filesystem::path remote = dir.Path() / "remote.json";
    // Opening and closing brackets match, so the text is well-formed JSON and depth is the one
    // thing wrong with it.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    Testing::WriteTextFile(remote, R"({"chunks_per_level": 7, "unknown_nest": )" + deep + "}");
    GameBootOptions boot;
    boot.remoteConfigFile = remote;
    Engine::LogCapture log;
    GameBoot::Configure(boot);
    EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), RemoteConfigWrapper::LocalConfig().chunks_per_level);
    // The error names the file, so that the reader of the log can find the record that was
    // refused.
    EXPECT_TRUE(log.Contains(remote.string(), Engine::LogLevel::Error));

    // A record within the limit is merged and read as usual.
    Testing::WriteTextFile(remote, R"({"chunks_per_level": 7, "unknown_nest": [[[{"a": [1]}]]]})");
    // The file was already read once with its old content, so the new content has to be fetched
    // before the property can show 7.
    Orbik::RefreshGameConfig();
    EXPECT_EQ(RemoteConfigWrapper::ChunksPerLevel(), 7);
    // Puts back default settings before dir is destroyed, so Orbik is no longer set up with a file
    // that is about to vanish; the Reset then clears the wrapper as well.
    Orbik::Configure({});
    RemoteConfigWrapper::Reset();
}
