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

    /// The level generated last.
    static const std::optional<GeneratedLevel>& LastGeneratedLevel() { return _lastGeneratedLevel; }
    static void SetGeneratedLevel(GeneratedLevel level) { _lastGeneratedLevel = std::move(level); }
    static void Reset() { _lastGeneratedLevel.reset(); }

  private:
    static inline std::optional<GeneratedLevel> _lastGeneratedLevel;
};

} // namespace Game
