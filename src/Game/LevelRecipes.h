#pragma once

#include "Game/Configs/LevelsConfig.h"
#include "Game/GameDifficulty.h"

namespace Game
{

/// How a level's recipe is picked from the catalogue.
class LevelRecipes
{
  public:
    /// The tutorial recipe whose allowed position matches the level (levels count from 1 over the
    /// tutorial recipes the remote mask allows), else a random recipe of the difficulty's list
    /// (Tutorial and Easy share the easy list). Null only for an empty catalogue.
    static Configs::PatternsConfigRef GetPatterns(const Configs::LevelsConfig& config, int currentLevel,
                                                  GameDifficulty difficulty);
    /// Tutorial recipes the remote mask allows.
    static int GetTutorialPatternsCount(const Configs::LevelsConfig& config);
    /// The level number counted past the allowed tutorial levels; at least 0.
    static int RandomPatternLevel(const Configs::LevelsConfig& config, int currentLevel);
};

} // namespace Game
