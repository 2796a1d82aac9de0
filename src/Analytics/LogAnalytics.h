#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Transform;
}

namespace Game
{
namespace Configs
{
class WeaponSkinInfo;
}
class PatternController;
enum class GameDifficulty;
namespace Ragdoll
{
class KillableRagdoll;
}
} // namespace Game

namespace Generic
{
enum class GameOverReason;
}

namespace Analytics
{

/// Counts of the level being played or of its current chunk.
struct ShotCounters
{
    int usedTnt = 0;
    int shotsPerformed = 0;
    int shotsMissed = 0;
    int tapCount = 0;
};

/// Turns gameplay facts into the publisher's analytics events. Event names, parameter orders,
/// kinds and JSON member names are what the dashboards read: keep them exactly as they are.
/// Chunks are numbered from the first one played (chunk count - list index).
class LogAnalytics
{
  public:
    /// Resets every count, remembers the level, and sends the level start, its "level_config"
    /// and a "chunk_started" for each chunk already active.
    static void LevelStarted(int currentLevel, std::span<Game::PatternController* const> patterns,
                             Game::GameDifficulty difficulty, Engine::Transform* cameraParent, int keys,
                             bool isBonusLevel);
    /// The next chunk became current: its counts start again.
    static void ChunkStarted();
    /// "chunk_completed" or "chunk_failed" for the current chunk (`isLastChunk`) or the one played
    /// before it; nothing for a chunk beyond the list.
    static void ChunkFinished(bool isComplete, bool isLastChunk, const Game::Ragdoll::KillableRagdoll* killer,
                              bool killedByExplosion);
    static void LevelComplete();
    /// Remembers the current chunk as the failed one for the restart and revive events.
    static void LevelFailed(const Game::Ragdoll::KillableRagdoll* failCharacter, bool isExplosion);
    /// "level_restart" / "level_revive" for the last failure.
    static void LogRestart(Generic::GameOverReason reason);
    static void LogRevive(Generic::GameOverReason reason);
    /// Forgets the camera rig and the chunk list.
    static void DeInit();

    static void LogTap();
    static void ShotPerformed();
    /// A pull of the trigger none of whose bullets hit anything that counts.
    static void PlayerShotMissed();
    static void TntUsed();
    static const ShotCounters& LevelCounters();
    static const ShotCounters& ChunkCounters();
    /// A new level: both counts start again.
    static void ResetLevelCounters();
    static void ResetChunkCounters();

    /// "performance_config": 1 for a high device, 0 for low; moment "start" or "change".
    static void LogPerformance(bool isHigh, const std::string& moment);
    /// Screen tracking with the screen's name, e.g. "MainMenu".
    static void Screen(const std::string& name);
    /// "slot_on_screen": the rewarded placements a screen shows and whether any can play now.
    static void SlotOnScreen(const std::vector<std::string>& placements);

    /// A change of the coin balance, sent before it is stored: "soft_income" (delta, balance
    /// before, source name) or "soft_outcome" (-delta, balance before, item id); nothing for 0.
    static void MoneyAmountChanged(int delta, int balanceBefore, std::string_view sourceName,
                                   const std::string& itemId);
    /// "item": an item of `type` ("weapon", "character", "helicopter", "shield") obtained from
    /// `sourceId` (0 free, 1 advert, 2 coins) with `count` of its kind owned before.
    static void ItemObtained(const std::string& name, const std::string& type, int sourceId, int count);
    /// "item_lose": a reward or offer the player declined, same parameters.
    static void ItemSkipped(const std::string& name, const std::string& type, int sourceId, int count);
    /// "shop_result" when the weapon shop closes: the shop id (the number of weapons offered) and a
    /// JSON text of the first two offered and obtained names, the offered prices and the balance.
    static void LogShopResult(int shopId, const std::vector<const Game::Configs::WeaponSkinInfo*>& offeredWeapons,
                              const std::vector<const Game::Configs::WeaponSkinInfo*>& obtainedWeapons);

    /// "tutorial", "easy", "normal", "hard", else "unknown".
    static std::string_view DifficultyText(Game::GameDifficulty difficulty);
    /// The held weapon's name, "try_" + the trial weapon's during a trial.
    static std::string GunName();
    /// "Pistol", "Automate" or "Shotgun" of the same weapon, with the same prefix.
    static std::string GunTypeName();
    /// "" without a culprit; a hostage's name + "_" + ("bomb" or the gun type); else the name.
    static std::string FailText(const Game::Ragdoll::KillableRagdoll* culprit, bool isExplosion);
};

} // namespace Analytics
