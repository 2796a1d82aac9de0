#pragma once

namespace Game
{

/// Difficulty of the level about to start; chooses the recipe list and the enabled enemies.
enum class GameDifficulty
{
    Tutorial = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
};

} // namespace Game
