#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs
{
struct OrbikGameConfig;
class RemoteConfigSource;
} // namespace Game::Configs

/// Every remote tuning value of the game, one property per key of OrbikGameConfig, converted where
/// the key's text holds a list or names a file. Values come from the SDK's record (the installed
/// RemoteConfigSource), read anew on every property access; without a source, from the local
/// default record "Configs/default_orbik_configs". Main thread only.
///
/// The first access initialises the class: it logs "Remote config wrapper init" and loads the
/// local record (a broken or missing file is logged and leaves the built-in safety values).
class RemoteConfigWrapper
{
  public:
    static int RateUsAfterLevel();
    static int ChunksPerLevel();
    static int CountDynamitesForPlace();
    /// Chunk template names left out of random recipes (a substring test, see GlobalSettings).
    static std::string IgnoredPatterns();
    /// One character per tutorial recipe; "1" plays it.
    static std::string TutorialLevelsMask();
    static int LuckyChestStartLevel();
    static int LuckyChestLevelInterval();
    /// Level catalogue name below "Configs/Levels/".
    static std::string LevelsConfigPath();
    static int BonusLevelsEnabled();
    static int BonusLevelsStartLevel();
    static int BonusLevelsInterval();
    static int BonusLevelsIsFirst();
    static std::string BonusLevelsStartSequence();
    static int ChestKeyLevelPeriodSpawn();
    static int ChestKeyStartLevel();
    static int LevelBallUnlockSteps1();
    static int LevelBallUnlockSteps2();
    static int LevelBallUnlockSteps3();
    /// Int lists as text; their users parse them.
    static std::string ChestSuperPrizeForcePhasesQueue();
    static std::string ChestSuperPrizeRandomPhasesValues();
    static std::string ChestGemPrizeValues();
    /// Seconds.
    static float SecondsUntilShowCloseButtonRateGameAndroid();
    static int RandomWeaponCost();
    static int RandomWeaponCostDelta();
    /// The stored value is greater than 0.
    static bool DynamiteEnabled();
    static int UnlockLevelMissions();
    static int UnlockLevelGarage();
    /// Reads "unlock_level_characters".
    static int UnlockLevelOutfits();
    static int UnlockLevelGuns();
    static int EnemiesToMoneyMultiplier();
    static int HostagesToMoneyMultiplier();
    /// Reads "gameovers_before_skip_button".
    static int GamoversBeforeSkipButton();
    static int ShieldStartLevel();
    static int WeaponboosterStartLevel();
    /// "shield", "weapon" or empty words separated by ",".
    static std::string BoosterSequence();
    static int BoosterSequenceStartLevel();
    /// JSON text {"mappings": [{"id", "level"}, ...]}.
    static std::string BoosterWeaponToLevelMapping();
    static int TryGunMinLevel();
    static int TryGunPeriod();
    /// "pistol", "automate", "shotgun" words separated by ",".
    static std::string TryGunSequence();
    /// "x3", "chests", "gunshop" or empty words separated by ",".
    static std::string WinscreenSequence();
    static int ClothesCustomizeStartLevel();
    static int GunShopStartLevel();
    static int MoneyX3StartLevel();
    static int ChestsStartLevel();
    /// The chest reward table's JSON, with a file reference resolved (see GetConfigWithOtherFile).
    static std::string WinscreenChestsRewards();
    static int WinscreenSequenceStart();
    static int ShieldBoosterMaxCount();
    /// The weapon price list's JSON, with a file reference resolved.
    static std::string WeaponsCostConfig();
    static int AdaptiveDifficultyStartLevel();
    static float MovementSpeedMin();
    static float MovementSpeedMax();
    static float MovementSpeedDefault();
    static float HardModeThreshold();
    static float EasyModeThreshold();
    /// Speed steps after 1, 2, 3... wins in a row; none for an empty text. Throws Utils::FormatError
    /// when a piece is not a number.
    static std::optional<std::vector<float>> VictoryStepSequence();
    /// Speed steps subtracted after 1, 2, 3... losses in a row; as VictoryStepSequence.
    static std::optional<std::vector<float>> LoseStepSequence();
    /// Seconds.
    static float DelayContinueBoosters();
    /// Seconds.
    static float DelayContinue();
    static int AllowHostageChunkEveryLevel();
    /// The stored value is not 0.
    static bool ShotsHapticEnabled();
    static bool ExplosionsHapticEnabled();
    /// Outfit part ids in reward order, as text.
    static std::string CharacterSkinOrder();
    /// 0 = false.
    static int HideBannersOnLowConfig();

    /// The adaptive-difficulty step for the stored streaks: after a win streak the victory step of
    /// that length (the last one repeats), after a lose streak the lose step negated, else 0.
    /// Throws Utils::FormatError when the step list holds a piece that is not a number.
    static float DifficultyStep();

    /// Loads the local default record.
    static void Init();

    /// The local value only when running inside development tools with the local record preferred;
    /// the SDK's value in every other case (every player's build).
    template <class T> static const T& GetConfig(const T& localConfigValue, const T& orbikValue)
    {
        return UsesLocalValues() ? localConfigValue : orbikValue;
    }

    /// GetConfig, then the file reference: a value containing "outfile" has the form
    /// "outfile:NAME" and stands for the text of the content file "Configs/NAME". A missing file,
    /// or a name that is not a plain relative content path, yields no text (logged).
    static std::string GetConfigWithOtherFile(const std::string& localConfigValue, const std::string& orbikValue);

    /// "0.1, 0.2" -> {0.1, 0.2}: blanks removed, split on ",", "." as the decimal point. Empty text
    /// gives none. Throws Utils::FormatError when a piece is not a finite number.
    static std::optional<std::vector<float>> StringToFloatArray(std::string_view input);

    /// Logs a word of the comma list `value` of `key` that is not in `known` (blanks ignored; list
    /// the empty word when an empty place means something). Once per key and value, however often
    /// the value is read.
    static void WarnUnknownWords(std::string_view key, std::string_view value,
                                 std::initializer_list<std::string_view> known);
    /// True the first time it is asked about this key and value (since Reset): for problems with a
    /// value read every level, logged once.
    static bool FirstReport(std::string_view key, std::string_view value);

    /// Installs the SDK's record (owned); null goes back to the local record.
    static void SetSource(std::unique_ptr<Game::Configs::RemoteConfigSource> source);
    static Game::Configs::RemoteConfigSource* Source();
    /// The local default record.
    static const Game::Configs::OrbikGameConfig& LocalConfig();
    /// The SDK's record now (the local one while no source is installed).
    static const Game::Configs::OrbikGameConfig& OrbikConfig();

    /// Development tools (the in-game debug menu) may run on the checked-in record even with an SDK
    /// attached: both switches must be on. Off in every normal run.
    static void SetEditorMode(bool editorMode);
    static void SetUseLocalConfig(bool useLocalConfig);

    /// Back to the state before the first access (tests): no source, record not loaded.
    static void Reset();

  private:
    static bool UsesLocalValues();
    static void EnsureInitialised();
};
