#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Game
{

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
    };

    /// A level that ended, won or lost, in the order they ended.
    struct EndedLevel
    {
        int number = 0;
        bool won = false;
    };

    static const std::vector<EndedLevel>& EndedLevels() { return _endedLevels; }
    static void AddEndedLevel(int number, bool won) { _endedLevels.push_back({number, won}); }

    /// The level generated last.
    static const std::optional<GeneratedLevel>& LastGeneratedLevel() { return _lastGeneratedLevel; }
    static void SetGeneratedLevel(GeneratedLevel level) { _lastGeneratedLevel = std::move(level); }
    static void Reset()
    {
        _lastGeneratedLevel.reset();
        _endedLevels.clear();
    }

  private:
    static inline std::optional<GeneratedLevel> _lastGeneratedLevel;
    static inline std::vector<EndedLevel> _endedLevels;
};

} // namespace Game
