#pragma once

#include "Game/TutorialType.h"

#include <optional>
#include <string_view>
#include <vector>

/// The player's progress: every value the game persists, one named entry of the preferences store
/// each. This is the save format; key names, kinds and defaults never change. Nothing is cached:
/// every getter reads the store afresh. Main thread only.
///
/// Booleans are stored as 0/1 integers; id lists as decimal ids joined by "," ("7,12").
class Var
{
  public:
    /// Chest key slots.
    static constexpr int ChestKeysLimit = 3;
    static constexpr std::string_view completeTutorialsKey = "CompleteTutorials";

    /// 1-based level number; a stored value below 1 reads as 1 (logged).
    static int CurrentLevel();
    static void SetCurrentLevel(int level);

    static int GetGameoversInARowCount();
    static void SetGameoversInARowCount(int count);

    static int WinStreak();
    static void SetWinStreak(int count);
    static int LoseStreak();
    static void SetLoseStreak(int count);

    /// The adaptive difficulty value: the camera rig's movement speed through a chunk. Until first
    /// written it follows the remote default at the moment of the call.
    static float DifficultyMovementSpeed();
    static void SetDifficultyMovementSpeed(float speed);

    /// Finished levels counted for the booster offer sequence.
    static int BoosterProgress();
    static void SetBoosterProgress(int count);
    /// Counts one finished level, only from the remote booster sequence start level on.
    static void IncrementBoosterProgress(int currentLevel);

    static int Coins();
    static void SetCoins(int coins);

    /// 0 to ChestKeysLimit; callers keep it in range.
    static int ChestKeys();
    static void SetChestKeys(int keys);

    // Selected skins; -1 until the catalogue first picks its default.
    static int BombInfoId();
    static void SetBombInfoId(int id);
    static int WeaponSkinInfoId();
    static void SetWeaponSkinInfoId(int id);
    static int CharacterHeadSkinInfoId();
    static void SetCharacterHeadSkinInfoId(int id);
    static int CharacterBodySkinInfoId();
    static void SetCharacterBodySkinInfoId(int id);
    static int CharacterLegsSkinInfoId();
    static void SetCharacterLegsSkinInfoId(int id);
    static int HelicopterSkinInfoId();
    static void SetHelicopterSkinInfoId(int id);

    // On only when the stored value is exactly 1.
    static bool SoundEnabled();
    static void SetSoundEnabled(bool enabled);
    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool HapticEnabled();
    static void SetHapticEnabled(bool enabled);

    /// Owned ids in the order they were granted; none at all when nothing is owned. A piece of the
    /// stored list that is not an id is skipped (and logged), so a damaged save keeps what it can.
    static std::optional<std::vector<int>> GetOwnedWeapons();
    /// Appends without a duplicate check; callers decide whether the id is new.
    static void SetOwnedWeapon(int weaponId);
    static std::optional<std::vector<int>> GetOwnedCharacters();
    static void SetOwnedCharacter(int characterId);
    static std::optional<std::vector<int>> GetOwnedHelicopters();
    static void SetOwnedHelicopters(int helicopterId);
    /// Outfit parts whose reward the player declined; empty rather than none.
    static std::vector<int> GetSkipCharacters();
    static void SetSkipCharacter(int characterId);

    static int LevelRewardProgress();
    static void SetLevelRewardProgress(int progress);
    static int LevelRewardsCount();
    static void SetLevelRewardsCount(int count);
    /// One more level reward granted: count + 1, progress back to 0, saved to disk at once.
    static void NextLevelReward();

    /// Checkpoint: 1-based number of the chunk the level starts from.
    static int StartFromChunk();
    static void SetStartFromChunk(int chunk);
    /// Forgets the checkpoint; the next read gives 1.
    static void ResetStartFromChunk();

    /// True when the stored value is not 0.
    static bool IsRestarted();
    static void SetIsRestarted(bool restarted);
    static bool IsRevived();
    static void SetIsRevived(bool revived);

    /// Chunk indices of the current recipe, kept so a lost level replays the same chunks. A damaged
    /// list reads as empty (the level is built afresh rather than from a shifted sequence).
    static std::vector<int> RestartRandomSequence();
    static void SetRestartRandomSequence(const std::vector<int>& sequence);
    /// The seed the current level's recipe was drawn with, kept so a replay draws the same recipe
    /// (in any later launch); 0 until first written.
    static int RestartRecipeSeed();
    static void SetRestartRecipeSeed(int seed);

    /// Stores and returns a new seed: whole seconds since the Unix epoch (UTC) by the injectable
    /// Engine::Clock, so two builds within one second get the same seed.
    static int GetGenerationSeed();

    static bool IsTutorialComplete(Game::TutorialType type);
    static void CompleteTutorial(Game::TutorialType type);

    /// Measured performance class; -1 until measured.
    static int PerformanceConfig();
    static void SetPerformanceConfig(int config);
    static int TargetFps();
    static void SetTargetFps(int fps);

    static int ShieldBoosterCount();
    static void SetShieldBoosterCount(int count);
    /// True when the stored value is greater than 0.
    static bool ShieldBoosterOfferShown();
    static void SetShieldBoosterOfferShown(bool shown);
    static int TryGunBoosterShownTimes();
    static void SetTryGunBoosterShownTimes(int times);
};
