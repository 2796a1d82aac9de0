#pragma once

#include "Game/Configs/GunType.h"
#include "Game/Configs/SkinType.h"
#include "Game/GameDifficulty.h"
#include "Game/GameLogic.h"
#include "Game/GameMode.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Prefab;
}

namespace Game::Configs
{
class WeaponCustomizationConfig;
class CharacterCustomizationConfig;
class HelicopterCustomizationConfig;
class BombCustomizationConfig;
class WeaponSkinInfo;
class CharacterSkinInfo;
class HelicopterSkinInfo;
class BombInfo;
struct BoosterWeaponToLevelMapping;
} // namespace Game::Configs

/// Process-wide switches and derived options: set at start-up by the loading code and during play
/// by the booster and shop code, kept across scene reloads, never persisted (the persisted part of
/// the player's state is Var). Also decides the difficulty of the level about to start and moves
/// the difficulty after every result. Main thread only.
class GlobalSettings
{
  public:
    // Switches the game itself never changes; a build may choose other values.
    /// When false: no level-complete or lose screens, and every tutorial counts as complete.
    static inline bool HudEnabled = true;
    /// When true a tap moves on to the next chunk.
    static inline bool UseTapToNextFloor = false;
    /// Name of the chunk being fought, for the debug overlay and crash reports.
    static inline std::string DebugChunk;
    static inline Game::GameMode GameMode = Game::GameMode::AroundTower;
    static inline bool ShowLevelBar = true;
    /// The level controller restores the value it saw at scene start when a level ends.
    static inline Game::GameLogic GameLogicType = Game::GameLogic::Default;

    // Set from the measured device performance.
    /// Glass and walls break into fewer pieces.
    static inline bool PerformanceHalfPieces = false;
    /// Frame-rate target applied at level start.
    static inline int PerformanceTargetFps = 60;
    /// The pools use their low-effects variants.
    static inline bool PerformanceLowEffects = false;
    /// Banner adverts allowed.
    static inline bool ShowBanners = false;

    // Booster and shop state of this run.
    /// Weapon skin lent by the active weapon trial; -1 when none.
    static inline int BoosterWeaponId = -1;
    /// Level to which a weapon-trial offer was postponed; -1 when none.
    static inline int GunBoosterLevelDelayed = -1;
    /// Level at which the player last bought a gun; -1 when never.
    static inline int PlayerBoughtGunLastLevel = -1;

    // Catalogues (not owned by anyone in particular; shared, immutable assets).
    static inline std::shared_ptr<const Game::Configs::BombCustomizationConfig> bombCustomizationConfig;
    static inline std::shared_ptr<const Game::Configs::WeaponCustomizationConfig> weaponCustomizationConfig;
    static inline std::shared_ptr<const Game::Configs::CharacterCustomizationConfig> characterCustomizationConfig;

    /// Speed factor of the level start animation.
    static inline float InitialAnimationSpeed = 1.0f;
    /// Replaces the level's first chunk when set.
    static inline std::shared_ptr<const Engine::Prefab> CustomFirstChunk;
    /// Blood effects on hits and on the player's death.
    static inline bool BloodEnabled = true;

    /// The override when set, else the remote CountDynamitesForPlace.
    static int DynamiteCount();
    static void SetDynamiteCount(std::optional<int> count);
    /// The override when set, else the remote LevelsConfigPath; loaded as "Configs/Levels/" + this.
    static std::string LevelConfigPath();
    static void SetLevelConfigPath(std::optional<std::string> path);
    /// "Configs/Levels/" + LevelConfigPath(), or empty when the name is empty or not safe to load
    /// (Resources::CheckName, which logs the refusal naming where the name came from).
    static std::string LevelConfigAsset();

    // Catalogue access, combined with the persisted selections. Without a catalogue every lookup
    // finds nothing (null, empty). Entry pointers and spans live as long as their catalogue, so
    // they stay valid until the catalogue is replaced. Lookups by id go through the catalogue's
    // default fallback, which also selects and grants the default item (see the catalogues).
    static void SetWeaponConfig(std::shared_ptr<const Game::Configs::WeaponCustomizationConfig> config);
    static void SetCharactersConfig(std::shared_ptr<const Game::Configs::CharacterCustomizationConfig> config);
    static void SetBombConfig(std::shared_ptr<const Game::Configs::BombCustomizationConfig> config);
    static std::span<const Game::Configs::WeaponSkinInfo> GetWeaponInfos();
    static std::vector<const Game::Configs::WeaponSkinInfo*> GetPremiumWeaponInfos();
    static std::vector<const Game::Configs::WeaponSkinInfo*> GetNonPremiumWeaponInfos();
    static std::span<const int> GetWeaponRewardOrder();
    static const Game::Configs::WeaponSkinInfo* GetWeaponSkinInfo(int skinId);
    static const Game::Configs::WeaponSkinInfo* GetCurrentWeaponSkinInfo();
    static std::span<const Game::Configs::CharacterSkinInfo> GetCharacterInfos();
    static const Game::Configs::CharacterSkinInfo* GetCharacterSkinInfo(int skinId, Game::Configs::SkinType type);
    static const Game::Configs::CharacterSkinInfo* GetCurrentHeadSkinInfo();
    static const Game::Configs::CharacterSkinInfo* GetCurrentBodySkinInfo();
    static const Game::Configs::CharacterSkinInfo* GetCurrentLegsSkinInfo();
    /// The helicopter lookups load "Configs/HelicopterCustomizationConfig" on first use; a catalogue
    /// that fails to load is logged and reads as none (tried again on the next call).
    static std::span<const Game::Configs::HelicopterSkinInfo> GetHelicopterInfos();
    static const Game::Configs::HelicopterSkinInfo* GetHelicopterSkinInfo(int skinId);
    static const Game::Configs::HelicopterSkinInfo* GetCurrentHelicopterSkinInfo();
    /// Null until a bomb catalogue was handed over with SetBombConfig. Changes nothing.
    static const Game::Configs::BombInfo* GetCurrentBombInfo();
    /// The weapon of the first mapping for `level`; without one, GetCurrentGunOfSequence(). A
    /// mapping naming a weapon the catalogue lacks is logged and treated as no mapping (it must not
    /// reset the player's selected weapon through the default fallback).
    static const Game::Configs::WeaponSkinInfo* GetBoosterWeaponSkinInfoByLevel(int level);
    /// The weapon the next weapon trial offers: of the sequence's next gun type, two (else one)
    /// gun levels above the best owned weapon of that type; null when there is none or the
    /// sequence is empty. Changes nothing.
    static const Game::Configs::WeaponSkinInfo* GetCurrentGunOfSequence();

    // Ownership (from the persisted id lists).
    /// The id is in the owned list; false when nothing is owned.
    static bool IsWeaponSkinOpen(int id);
    static bool IsCharacterSkinOpen(int id);
    static bool IsHelicopterSkinOpen(int id);
    /// More than one weapon owned.
    static bool IsGunCustomizeOpen();
    /// More than three outfit parts owned.
    static bool IsCharacterCustomizeOpen();

    // Level recipes.
    /// The remote ignore text contains `patternName` (a plain substring test: "tower_0" is ignored
    /// when "tower_01" is listed).
    static bool IsIgnoredPattern(std::string_view patternName);
    /// At or beyond the end of the remote tutorial mask, or the mask character there is '1'.
    static bool IsAllowedTutorialLevel(int levelIndex);

    // Weapon trials.
    /// The remote mapping parsed; no mappings when the text is empty or not a valid mapping (logged).
    static Game::Configs::BoosterWeaponToLevelMapping GetWeaponBoosterMappings();
    static bool IsWeaponBoosterLevel(int level);
    /// The remote sequence as gun types; unknown words are skipped after logging
    /// "Unknown weapon type: " followed by the word.
    static std::vector<Game::Configs::GunType> GetTryGunSequence();

    // Difficulty.
    /// Tutorial below the remote adaptive start level; then by the stored speed: Easy at or below
    /// the easy threshold, else Hard at or above the hard threshold, else Normal.
    static Game::GameDifficulty GetGameDifficulty();
    /// Moves the stored difficulty speed after a result, once the level controller has updated the
    /// streaks; `currentLevel` is the level just played. Below the adaptive start level it only
    /// zeroes both streaks. Returns false (logged; the stored speed unchanged) when a remote step
    /// list holds a piece that is not a number.
    static bool ChangeGameDifficulty(int currentLevel);

    /// Back to the start-up values (tests).
    static void Reset();

  private:
    static const Game::Configs::HelicopterCustomizationConfig* HelicopterConfig();

    static inline std::optional<int> _dynamiteCount;
    static inline std::optional<std::string> _levelConfigPath;
    static inline std::shared_ptr<const Game::Configs::HelicopterCustomizationConfig> _helicopterCustomizationConfig;
};
