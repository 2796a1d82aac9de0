#pragma once

#include "Engine/Core/Time.h"

#include <optional>
#include <string>
#include <vector>

namespace Game
{

/// What the player did in one level, counted from its start to its end (coins: until the next
/// level starts, so the win screen's payout belongs to the level it paid for).
struct RunLevelStats
{
    int shots = 0;
    int misses = 0;
    /// Enemies down, by bullet or blast; head shots are counted among them too.
    int kills = 0;
    int headshots = 0;
    int explosions = 0;
    int coins = 0;
};

/// A level that ended, won or lost, in the order they ended.
struct RunEndedLevel
{
    int number = 0;
    bool won = false;
    /// Lost, then passed over from the lose screen.
    bool skipped = false;
    std::vector<std::string> chunks;
    /// As GeneratedLevel's.
    std::string recipe;
    std::string difficulty;
    /// Frames from the start of the fight to its end.
    int frames = 0;
    RunLevelStats stats;
};

/// What a run did, for the command line's summary file. Process-wide; written by the level code.
class RunReport
{
  public:
    struct GeneratedLevel
    {
        int number = 0;
        /// Chunk names in generation order (bottom floor first).
        std::vector<std::string> chunks;
        std::string roof;
        int countFloors = 0;
        float levelHeight = 0.0f;
        int seed = 0;
        /// The recipe's list and place in the catalogue ("easy 2") and the level's difficulty
        /// ("tutorial", "easy", "normal", "hard") as it was generated.
        std::string recipe;
        std::string difficulty;
    };

    using LevelStats = RunLevelStats;
    using EndedLevel = RunEndedLevel;

    static const std::vector<EndedLevel>& EndedLevels() { return _endedLevels; }
    /// The fight of a level begins: its counts start from nothing.
    static void BeginLevel()
    {
        _current = {};
        _levelOpen = true;
        _levelStartFrame = Engine::Time::FrameCount();
    }
    static void AddEndedLevel(int number, bool won)
    {
        EndedLevel level;
        level.number = number;
        level.won = won;
        if (_lastGeneratedLevel)
        {
            level.chunks = _lastGeneratedLevel->chunks;
            level.recipe = _lastGeneratedLevel->recipe;
            level.difficulty = _lastGeneratedLevel->difficulty;
        }
        level.frames = _levelOpen ? Engine::Time::FrameCount() - _levelStartFrame : 0;
        level.stats = _current;
        _endedLevels.push_back(std::move(level));
        _current = {};
        _levelOpen = false;
    }
    /// The level that ended last was skipped from the lose screen.
    static void MarkLastSkipped()
    {
        if (!_endedLevels.empty())
            _endedLevels.back().skipped = true;
    }

    static void CountShot() { ++_current.shots; }
    static void CountMiss() { ++_current.misses; }
    static void CountKill() { ++_current.kills; }
    static void CountHeadshot() { ++_current.headshots; }
    static void CountExplosion() { ++_current.explosions; }
    /// Coins earned: between levels they go to the level that ended last.
    static void AddCoins(int coins)
    {
        if (coins <= 0)
            return;
        if (!_levelOpen && !_endedLevels.empty())
            _endedLevels.back().stats.coins += coins;
        else
            _current.coins += coins;
    }

    /// The level generated last.
    static const std::optional<GeneratedLevel>& LastGeneratedLevel() { return _lastGeneratedLevel; }
    static void SetGeneratedLevel(GeneratedLevel level) { _lastGeneratedLevel = std::move(level); }
    static void Reset()
    {
        _lastGeneratedLevel.reset();
        _endedLevels.clear();
        _current = {};
        _levelOpen = false;
        _levelStartFrame = 0;
    }

  private:
    static inline std::optional<GeneratedLevel> _lastGeneratedLevel;
    static inline std::vector<EndedLevel> _endedLevels;
    static inline LevelStats _current;
    static inline bool _levelOpen = false;
    static inline int _levelStartFrame = 0;
};

} // namespace Game
