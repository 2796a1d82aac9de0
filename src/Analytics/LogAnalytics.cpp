/*
 * Turns what happens in a level (starts, ends, taps, shots, money, shop offers) into Orbik events,
 * with the larger sets of values packed into a JSON string. One shared state object holds the
 * chunk list, the start time and two sets of counters. LevelStarted fills it and must come first;
 * ChunkStarted clears the chunk counters, and the tap, shot, miss and TNT calls raise both sets.
 * ChunkFinished, LevelComplete and LevelFailed read them. LevelFailed also stores the failed
 * chunk, which LogRestart and LogRevive send later.
 */
#include "Analytics/LogAnalytics.h"

#include "Engine/Content/Json.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/GameDifficulty.h"
#include "Game/Hostage.h"
#include "Game/Meta/WeaponCostConfigs.h"
#include "Game/PatternController.h"
#include "Game/Ragdoll/KillableRagdoll.h"
#include "Generic/GameEvent.h"
#include "GlobalSettings.h"
#include "OrbikWrapper.h"
#include "Sdk/Orbik.h"
#include "Var.h"

#include <cmath>

namespace Analytics
{

namespace
{
// Everything remembered between calls. There is a single instance, reached through Analytics(),
// and it outlives levels, so LevelStarted has to reset whatever must not leak from one level into
// the next.
struct AnalyticsState
{
    int currentLevel = 0;
    // Game time at LevelStarted, the zero point of LevelTime().
    double gameStartTime = 0.0;
    double chunkStartTime = 0.0;
    // Ordered from the last chunk played at index 0 to the first at the end. An entry can yield
    // null, so read it through PatternAt.
    std::vector<Engine::Ref<Game::PatternController>> patterns;
    Game::GameDifficulty difficulty = Game::GameDifficulty::Tutorial;
    Engine::Ref<Engine::Transform> cameraParent;
    // Raised together with the chunk counters below, but cleared only for a new level or by
    // ResetLevelCounters.
    ShotCounters level;
    ShotCounters chunk;
    // Despite its name, holds the number from ChunkNumber, counted in playing order, not a list
    // index. It is -1 until a level fails.
    int failedChunkIndex = -1;
    std::string failedChunkName;
};

// Created on the first call, so counters can be raised or read even before a level has started.
AnalyticsState& Analytics()
{
    static AnalyticsState state;
    return state;
}

int ChunkCount()
{
    return static_cast<int>(Analytics().patterns.size());
}

// The one place that indexes the list. The range is checked before the cast to size_t, where -1
// would turn into a huge index. Callers must handle null, for a bad index as well as for an empty
// reference.
Game::PatternController* PatternAt(int index)
{
    if (index < 0 || index >= ChunkCount())
        return nullptr;
    return Analytics().patterns[static_cast<size_t>(index)].Get();
}

/// The active chunk with the lowest list index, else index 0.
int CurrentChunkIndex()
{
    for (int i = 0; i < ChunkCount(); ++i)
        if (const Game::PatternController* p = PatternAt(i); p && !p->isInactivePattern)
            return i;
    // With an empty list this index is not valid either; PatternAt then gives null and the helpers
    // report 0 or an empty name.
    return 0;
}

std::string NameAt(int index)
{
    const Game::PatternController* p = PatternAt(index);
    return p ? p->GetGameObject().Name() : std::string();
}

// Converts a list index to a position in playing order, starting at 1. With five chunks, index 4
// is chunk 1 and index 0 is chunk 5.
int ChunkNumber(int index)
{
    return ChunkCount() - index;
}

// Whole seconds of game time since LevelStarted, rounded down: 12.9 s gives 12.
int LevelTime()
{
    return static_cast<int>(std::floor(Engine::Time::GameTimeAsDouble() - Analytics().gameStartTime));
}

/// The first-played chunk first: the list runs from the last chunk played to the first.
Engine::OrderedJson ChunkNames()
{
    Engine::OrderedJson names = Engine::OrderedJson::array();
    // An entry that yields null still adds an empty name, so positions in the array keep matching
    // the chunk numbers.
    for (int i = ChunkCount() - 1; i >= 0; --i)
        names.push_back(NameAt(i));
    return names;
}

// Takes the counting method as a member pointer, so explosives and enemies share one loop.
// Patterns that yield null add nothing.
int TotalOf(int (Game::PatternController::*count)())
{
    int total = 0;
    for (int i = 0; i < ChunkCount(); ++i)
        if (Game::PatternController* p = PatternAt(i))
            total += (p->*count)();
    return total;
}

int ChunkValue(int index, int (Game::PatternController::*count)())
{
    Game::PatternController* p = PatternAt(index);
    return p ? (p->*count)() : 0;
}

// Reports whichever chunk is active at the moment of the call. The time is a parameter because
// LevelStarted sends 0 and ChunkStarted the elapsed seconds.
void SendChunkStarted(int levelTime)
{
    const int index = CurrentChunkIndex();
    Engine::OrderedJson data;
    // The difficulty stored at level start, as in ChunkFinished, so the chunk events of one level
    // agree even if the setting changes meanwhile.
    data["difficulty"] = LogAnalytics::DifficultyText(Analytics().difficulty);
    data["chunk_tnt"] = ChunkValue(index, &Game::PatternController::GetCountExplosive);
    data["enemies"] = ChunkValue(index, &Game::PatternController::GetEnemiesCount);
    data["gun_name"] = LogAnalytics::GunName();
    data["shields"] = Var::ShieldBoosterCount();
    data["speed"] = Var::DifficultyMovementSpeed();
    Orbik::trackEvent("chunk_started", {levelTime, ChunkNumber(index), data.dump(), NameAt(index)});
}

// Shared payload for the end of a level, won or lost. The shots, misses, taps and used TNT come
// from the level counters, so it must be built before these are reset; enemies and TNT are summed
// over the whole chunk list.
Engine::OrderedJson LevelData(std::string_view eventId, const std::string& lastChunkName, int lastChunkNumber,
                              const std::string& failReason)
{
    const AnalyticsState& s = Analytics();
    Engine::OrderedJson data;
    data["eventId"] = eventId;
    data["chunks"] = ChunkNames();
    data["last_chunk_name"] = lastChunkName;
    data["last_chunk_number"] = lastChunkNumber;
    data["level_tnt"] = TotalOf(&Game::PatternController::GetCountExplosive);
    data["level_tnt_used"] = s.level.usedTnt;
    data["enemies"] = TotalOf(&Game::PatternController::GetEnemiesCount);
    data["shots"] = s.level.shotsPerformed;
    data["gun_name"] = LogAnalytics::GunName();
    data["misses"] = s.level.shotsMissed;
    data["fail_reason"] = failReason;
    data["taps"] = s.level.tapCount;
    data["shields"] = Var::ShieldBoosterCount();
    // Recomputed when sent: the difficulty may have adapted during the level.
    data["difficulty"] = LogAnalytics::DifficultyText(GlobalSettings::GetGameDifficulty());
    data["speed"] = Var::DifficultyMovementSpeed();
    return data;
}

// A booster weapon id other than -1 means a trial weapon, which takes precedence over the owned
// skin. The flag is set in either case, but the returned pointer can be null, and callers check
// it.
const Game::Configs::WeaponSkinInfo* HeldWeapon(bool& trial)
{
    trial = GlobalSettings::BoosterWeaponId != -1;
    return trial ? GlobalSettings::GetWeaponSkinInfo(GlobalSettings::BoosterWeaponId)
                 : GlobalSettings::GetWeaponSkinInfo(Var::WeaponSkinInfoId());
}

// Sends the chunk stored by the last LevelFailed. If none has failed since LevelStarted, that is
// -1 with an empty name.
void SendRestartOrRevive(const char* name, bool hostageDown)
{
    const AnalyticsState& s = Analytics();
    Orbik::trackEvent(name, {s.failedChunkIndex, hostageDown ? 1 : 0, s.failedChunkName, LogAnalytics::GunName()});
}
} // namespace

void LogAnalytics::LevelStarted(int currentLevel, std::span<Game::PatternController* const> patterns,
                                Game::GameDifficulty difficulty, Engine::Transform* cameraParent, int /*keys*/,
                                bool /*isBonusLevel*/)
{
    AnalyticsState& s = Analytics();
    s.currentLevel = currentLevel;
    // Stored before any event is built, since ChunkNames, TotalOf and SendChunkStarted read the
    // list from the shared state and not from the parameter.
    s.patterns.assign(patterns.begin(), patterns.end());
    s.difficulty = difficulty;
    s.cameraParent = cameraParent;
    s.level = {};
    s.chunk = {};
    s.failedChunkIndex = -1;
    s.failedChunkName.clear();
    s.gameStartTime = Engine::Time::GameTimeAsDouble();
    s.chunkStartTime = s.gameStartTime;

    Orbik::trackLevelStarted(currentLevel);
    Engine::OrderedJson data;
    data["eventId"] = "started";
    data["chunks"] = ChunkNames();
    data["level_tnt"] = TotalOf(&Game::PatternController::GetCountExplosive);
    data["enemies"] = TotalOf(&Game::PatternController::GetEnemiesCount);
    data["gun_name"] = GunName();
    data["shields"] = Var::ShieldBoosterCount();
    data["difficulty"] = DifficultyText(difficulty);
    data["speed"] = Var::DifficultyMovementSpeed();
    Orbik::trackEvent("level_config", {data.dump()});
    // Chunks already active when the level begins are announced here with time 0. If none is
    // active, nothing is sent, so the fallback to index 0 never reports a chunk that has not
    // begun.
    for (int i = 0; i < ChunkCount(); ++i)
        if (const Game::PatternController* p = PatternAt(i); p && !p->isInactivePattern)
            SendChunkStarted(0);
}

// The new chunk must already be the active one when this is called, because the event describes
// CurrentChunkIndex(). Data of the previous chunk has to be sent first, as its counters are
// cleared here.
void LogAnalytics::ChunkStarted()
{
    AnalyticsState& s = Analytics();
    s.chunk = {};
    s.chunkStartTime = Engine::Time::GameTimeAsDouble();
    SendChunkStarted(LevelTime());
}

void LogAnalytics::ChunkFinished(bool isComplete, bool isLastChunk, const Game::Ragdoll::KillableRagdoll* killer,
                                 bool killedByExplosion)
{
    const AnalyticsState& s = Analytics();
    // Unless it is the last, a chunk is reported after its successor has become active, and the
    // one played before sits one index higher. With five chunks and index 3 active, the finished
    // one is index 4, chunk number 1.
    const int index = isLastChunk ? CurrentChunkIndex() : CurrentChunkIndex() + 1;
    // Reached when the active chunk is the first one played, which has no predecessor, or when the
    // list is empty. No event is sent.
    if (index >= ChunkCount())
        return;
    Engine::OrderedJson data;
    data["difficulty"] = DifficultyText(s.difficulty);
    data["chunk_tnt"] = ChunkValue(index, &Game::PatternController::GetCountExplosive);
    data["chunk_tnt_used"] = s.chunk.usedTnt;
    data["enemies"] = ChunkValue(index, &Game::PatternController::GetEnemiesCount);
    data["shots"] = s.chunk.shotsPerformed;
    data["misses"] = s.chunk.shotsMissed;
    data["gun_name"] = GunName();
    data["fail_reason"] = FailText(killer, killedByExplosion);
    data["taps"] = s.chunk.tapCount;
    data["shields"] = Var::ShieldBoosterCount();
    data["speed"] = Var::DifficultyMovementSpeed();
    Orbik::trackEvent(isComplete ? "chunk_completed" : "chunk_failed",
                      {LevelTime(), ChunkNumber(index), data.dump(), NameAt(index)});
}

void LogAnalytics::LevelComplete()
{
    const AnalyticsState& s = Analytics();
    Orbik::trackLevelCompleted(s.currentLevel, LevelTime());
    // Index 0 is the last chunk played, and its number equals the chunk count.
    Orbik::trackEvent("level_config", {LevelData("complete", NameAt(0), ChunkCount(), "").dump()});
}

void LogAnalytics::LevelFailed(const Game::Ragdoll::KillableRagdoll* failCharacter, bool isExplosion)
{
    AnalyticsState& s = Analytics();
    const int index = CurrentChunkIndex();
    // Kept in the shared state because the restart or revive event comes later, when another chunk
    // may be active.
    s.failedChunkIndex = ChunkNumber(index);
    s.failedChunkName = NameAt(index);
    Orbik::trackLevelFailed("", s.currentLevel, LevelTime(), s.failedChunkName);
    Orbik::trackEvent(
        "level_config",
        {LevelData("failed", s.failedChunkName, s.failedChunkIndex, FailText(failCharacter, isExplosion)).dump()});
}

void LogAnalytics::LogRestart(Generic::GameOverReason reason)
{
    SendRestartOrRevive("level_restart", reason == Generic::GameOverReason::HostageDown);
}

void LogAnalytics::LogRevive(Generic::GameOverReason reason)
{
    SendRestartOrRevive("level_revive", reason == Generic::GameOverReason::HostageDown);
}

// Lets go of the scene objects only. The counters and the failed chunk stay, so LogRestart and
// LogRevive can still report after this, while chunk lookups find nothing.
void LogAnalytics::DeInit()
{
    Analytics().cameraParent.Reset();
    Analytics().patterns.clear();
}

// Like the three methods below, raises the level and the chunk counter together, so a chunk reset
// never loses level totals.
void LogAnalytics::LogTap()
{
    ++Analytics().level.tapCount;
    ++Analytics().chunk.tapCount;
}

void LogAnalytics::ShotPerformed()
{
    ++Analytics().level.shotsPerformed;
    ++Analytics().chunk.shotsPerformed;
}

void LogAnalytics::PlayerShotMissed()
{
    ++Analytics().level.shotsMissed;
    ++Analytics().chunk.shotsMissed;
}

void LogAnalytics::TntUsed()
{
    ++Analytics().level.usedTnt;
    ++Analytics().chunk.usedTnt;
}

// A reference to the live counters, not a snapshot: later shots and resets show through it. Copy
// the struct to keep its values.
const ShotCounters& LogAnalytics::LevelCounters()
{
    return Analytics().level;
}

const ShotCounters& LogAnalytics::ChunkCounters()
{
    return Analytics().chunk;
}

// Clears the chunk counters too, since a chunk's shots are part of the level's and must not exceed
// them.
void LogAnalytics::ResetLevelCounters()
{
    Analytics().level = {};
    Analytics().chunk = {};
}

void LogAnalytics::ResetChunkCounters()
{
    Analytics().chunk = {};
}

void LogAnalytics::LogPerformance(bool isHigh, const std::string& moment)
{
    Orbik::trackEvent("performance_config", {isHigh ? 1 : 0, moment, ""});
}

void LogAnalytics::Screen(const std::string& name)
{
    Orbik::trackScreen(name);
}

// Sends one event for all placements, joined with commas, and calls them available if at least one
// can show an ad. An empty list sends an empty string and "unavailable".
void LogAnalytics::SlotOnScreen(const std::vector<std::string>& placements)
{
    std::string joined;
    bool anyAvailable = false;
    for (const std::string& placement : placements)
    {
        if (!joined.empty())
            joined += ',';
        joined += placement;
        // Once one placement is available, the short circuit skips CanShowRewarded for the rest.
        anyAvailable = anyAvailable || OrbikWrapper::CanShowRewarded(placement);
    }
    Orbik::trackEvent("slot_on_screen", {joined, anyAvailable ? "available" : "unavailable"});
}

// The sign of delta picks the event, and a delta of 0 sends nothing. Income carries sourceName and
// spending carries itemId; the other argument is ignored. Spending is sent as a positive amount,
// so -50 becomes 50.
void LogAnalytics::MoneyAmountChanged(int delta, int balanceBefore, std::string_view sourceName,
                                      const std::string& itemId)
{
    if (delta > 0)
    {
        Engine::Log::Info("LogSoftIncome {} {} {}", delta, balanceBefore, sourceName);
        Orbik::trackEvent("soft_income", {delta, balanceBefore, std::string(sourceName)});
    }
    else if (delta < 0)
    {
        // As a 64-bit amount: spending INT_MIN coins cannot be negated in 32 bits.
        const long long amount = -static_cast<long long>(delta);
        Engine::Log::Info("LogSoftOutcome {} {} {}", amount, balanceBefore, itemId);
        Orbik::trackEvent("soft_outcome", {amount, balanceBefore, itemId});
    }
}

void LogAnalytics::ItemObtained(const std::string& name, const std::string& type, int sourceId, int count)
{
    Orbik::trackEvent("item", {count, sourceId, name, type});
}

void LogAnalytics::ItemSkipped(const std::string& name, const std::string& type, int sourceId, int count)
{
    Orbik::trackEvent("item_lose", {count, sourceId, name, type});
}

// The event has two fixed slots for offers and two for picks. A shorter list or a null entry
// leaves its slot as an empty string, and entries past the second are not sent.
void LogAnalytics::LogShopResult(int shopId, const std::vector<const Game::Configs::WeaponSkinInfo*>& offeredWeapons,
                                 const std::vector<const Game::Configs::WeaponSkinInfo*>& obtainedWeapons)
{
    auto nameAt = [](const std::vector<const Game::Configs::WeaponSkinInfo*>& list, size_t i) {
        return i < list.size() && list[i] ? list[i]->Name() : std::string();
    };
    // Costs follow the offered weapons, not the obtained ones, so cost_1 belongs to offered_1.
    auto costAt = [&](size_t i) {
        return i < offeredWeapons.size() && offeredWeapons[i]
                   ? std::to_string(Game::Meta::WeaponCostConfigs::Instance().GetCost(offeredWeapons[i]->Id()))
                   : std::string();
    };
    Engine::OrderedJson data;
    data["offered_1"] = nameAt(offeredWeapons, 0);
    data["offered_2"] = nameAt(offeredWeapons, 1);
    data["choosed_1"] = nameAt(obtainedWeapons, 0);
    data["choosed_2"] = nameAt(obtainedWeapons, 1);
    data["cost_1"] = costAt(0);
    data["cost_2"] = costAt(1);
    data["soft_currency"] = std::to_string(Var::Coins());
    const std::string json = data.dump();
    Engine::Log::Info("ShopResult {} {}", shopId, json);
    Orbik::trackEvent("shop_result", {shopId, json, ""});
}

// Returns string literals, so the view stays valid for good.
std::string_view LogAnalytics::DifficultyText(Game::GameDifficulty difficulty)
{
    switch (difficulty)
    {
        case Game::GameDifficulty::Tutorial:
            return "tutorial";
        case Game::GameDifficulty::Easy:
            return "easy";
        case Game::GameDifficulty::Normal:
            return "normal";
        case Game::GameDifficulty::Hard:
            return "hard";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "unknown";
}

// A trial weapon gets the prefix "try_", which keeps it apart from the same weapon when owned. If
// no weapon info is found, the name part is empty.
std::string LogAnalytics::GunName()
{
    bool trial = false;
    const Game::Configs::WeaponSkinInfo* weapon = HeldWeapon(trial);
    const std::string name = weapon ? weapon->Name() : std::string();
    return trial ? "try_" + name : name;
}

std::string LogAnalytics::GunTypeName()
{
    bool trial = false;
    const Game::Configs::WeaponSkinInfo* weapon = HeldWeapon(trial);
    std::string type;
    // A missing weapon counts as a pistol, which also avoids calling GunType() on null.
    switch (weapon ? weapon->GunType() : Game::Configs::GunType::Pistol)
    {
        case Game::Configs::GunType::Pistol:
            type = "Pistol";
            break;
        case Game::Configs::GunType::Automate:
            type = "Automate";
            break;
        case Game::Configs::GunType::Shotgun:
            type = "Shotgun";
            break;
    }
    return trial ? "try_" + type : type;
}

// Names what ended the chunk or level, or gives an empty string without a culprit. Only a hostage
// gets the cause appended: one named "Anna" gives "Anna_bomb" after an explosion, else
// "Anna_Shotgun", or "Anna_try_Shotgun" with a trial weapon.
std::string LogAnalytics::FailText(const Game::Ragdoll::KillableRagdoll* culprit, bool isExplosion)
{
    if (!culprit)
        return {};
    const std::string& name = culprit->GetGameObject().Name();
    if (dynamic_cast<const Game::Hostage*>(culprit))
        return name + "_" + (isExplosion ? std::string("bomb") : GunTypeName());
    return name;
}

} // namespace Analytics
