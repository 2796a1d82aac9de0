/*
 * Reads and writes the player's saved values through the preferences store, one key for each
 * value. Most accessors are a single get with a default or a single set; the get supplies the
 * default and does not write it back. Id lists go through a shared pair of helpers: one appends to
 * the stored text, the other parses it back. The chunk sequence uses the same parser with a
 * stricter rule for damage, and completed tutorials share one integer as a bit set. Setters store
 * what they are given without range checks, so any limits are up to the caller or the matching
 * getter.
 */
#include "Var.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommaList.h"
#include "Engine/Core/Log.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Prefs/PrefsStore.h"
#include "RemoteConfigWrapper.h"

#include <cmath>
#include <cstdint>
#include <string>

using Engine::Prefs;

namespace
{

// These strings are the save format itself, so their mixed spelling has to stay: a renamed key
// would make its getter fall back to the default on an existing save. The end-to-end tests also
// look several of them up by their literal text.
constexpr std::string_view LevelKey = "level";
constexpr std::string_view GameoversInARowKey = "gameoversInArow";
constexpr std::string_view WinStreakKey = "winStreak";
constexpr std::string_view LoseStreakKey = "loseStreak";
constexpr std::string_view DifficultySpeedKey = "difficulty_speed";
constexpr std::string_view BoosterProgressKey = "booster_progress";
constexpr std::string_view CoinsKey = "coins";
constexpr std::string_view ChestKeysKey = "chestKeys";
constexpr std::string_view BombInfoIdKey = "bombInfoId";
constexpr std::string_view WeaponSkinInfoIdKey = "WeaponSkinInfoId";
constexpr std::string_view CharacterHeadSkinInfoIdKey = "CharacterHeadSkinInfoId";
constexpr std::string_view CharacterBodySkinInfoIdKey = "CharacterBodySkinInfoId";
constexpr std::string_view CharacterLegsSkinInfoIdKey = "CharacterLegsSkinInfoId";
constexpr std::string_view HelicopterSkinInfoIdKey = "HelicopterSkinInfoId";
constexpr std::string_view SoundEnabledKey = "soundEnabled";
constexpr std::string_view MusicEnabledKey = "musicEnabled";
constexpr std::string_view HapticEnabledKey = "hapticEnabled";
constexpr std::string_view OwnedWeaponsKey = "ownedWeapons";
constexpr std::string_view OwnedCharactersKey = "ownedCharacters";
constexpr std::string_view SkipCharactersKey = "skipCharacters";
constexpr std::string_view OwnedHelicoptersKey = "ownedHelicopters";
constexpr std::string_view LevelRewardProgressKey = "level_reward_progress";
constexpr std::string_view LevelRewardCountKey = "level_reward_count";
constexpr std::string_view StartFromChunkKey = "StartFromChunk";
constexpr std::string_view IsRestartedKey = "IsRestarted";
constexpr std::string_view IsRevivedKey = "IsRevived";
constexpr std::string_view RestartRandomSequenceKey = "RestartRandomSequence";
constexpr std::string_view RestartRecipeSeedKey = "RestartRecipeSeed";
constexpr std::string_view GenerationSeedKey = "generationSeed";
constexpr std::string_view PerformanceConfigKey = "PerformanceConfig";
constexpr std::string_view TargetFpsKey = "TargetFps";
constexpr std::string_view ShieldBoosterCountKey = "shield_booster_count";
constexpr std::string_view ShieldBoosterOfferShownKey = "ShieldBoosterOfferShown";
constexpr std::string_view TryGunBoosterShownTimesKey = "TryGunBoosterShownTimes";

// Keeps the readable ids apart from the damage count, so each caller picks its own policy:
// ReadIdList keeps the good ids, RestartRandomSequence rejects the whole list.
struct ParsedList
{
    std::vector<int> ids;
    int badPieces = 0;
};

/// Splits on "," and parses every piece; empty pieces are dropped, bad ones counted.
ParsedList ParseList(std::string_view text)
{
    ParsedList out;
    out.badPieces = Engine::ParseCommaList(text, out.ids, Engine::EmptyItems::Skip).badItems;
    return out;
}

/// The owned-item lists are only ever written by the accessors below, so a bad piece means a
/// damaged save: keep every id that still reads, rather than failing (or crashing) the start-up.
std::optional<std::vector<int>> ReadIdList(std::string_view key)
{
    const std::string text = Prefs::GetString(key, "");
    if (text.empty())
        return std::nullopt;
    ParsedList parsed = ParseList(text);
    if (parsed.badPieces > 0)
        Engine::Log::Warning("Stored list '{}' holds {} piece(s) that are not ids: \"{}\"; they are ignored", key,
                             parsed.badPieces, text);
    // Text without a single readable id gives the same answer as no text, so a caller that gets a
    // list can rely on at least one id in it.
    if (parsed.ids.empty())
        return std::nullopt;
    // The move is needed because a member of a local is not moved implicitly on return; without it
    // the vector would be copied.
    return std::move(parsed.ids);
}

// Extends the raw text without parsing it: "7" plus 12 becomes "7,12", and an empty entry becomes
// "12" with no leading comma. Pieces that are already damaged therefore stay in the save, and
// ReadIdList skips them on every read.
void AppendId(std::string_view key, int id)
{
    std::string text = Prefs::GetString(key, "");
    if (!text.empty())
        text += ',';
    text += std::to_string(id);
    Prefs::SetString(key, text);
}

// Writes exactly 1 or 0, which satisfies all the tests the getters use: == 1, != 0 and > 0.
void SetBool(std::string_view key, bool value)
{
    Prefs::SetInt(key, value ? 1 : 0);
}

// Types 32 apart share a bit: 33 & 31 is 1, so type 33 gives the same mask as type 1, namely 2.
// The unsigned 1 keeps the shift into bit 31 well defined.
unsigned TutorialBit(Game::TutorialType type)
{
    // Modulo 32, as a shift of a 32-bit set would take it (also for out-of-range values).
    return 1u << (static_cast<unsigned>(type) & 31u);
}

} // namespace

int Var::CurrentLevel()
{
    const int level = Prefs::GetInt(LevelKey, 1);
    if (level >= 1)
        return level;
    // A damaged or edited save: level arithmetic (tutorial offsets, level + 1) assumes 1 or more.
    static int warned = 1;
    // The initial 1 can never equal a level that gets this far, so the first bad value is logged.
    // Repeated reads of the same value stay quiet, while a change from 0 to -3 logs again.
    if (level != warned)
    {
        warned = level;
        Engine::Log::Warning("Stored level {} is below 1; playing level 1", level);
    }
    // Only the answer is corrected; the stored value stays as it is until SetCurrentLevel
    // overwrites it.
    return 1;
}

void Var::SetCurrentLevel(int level)
{
    Prefs::SetInt(LevelKey, level);
}

int Var::GetGameoversInARowCount()
{
    return Prefs::GetInt(GameoversInARowKey, 0);
}

void Var::SetGameoversInARowCount(int count)
{
    Prefs::SetInt(GameoversInARowKey, count);
}

int Var::WinStreak()
{
    return Prefs::GetInt(WinStreakKey, 0);
}

void Var::SetWinStreak(int count)
{
    Prefs::SetInt(WinStreakKey, count);
}

int Var::LoseStreak()
{
    return Prefs::GetInt(LoseStreakKey, 0);
}

void Var::SetLoseStreak(int count)
{
    Prefs::SetInt(LoseStreakKey, count);
}

float Var::DifficultyMovementSpeed()
{
    // Only ask the remote configuration when the key is absent: that is when its default applies.
    if (const Engine::PrefsValue* stored = Prefs::Store().Find(DifficultySpeedKey);
        stored && stored->kind == Engine::PrefsKind::Float)
        return stored->floatValue;
    // Also reached when the entry exists but is not a float. The default is not stored here, so it
    // does not get frozen into the save.
    return RemoteConfigWrapper::MovementSpeedDefault();
}

void Var::SetDifficultyMovementSpeed(float speed)
{
    Prefs::SetFloat(DifficultySpeedKey, speed);
}

int Var::BoosterProgress()
{
    return Prefs::GetInt(BoosterProgressKey, 0);
}

void Var::SetBoosterProgress(int count)
{
    Prefs::SetInt(BoosterProgressKey, count);
}

void Var::IncrementBoosterProgress(int currentLevel)
{
    // The start level itself counts: with a start level of 5, finishing level 4 changes nothing
    // and finishing level 5 adds one.
    if (currentLevel >= RemoteConfigWrapper::BoosterSequenceStartLevel())
        SetBoosterProgress(BoosterProgress() + 1);
}

int Var::Coins()
{
    return Prefs::GetInt(CoinsKey, 0);
}

void Var::SetCoins(int coins)
{
    Prefs::SetInt(CoinsKey, coins);
}

int Var::ChestKeys()
{
    return Prefs::GetInt(ChestKeysKey, 0);
}

void Var::SetChestKeys(int keys)
{
    Prefs::SetInt(ChestKeysKey, keys);
}

int Var::BombInfoId()
{
    return Prefs::GetInt(BombInfoIdKey, -1);
}

void Var::SetBombInfoId(int id)
{
    Prefs::SetInt(BombInfoIdKey, id);
}

int Var::WeaponSkinInfoId()
{
    return Prefs::GetInt(WeaponSkinInfoIdKey, -1);
}

void Var::SetWeaponSkinInfoId(int id)
{
    Prefs::SetInt(WeaponSkinInfoIdKey, id);
}

int Var::CharacterHeadSkinInfoId()
{
    return Prefs::GetInt(CharacterHeadSkinInfoIdKey, -1);
}

void Var::SetCharacterHeadSkinInfoId(int id)
{
    Prefs::SetInt(CharacterHeadSkinInfoIdKey, id);
}

int Var::CharacterBodySkinInfoId()
{
    return Prefs::GetInt(CharacterBodySkinInfoIdKey, -1);
}

void Var::SetCharacterBodySkinInfoId(int id)
{
    Prefs::SetInt(CharacterBodySkinInfoIdKey, id);
}

int Var::CharacterLegsSkinInfoId()
{
    return Prefs::GetInt(CharacterLegsSkinInfoIdKey, -1);
}

void Var::SetCharacterLegsSkinInfoId(int id)
{
    Prefs::SetInt(CharacterLegsSkinInfoIdKey, id);
}

int Var::HelicopterSkinInfoId()
{
    return Prefs::GetInt(HelicopterSkinInfoIdKey, -1);
}

void Var::SetHelicopterSkinInfoId(int id)
{
    Prefs::SetInt(HelicopterSkinInfoIdKey, id);
}

bool Var::SoundEnabled()
{
    // The default of 1 makes sound start switched on. Unlike IsRestarted, which accepts any value
    // but 0, a stored 2 reads as off here.
    return Prefs::GetInt(SoundEnabledKey, 1) == 1;
}

void Var::SetSoundEnabled(bool enabled)
{
    SetBool(SoundEnabledKey, enabled);
}

bool Var::MusicEnabled()
{
    return Prefs::GetInt(MusicEnabledKey, 1) == 1;
}

void Var::SetMusicEnabled(bool enabled)
{
    SetBool(MusicEnabledKey, enabled);
}

bool Var::HapticEnabled()
{
    return Prefs::GetInt(HapticEnabledKey, 1) == 1;
}

void Var::SetHapticEnabled(bool enabled)
{
    SetBool(HapticEnabledKey, enabled);
}

std::optional<std::vector<int>> Var::GetOwnedWeapons()
{
    return ReadIdList(OwnedWeaponsKey);
}

void Var::SetOwnedWeapon(int weaponId)
{
    AppendId(OwnedWeaponsKey, weaponId);
}

std::optional<std::vector<int>> Var::GetOwnedCharacters()
{
    return ReadIdList(OwnedCharactersKey);
}

void Var::SetOwnedCharacter(int characterId)
{
    AppendId(OwnedCharactersKey, characterId);
}

std::optional<std::vector<int>> Var::GetOwnedHelicopters()
{
    return ReadIdList(OwnedHelicoptersKey);
}

void Var::SetOwnedHelicopters(int helicopterId)
{
    AppendId(OwnedHelicoptersKey, helicopterId);
}

std::vector<int> Var::GetSkipCharacters()
{
    // An absent list and one with no readable id both become an empty vector, so callers need no
    // separate case for nothing stored.
    return ReadIdList(SkipCharactersKey).value_or(std::vector<int>{});
}

void Var::SetSkipCharacter(int characterId)
{
    AppendId(SkipCharactersKey, characterId);
}

int Var::LevelRewardProgress()
{
    return Prefs::GetInt(LevelRewardProgressKey, 0);
}

void Var::SetLevelRewardProgress(int progress)
{
    Prefs::SetInt(LevelRewardProgressKey, progress);
}

int Var::LevelRewardsCount()
{
    return Prefs::GetInt(LevelRewardCountKey, 0);
}

void Var::SetLevelRewardsCount(int count)
{
    Prefs::SetInt(LevelRewardCountKey, count);
}

void Var::NextLevelReward()
{
    SetLevelRewardsCount(LevelRewardsCount() + 1);
    SetLevelRewardProgress(0);
    // Saving comes last so that it covers both the new count and the reset progress; saving
    // between them could keep a new count beside the old progress.
    Prefs::Save();
}

int Var::StartFromChunk()
{
    return Prefs::GetInt(StartFromChunkKey, 1);
}

void Var::SetStartFromChunk(int chunk)
{
    Prefs::SetInt(StartFromChunkKey, chunk);
}

void Var::ResetStartFromChunk()
{
    // Removing the entry, rather than writing 1, leaves the starting chunk to the default in
    // StartFromChunk.
    Prefs::DeleteKey(StartFromChunkKey);
}

bool Var::IsRestarted()
{
    return Prefs::GetInt(IsRestartedKey, 0) != 0;
}

void Var::SetIsRestarted(bool restarted)
{
    SetBool(IsRestartedKey, restarted);
}

bool Var::IsRevived()
{
    return Prefs::GetInt(IsRevivedKey, 0) != 0;
}

void Var::SetIsRevived(bool revived)
{
    SetBool(IsRevivedKey, revived);
}

std::vector<int> Var::RestartRandomSequence()
{
    const std::string text = Prefs::GetString(RestartRandomSequenceKey, "");
    // Parses directly instead of through ReadIdList, which would turn "4,x,9" into 4, 9 and move 9
    // from third place to second.
    ParsedList parsed = ParseList(text);
    if (parsed.badPieces > 0)
    {
        // Positions matter here: skipping a piece would shift every later chunk.
        Engine::Log::Warning("Stored chunk sequence \"{}\" is damaged; the level is built afresh", text);
        return {};
    }
    return std::move(parsed.ids);
}

// Replaces the whole list, unlike AppendId. The sequence 4, 0, 9 is stored as "4,0,9", and an
// empty sequence as empty text.
void Var::SetRestartRandomSequence(const std::vector<int>& sequence)
{
    std::string text;
    for (size_t i = 0; i < sequence.size(); ++i)
    {
        // The comma goes before every item but the first, so there is no trailing one.
        if (i > 0)
            text += ',';
        text += std::to_string(sequence[i]);
    }
    Prefs::SetString(RestartRandomSequenceKey, text);
}

int Var::RestartRecipeSeed()
{
    return Prefs::GetInt(RestartRecipeSeedKey, 0);
}

void Var::SetRestartRecipeSeed(int seed)
{
    Prefs::SetInt(RestartRecipeSeedKey, seed);
}

int Var::GetGenerationSeed()
{
    // Truncated toward zero, then wrapped to 32 bits: past 2038 the seed wraps instead of
    // overflowing, and it stays one value per second.
    const double now = std::trunc(Engine::Clock::Now());
    // The signed 64-bit step comes first because converting a double straight to a 32-bit type is
    // undefined once the value no longer fits.
    const auto seconds = static_cast<long long>(now);
    // Keeps the low 32 bits: 2147483648 seconds becomes -2147483648, so a seed can be negative.
    const int seed = static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned long long>(seconds)));
    Prefs::SetInt(GenerationSeedKey, seed);
    // The fallback is the value just written, so the seed is returned even if the entry cannot be
    // read back.
    return Prefs::GetInt(GenerationSeedKey, seed);
}

bool Var::IsTutorialComplete(Game::TutorialType type)
{
    // Bit n stands for tutorial type n, so a stored 5 means types 0 and 2 are complete. The
    // unsigned cast lets a negative stored value serve as a set with bit 31 in use.
    const auto bits = static_cast<unsigned>(Prefs::GetInt(completeTutorialsKey, 0));
    return (bits & TutorialBit(type)) != 0;
}

void Var::CompleteTutorial(Game::TutorialType type)
{
    const auto bits = static_cast<unsigned>(Prefs::GetInt(completeTutorialsKey, 0));
    // The OR keeps tutorials completed earlier: a stored 1 with type 2 becomes 1 | 4 = 5.
    // Completing the same type again leaves the number unchanged.
    Prefs::SetInt(completeTutorialsKey, static_cast<int>(bits | TutorialBit(type)));
}

int Var::PerformanceConfig()
{
    return Prefs::GetInt(PerformanceConfigKey, -1);
}

void Var::SetPerformanceConfig(int config)
{
    Prefs::SetInt(PerformanceConfigKey, config);
}

int Var::TargetFps()
{
    return Prefs::GetInt(TargetFpsKey, 30);
}

void Var::SetTargetFps(int fps)
{
    Prefs::SetInt(TargetFpsKey, fps);
}

int Var::ShieldBoosterCount()
{
    return Prefs::GetInt(ShieldBoosterCountKey, 0);
}

void Var::SetShieldBoosterCount(int count)
{
    Prefs::SetInt(ShieldBoosterCountKey, count);
}

bool Var::ShieldBoosterOfferShown()
{
    // A negative stored value reads as not shown, whereas IsRestarted would take it as true.
    return Prefs::GetInt(ShieldBoosterOfferShownKey, 0) > 0;
}

void Var::SetShieldBoosterOfferShown(bool shown)
{
    SetBool(ShieldBoosterOfferShownKey, shown);
}

int Var::TryGunBoosterShownTimes()
{
    return Prefs::GetInt(TryGunBoosterShownTimesKey, 0);
}

void Var::SetTryGunBoosterShownTimes(int times)
{
    Prefs::SetInt(TryGunBoosterShownTimesKey, times);
}
