/*
 * Keeps two records of the game's settings, the shipped local one and the one a source delivers,
 * and answers typed getters from them. A getter goes through Read, which takes the same field from
 * LocalConfig and OrbikConfig and hands both to GetConfig; the two table getters also follow
 * references to content files. The first access loads the shipped record through EnsureInitialised
 * and Init, and without a source the local record serves for both. The state sits in one
 * WrapperState, which Reset replaces. A validator registered here checks the shipped record,
 * partly with the parsers the getters use.
 */
#include "RemoteConfigWrapper.h"

#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/CommaList.h"
#include "Engine/Core/Log.h"
#include "Game/Configs/BoosterWeaponToLevelMapping.h"
#include "Game/Configs/ChestReward.h"
#include "Game/Configs/OrbikGameConfig.h"
#include "Game/Configs/RemoteConfigSource.h"
#include "Game/Configs/WeaponCost.h"
#include "Utils/FormatError.h"
#include "Utils/JsonHelper.h"
#include "Utils/TextUtils.h"
#include "Var.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <utility>

using Game::Configs::OrbikGameConfig;
using Game::Configs::RemoteConfigSource;

namespace
{

constexpr const char* DefaultConfigAsset = "Configs/default_orbik_configs";

// Holds the wrapper's mutable state in one object, so that Reset can restore the start values by
// assigning a fresh one.
struct WrapperState
{
    bool initialised = false;
    // Counts only together with editorMode: UsesLocalValues needs both, so this flag alone changes
    // nothing there.
    bool useLocalConfig = true;
    bool editorMode = false;
    /// None until Init has run.
    std::optional<OrbikGameConfig> localConfig;
    // Owned here. Null means that no record is delivered, and OrbikConfig then answers with the
    // local one.
    std::unique_ptr<RemoteConfigSource> source;
    /// Key and value of every problem logged once.
    std::set<std::pair<std::string, std::string>> reported;
};

// The state is built on the first call, so it is ready whichever part of the program asks first,
// even during static initialisation.
WrapperState& Wrapper()
{
    static WrapperState state;
    return state;
}

// Cuts the text at each separator and keeps empty pieces: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece, not an empty list. The pieces are views into the text, so the
// caller must keep the underlying string alive while using them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true)
    {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

/// A content path below "Configs/": letters, digits, "_", "-", "." and "/" between folder names,
/// never "..", so a remote value cannot reach files outside the content tree.
bool IsPlainContentName(std::string_view name)
{
    // The character test below lets '/' and '.' through, so their positions need tests of their
    // own: the two ends here, and empty, "." and ".." segments after the loop. "a/b.c" passes,
    // while "a//b" and "a/../b" do not.
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    for (char c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '/';
        if (!plain)
            return false;
    }
    for (std::string_view segment : Split(name, '/'))
        if (segment.empty() || segment == "." || segment == "..")
            return false;
    return true;
}

/// Resolves "outfile:NAME" to the text of "Configs/NAME"; any other value is returned as it is.
/// `error` receives why a reference gave no text.
std::string ResolveFileReference(const std::string& value, std::string* error)
{
    // A value that contains the marker at whatever position is treated as a reference, so inline
    // table text must not contain that word.
    if (value.find("outfile") == std::string::npos)
        return value;
    const size_t colon = value.find(':');
    if (colon == std::string::npos)
    {
        *error = "file reference \"" + value + "\" has no ':' before the file name";
        return {};
    }
    std::string_view name(value);
    name.remove_prefix(colon + 1);
    // Blanks around the name are dropped, so "outfile: tables/a " leads to "Configs/tables/a". A
    // name made of blanks alone ends up empty and is turned down by IsPlainContentName.
    while (!name.empty() && Utils::IsBlank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && Utils::IsBlank(name.back()))
        name.remove_suffix(1);
    if (!IsPlainContentName(name))
    {
        *error = "file reference \"" + value + "\" does not name a file below Configs/";
        return {};
    }
    const std::string asset = "Configs/" + std::string(name);
    std::ifstream in(Engine::Resources::FileOf(asset), std::ios::binary);
    if (!in)
    {
        *error =
            "file reference \"" + value + "\": no content file " + Engine::Resources::NormalizePath(asset) + ".json";
        return {};
    }
    // The content goes back as raw text; parsing it is left to the caller.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pointer to member lets one template serve fields of different types and guarantees that the
// same field is taken from both records. Both accessors initialise the wrapper when needed, so a
// getter may be the very first call. The result is returned by value and does not refer to either
// record.
template <class M> M Read(M OrbikGameConfig::*member)
{
    return RemoteConfigWrapper::GetConfig(RemoteConfigWrapper::LocalConfig().*member,
                                          RemoteConfigWrapper::OrbikConfig().*member);
}

// Picks the entry for a streak counted from 1 and stays on the last entry once the list runs out:
// with three steps, streak 2 reads index 1 and streak 5 reads min(5, 3) - 1 = 2. A missing or
// empty list gives no step. The streak must be at least 1, because 0 would wrap the unsigned
// subtraction; DifficultyStep tests that before calling.
float StepOf(const std::optional<std::vector<float>>& steps, int streak)
{
    if (!steps || steps->empty())
        return 0.0f;
    const size_t index = std::min(static_cast<size_t>(streak), steps->size()) - 1;
    return (*steps)[index];
}

// --- Content validation of the default record ------------------------------------------------------

void CheckWords(const std::string& file, const char* field, const std::string& text,
                std::initializer_list<std::string_view> allowed, bool needOne)
{
    bool anyWord = false;
    // Split returns views, so the text without blanks needs a named string that outlives the loop.
    const std::string words = Utils::WithoutBlanks(text);
    for (std::string_view word : Split(words, ','))
    {
        // Empty entries are skipped only where the list is optional. Where an entry is required
        // they go on to the lookup, so "pistol,,shotgun" fails on the empty word when the allowed
        // list does not contain it.
        if (word.empty() && !needOne)
            continue;
        if (std::find(allowed.begin(), allowed.end(), word) == allowed.end())
            throw Engine::ContentError(file, field, "unknown word \"" + std::string(word) + "\"");
        anyWord = anyWord || !word.empty();
    }
    if (needOne && !anyWord)
        throw Engine::ContentError(file, field, "needs at least one entry");
}

// Resolves the value the way GetConfigWithOtherFile does, then parses it and drops the result,
// since only a failure matters. A reference that leads nowhere and text that raises a FormatError
// both come out as a ContentError naming the field.
template <class T> void CheckTable(const std::string& file, const char* field, const std::string& value)
{
    std::string error;
    const std::string text = ResolveFileReference(value, &error);
    if (!error.empty())
        throw Engine::ContentError(file, field, error);
    try
    {
        (void)Utils::JsonHelper::FromJson<T>(text);
    }
    catch (const Utils::FormatError& e)
    {
        throw Engine::ContentError(file, field, e.what());
    }
}

/// The shipped record must parse (strictly) and hold values every user of the keys can work with.
void ValidateDefaultRecord(std::string_view assetPath)
{
    const auto config = Engine::Resources::Load<OrbikGameConfig>(assetPath);
    const std::string file = Engine::Resources::NormalizePath(assetPath) + ".json";
    const OrbikGameConfig& c = *config;
    // Throws, so the first problem found ends the validation, and later tests can rely on the
    // earlier ones having passed.
    auto fail = [&](const char* field, const std::string& problem) {
        throw Engine::ContentError(file, field, problem);
    };

    // The same ranges the game holds every delivered and local value to (see Init).
    for (const Game::Configs::BadConfigKey& bad : Game::Configs::CheckOrbikGameConfigValues(c))
        fail(bad.key.c_str(), bad.problem);
    if (c.levels_config_path.empty())
        fail("levels_config_path", "names no level catalogue");
    // An empty mask passes, as it holds no character to object to.
    if (c.tutorial_levels_mask.find_first_not_of("01") != std::string::npos)
        fail("tutorial_levels_mask", "may hold only '0' and '1'");
    if (c.movement_speed_min > c.movement_speed_max)
        fail("movement_speed_min", "is above movement_speed_max");
    // The limits are known to be in order by now. Both ends belong to the range: with limits 3 and
    // 6, a default of 3 or 6 is accepted and 7 is refused.
    if (c.movement_speed_default < c.movement_speed_min || c.movement_speed_default > c.movement_speed_max)
        fail("movement_speed_default", "lies outside movement_speed_min..movement_speed_max");
    if (c.easy_mode_threshold >= c.hard_mode_threshold)
        fail("easy_mode_threshold", "must be below hard_mode_threshold, or no level is ever Normal");
    if (c.try_gun_period < 1)
        fail("try_gun_period", "must be at least 1");
    const std::pair<const char*, const std::string*> stepLists[] = {
        {"victory_step_sequence", &c.victory_step_sequence},
        {"lose_step_sequence", &c.lose_step_sequence},
    };
    for (const auto& [field, text] : stepLists)
    {
        // The call is made only for its exception. A blank list yields nullopt without throwing
        // and therefore passes.
        try
        {
            (void)RemoteConfigWrapper::StringToFloatArray(*text);
        }
        catch (const Utils::FormatError& e)
        {
            fail(field, e.what());
        }
    }
    // Only the gun list must have entries. The other two may be empty or contain gaps, as in
    // "shield,,weapon".
    CheckWords(file, "try_gun_sequence", c.try_gun_sequence, {"pistol", "automate", "shotgun"}, true);
    CheckWords(file, "booster_sequence", c.booster_sequence, {"shield", "weapon", ""}, false);
    CheckWords(file, "winscreen_sequence", c.winscreen_sequence, {"x3", "chests", "gunshop", ""}, false);
    const std::string skinOrder = Utils::WithoutBlanks(c.character_skin_order);
    std::vector<int> skinIds;
    const Engine::CommaListResult skins = Engine::ParseCommaList(skinOrder, skinIds);
    if (!skins.Ok())
        fail("character_skin_order", "\"" + std::string(skins.firstBad) + "\" is not an id");
    // An empty mapping is allowed and skips the parsing, which would otherwise be handed an empty
    // text.
    if (!c.booster_weapon_to_level_mapping.empty())
    {
        try
        {
            Engine::Json json = Utils::JsonHelper::Parse(c.booster_weapon_to_level_mapping);
            Game::Configs::BoosterWeaponToLevelMapping mapping;
            Engine::FieldCodec<Game::Configs::BoosterWeaponToLevelMapping>::Read(json, mapping);
        }
        catch (const Engine::FieldError& e)
        {
            // FieldError has its own handler because it carries the path to the bad entry, which
            // is put in front of the problem; the general handler has only the text of what().
            fail("booster_weapon_to_level_mapping", (e.Path().empty() ? "" : e.Path() + ": ") + e.Problem());
        }
        catch (const std::exception& e)
        {
            fail("booster_weapon_to_level_mapping", e.what());
        }
    }
    CheckTable<Game::Configs::ChestReward>(file, "winscreen_chests_rewards", c.winscreen_chests_rewards);
    CheckTable<Game::Configs::WeaponCost>(file, "weapon_cost_config", c.weapon_cost_config);
}

// Registration is a side effect of initialising this constant during static initialisation. The
// comma operator discards whatever Register returns and yields true as the constant's value.
const bool DefaultRecordRegistered =
    (Engine::AssetTypes::Register(DefaultConfigAsset, "Game::Configs::OrbikGameConfig", &ValidateDefaultRecord), true);

} // namespace

// The tables the default record refers to with "outfile:".
SPIRE_ASSET(Utils::JsonArrayWrapper<Game::Configs::ChestReward>, "Configs/winscreen_chests_rewards")
SPIRE_ASSET(Utils::JsonArrayWrapper<Game::Configs::WeaponCost>, "Configs/weapon_cost_config")

// --- Properties ------------------------------------------------------------------------------------

#define SPIRE_REMOTE_VALUE(Type, Property, field)                                                                      \
    Type RemoteConfigWrapper::Property()                                                                               \
    {                                                                                                                  \
        return Read(&OrbikGameConfig::field);                                                                          \
    }

SPIRE_REMOTE_VALUE(int, RateUsAfterLevel, rate_us_after_level)
SPIRE_REMOTE_VALUE(int, ChunksPerLevel, chunks_per_level)
SPIRE_REMOTE_VALUE(int, CountDynamitesForPlace, count_dynamites_for_place)
SPIRE_REMOTE_VALUE(std::string, IgnoredPatterns, ignored_patterns)
SPIRE_REMOTE_VALUE(std::string, TutorialLevelsMask, tutorial_levels_mask)
SPIRE_REMOTE_VALUE(int, LuckyChestStartLevel, lucky_chest_start_level)
SPIRE_REMOTE_VALUE(int, LuckyChestLevelInterval, lucky_chest_level_interval)
SPIRE_REMOTE_VALUE(std::string, LevelsConfigPath, levels_config_path)
SPIRE_REMOTE_VALUE(int, BonusLevelsEnabled, bonus_levels_enabled)
SPIRE_REMOTE_VALUE(int, BonusLevelsStartLevel, bonus_levels_start_level)
SPIRE_REMOTE_VALUE(int, BonusLevelsInterval, bonus_levels_interval)
SPIRE_REMOTE_VALUE(int, BonusLevelsIsFirst, bonus_level_is_first)
SPIRE_REMOTE_VALUE(std::string, BonusLevelsStartSequence, bonusLevelsStartSequence)
SPIRE_REMOTE_VALUE(int, ChestKeyLevelPeriodSpawn, chest_key_level_period_spawn)
SPIRE_REMOTE_VALUE(int, ChestKeyStartLevel, chest_key_start_level)
SPIRE_REMOTE_VALUE(int, LevelBallUnlockSteps1, level_ball_unlock_steps_1)
SPIRE_REMOTE_VALUE(int, LevelBallUnlockSteps2, level_ball_unlock_steps_2)
SPIRE_REMOTE_VALUE(int, LevelBallUnlockSteps3, level_ball_unlock_steps_3)
SPIRE_REMOTE_VALUE(std::string, ChestSuperPrizeForcePhasesQueue, chestSuperPrizeForcePhasesQueue)
SPIRE_REMOTE_VALUE(std::string, ChestSuperPrizeRandomPhasesValues, chestSuperPrizeRandomPhasesValues)
SPIRE_REMOTE_VALUE(std::string, ChestGemPrizeValues, chestGemPrizeValues)
SPIRE_REMOTE_VALUE(float, SecondsUntilShowCloseButtonRateGameAndroid, second_until_show_close_button_rate_game_android)
SPIRE_REMOTE_VALUE(int, RandomWeaponCost, random_weapon_cost)
SPIRE_REMOTE_VALUE(int, RandomWeaponCostDelta, random_weapon_cost_delta)
SPIRE_REMOTE_VALUE(int, UnlockLevelMissions, unlock_level_missions)
SPIRE_REMOTE_VALUE(int, UnlockLevelGarage, unlock_level_garage)
SPIRE_REMOTE_VALUE(int, UnlockLevelOutfits, unlock_level_characters)
SPIRE_REMOTE_VALUE(int, UnlockLevelGuns, unlock_level_guns)
SPIRE_REMOTE_VALUE(int, EnemiesToMoneyMultiplier, enemies_to_money_multiplier)
SPIRE_REMOTE_VALUE(int, HostagesToMoneyMultiplier, hostages_to_money_multiplier)
SPIRE_REMOTE_VALUE(int, GamoversBeforeSkipButton, gameovers_before_skip_button)
SPIRE_REMOTE_VALUE(int, ShieldStartLevel, shield_start_level)
SPIRE_REMOTE_VALUE(int, WeaponboosterStartLevel, weaponbooster_start_level)
SPIRE_REMOTE_VALUE(std::string, BoosterSequence, booster_sequence)
SPIRE_REMOTE_VALUE(int, BoosterSequenceStartLevel, booster_sequence_start_level)
SPIRE_REMOTE_VALUE(std::string, BoosterWeaponToLevelMapping, booster_weapon_to_level_mapping)
SPIRE_REMOTE_VALUE(int, TryGunMinLevel, try_gun_min_level)
SPIRE_REMOTE_VALUE(int, TryGunPeriod, try_gun_period)
SPIRE_REMOTE_VALUE(std::string, TryGunSequence, try_gun_sequence)
SPIRE_REMOTE_VALUE(std::string, WinscreenSequence, winscreen_sequence)
SPIRE_REMOTE_VALUE(int, ClothesCustomizeStartLevel, clothes_customize_start_level)
SPIRE_REMOTE_VALUE(int, GunShopStartLevel, gunshop_start_level)
SPIRE_REMOTE_VALUE(int, MoneyX3StartLevel, money_x3_start_level)
SPIRE_REMOTE_VALUE(int, ChestsStartLevel, chests_start_level)
SPIRE_REMOTE_VALUE(int, WinscreenSequenceStart, winscreen_sequence_start)
SPIRE_REMOTE_VALUE(int, ShieldBoosterMaxCount, shield_booster_maxcount)
SPIRE_REMOTE_VALUE(int, AdaptiveDifficultyStartLevel, adaptive_difficulty_start_level)
SPIRE_REMOTE_VALUE(float, MovementSpeedMin, movement_speed_min)
SPIRE_REMOTE_VALUE(float, MovementSpeedMax, movement_speed_max)
SPIRE_REMOTE_VALUE(float, MovementSpeedDefault, movement_speed_default)
SPIRE_REMOTE_VALUE(float, HardModeThreshold, hard_mode_threshold)
SPIRE_REMOTE_VALUE(float, EasyModeThreshold, easy_mode_threshold)
SPIRE_REMOTE_VALUE(float, DelayContinueBoosters, delay_continue_boosters)
SPIRE_REMOTE_VALUE(float, DelayContinue, delay_continue)
SPIRE_REMOTE_VALUE(int, AllowHostageChunkEveryLevel, allow_hostage_chunk_every_level)
SPIRE_REMOTE_VALUE(std::string, CharacterSkinOrder, character_skin_order)
SPIRE_REMOTE_VALUE(int, HideBannersOnLowConfig, hide_banners_on_low_config)

#undef SPIRE_REMOTE_VALUE

bool RemoteConfigWrapper::DynamiteEnabled()
{
    // A negative value counts as off here, whereas for the two haptic switches any value other
    // than 0 means on.
    return Read(&OrbikGameConfig::dynamite_enabled) > 0;
}

bool RemoteConfigWrapper::ShotsHapticEnabled()
{
    return Read(&OrbikGameConfig::shots_haptic_enabled) != 0;
}

bool RemoteConfigWrapper::ExplosionsHapticEnabled()
{
    return Read(&OrbikGameConfig::explosions_haptic_enabled) != 0;
}

// The setting may hold the table itself or a reference to a content file, so Read alone is not
// enough. The result is unparsed text, empty when a reference cannot be resolved. A referenced
// file is opened again on each call, so callers that need the table often should keep the parsed
// result.
std::string RemoteConfigWrapper::WinscreenChestsRewards()
{
    return GetConfigWithOtherFile(LocalConfig().winscreen_chests_rewards, OrbikConfig().winscreen_chests_rewards);
}

std::string RemoteConfigWrapper::WeaponsCostConfig()
{
    return GetConfigWithOtherFile(LocalConfig().weapon_cost_config, OrbikConfig().weapon_cost_config);
}

// A blank setting gives nullopt. An entry that is not a number raises FormatError in
// StringToFloatArray, and it passes through to the caller.
std::optional<std::vector<float>> RemoteConfigWrapper::VictoryStepSequence()
{
    return StringToFloatArray(Read(&OrbikGameConfig::victory_step_sequence));
}

std::optional<std::vector<float>> RemoteConfigWrapper::LoseStepSequence()
{
    return StringToFloatArray(Read(&OrbikGameConfig::lose_step_sequence));
}

// Turns the current streak into a difficulty change: a win streak returns its step as it stands, a
// lose streak returns it negated. With victory steps "0.1,0.2" a win streak of 3 yields 0.2; with
// lose steps "0.3,0.5" a lose streak of 1 yields -0.3. The lose streak is consulted only when
// there is no win streak, and with neither the result is 0.
float RemoteConfigWrapper::DifficultyStep()
{
    const int winStreak = Var::WinStreak();
    if (winStreak >= 1)
        return StepOf(VictoryStepSequence(), winStreak);
    const int loseStreak = Var::LoseStreak();
    if (loseStreak >= 1)
        return -StepOf(LoseStepSequence(), loseStreak);
    return 0.0f;
}

// --- Set-up ----------------------------------------------------------------------------------------

void RemoteConfigWrapper::EnsureInitialised()
{
    // Does its work once, until Reset clears the flag. Init answers a failed load with the
    // built-in values, so localConfig holds a record afterwards and LocalConfig can dereference
    // it.
    WrapperState& s = Wrapper();
    if (s.initialised)
        return;
    s.initialised = true;
    s.useLocalConfig = true;
    s.localConfig.reset();
    Engine::Log::Info("Remote config wrapper init");
    Init();
}

void RemoteConfigWrapper::Init()
{
    WrapperState& s = Wrapper();
    try
    {
        // The record is copied, so the replacement of unusable values below changes this copy and
        // not the loaded asset.
        s.localConfig = *Engine::Resources::Load<OrbikGameConfig>(DefaultConfigAsset);
    }
    catch (const std::exception& e)
    {
        // Keep playing on the built-in values rather than failing every later read.
        Engine::Log::Error("Local remote-config defaults could not be read ({}); using built-in values", e.what());
        s.localConfig = OrbikGameConfig{};
    }
    // The local record is every delivered record's fallback, so a value no user of its key can
    // work with (the validator reports it) falls back to the built-in one here.
    for (const Game::Configs::BadConfigKey& bad :
         Game::Configs::ReplaceUnusableValues(*s.localConfig, OrbikGameConfig{}))
        Engine::Log::Error("{}.json key '{}' is unusable ({}); using the built-in value",
                           Engine::Resources::NormalizePath(DefaultConfigAsset), bad.key, bad.problem);
}

// GetConfig settles on one value first, so only that value's reference is opened and only its
// failure is logged. The caller then receives an empty text instead of an exception.
std::string RemoteConfigWrapper::GetConfigWithOtherFile(const std::string& localConfigValue,
                                                        const std::string& orbikValue)
{
    std::string error;
    std::string text = ResolveFileReference(GetConfig(localConfigValue, orbikValue), &error);
    if (!error.empty())
        Engine::Log::Error("Remote config {}", error);
    return text;
}

// Parses a comma-separated list after removing blanks: "0.1, 0.2" gives two floats, and a blank
// input gives nullopt. One bad entry rejects the whole list, so "0.1,x" throws a FormatError that
// names "x" and quotes the input as it was written.
std::optional<std::vector<float>> RemoteConfigWrapper::StringToFloatArray(std::string_view input)
{
    const std::string text = Utils::WithoutBlanks(input);
    if (text.empty())
        return std::nullopt;
    std::vector<float> values;
    const Engine::CommaListResult parsed = Engine::ParseCommaList(text, values);
    if (!parsed.Ok())
        throw Utils::FormatError("\"" + std::string(parsed.firstBad) + "\" in the list \"" + std::string(input) +
                                 "\" is not a number");
    return values;
}

void RemoteConfigWrapper::WarnUnknownWords(std::string_view key, std::string_view value,
                                           std::initializer_list<std::string_view> known)
{
    const std::string words = Utils::WithoutBlanks(value);
    std::vector<std::string> unknown;
    // Empty entries are looked up like the rest, so a list with gaps is reported unless the caller
    // includes "" among the known words.
    for (std::string_view word : Split(words, ','))
        if (std::find(known.begin(), known.end(), word) == known.end())
            unknown.push_back("\"" + std::string(word) + "\"");
    // The order of the tests matters: FirstReport records the pair it is asked about, so it is
    // reached only when there is something to report. A value without unknown words leaves no
    // entry in the set.
    if (unknown.empty() || !FirstReport(key, value))
        return;
    std::string list;
    for (const std::string& word : unknown)
        list += (list.empty() ? "" : ", ") + word;
    Engine::Log::Warning("Remote config {} = \"{}\": unknown word(s) {}; those places offer nothing", key, value, list);
}

// The set's insertion tells whether the pair is new, so asking also marks it as reported. The same
// key with a different value counts as new, and Reset forgets all pairs.
bool RemoteConfigWrapper::FirstReport(std::string_view key, std::string_view value)
{
    return Wrapper().reported.emplace(std::string(key), std::string(value)).second;
}

// Takes ownership and destroys the previous source, so pointers obtained earlier from Source must
// not be used afterwards. Passing null returns OrbikConfig to the local record.
void RemoteConfigWrapper::SetSource(std::unique_ptr<RemoteConfigSource> source)
{
    Wrapper().source = std::move(source);
}

// The pointer is borrowed: it may be null, and it stays valid only until the next SetSource or
// Reset.
RemoteConfigSource* RemoteConfigWrapper::Source()
{
    return Wrapper().source.get();
}

const OrbikGameConfig& RemoteConfigWrapper::LocalConfig()
{
    EnsureInitialised();
    return *Wrapper().localConfig;
}

// With no source the local record stands in, so Read then passes two equal values to GetConfig.
const OrbikGameConfig& RemoteConfigWrapper::OrbikConfig()
{
    EnsureInitialised();
    WrapperState& s = Wrapper();
    return s.source ? s.source->GameConfig() : LocalConfig();
}

// Needs no initialisation first, because EnsureInitialised leaves editorMode untouched.
void RemoteConfigWrapper::SetEditorMode(bool editorMode)
{
    Wrapper().editorMode = editorMode;
}

void RemoteConfigWrapper::SetUseLocalConfig(bool useLocalConfig)
{
    // Must come before the assignment: the first initialisation sets useLocalConfig to true and
    // would otherwise overwrite the caller's choice at the next read.
    EnsureInitialised();
    Wrapper().useLocalConfig = useLocalConfig;
}

// Does not trigger initialisation and does not need to: useLocalConfig is true both in a fresh
// state and right after initialising, so the answer is the same.
bool RemoteConfigWrapper::UsesLocalValues()
{
    const WrapperState& s = Wrapper();
    return s.editorMode && s.useLocalConfig;
}

// Drops the source, both mode flags, the local record and the memory of reported problems
// together. The next read loads the shipped record again, and references taken earlier from
// LocalConfig must not be kept across this call.
void RemoteConfigWrapper::Reset()
{
    Wrapper() = WrapperState{};
}
