/*
 * Maps a level number to a recipe: first the tutorial recipes the mask allows, in order, then a
 * random pick by difficulty. Both the lookup and the count apply the same mask test, so the
 * numbering after the tutorials agrees with the levels they take up.
 */
#include "Game/LevelRecipes.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "GlobalSettings.h"

#include <algorithm>

namespace Game
{

Configs::PatternsConfigRef LevelRecipes::GetPatterns(const Configs::LevelsConfig& config, int currentLevel,
                                                     GameDifficulty difficulty)
{
    const auto tutorials = config.TutorialLevels();
    int allowed = 0;
    for (size_t i = 0; i < tutorials.size(); ++i)
    {
        if (!GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i)))
            continue;
        // With three tutorials and the second one refused, level 1 gets the first, level 2 the
        // third, and level 3 goes on to the difficulty lists. An allowed but null entry still uses
        // up its position, so its level also goes on to those lists.
        if (currentLevel == allowed + 1 && tutorials[i])
            return tutorials[i];
        ++allowed;
    }

    std::span<const Configs::PatternsConfigRef> list;
    switch (difficulty)
    {
        case GameDifficulty::Hard:
            list = config.HardLevels();
            break;
        case GameDifficulty::Normal:
            list = config.NormalLevels();
            break;
        default:
            list = config.EasyLevels();
            break;
    }
    if (list.empty())
    {
        // A catalogue without recipes for this difficulty still has to give a level.
        Engine::Log::Error("Level catalogue has no recipes for difficulty {}", static_cast<int>(difficulty));
        for (auto other : {config.EasyLevels(), config.NormalLevels(), config.HardLevels(), tutorials})
            if (!other.empty())
            {
                list = other;
                break;
            }
        if (list.empty())
            return nullptr;
    }
    // Takes one draw from the shared generator, so the same seed and the same list give the same
    // recipe.
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

int LevelRecipes::GetTutorialPatternsCount(const Configs::LevelsConfig& config)
{
    int allowed = 0;
    for (size_t i = 0; i < config.TutorialLevels().size(); ++i)
        if (GlobalSettings::IsAllowedTutorialLevel(static_cast<int>(i)))
            ++allowed;
    return allowed;
}

int LevelRecipes::RandomPatternLevel(const Configs::LevelsConfig& config, int currentLevel)
{
    // With two allowed tutorials, level 5 gives 3, while levels 1 and 2 both give 0.
    return std::max(currentLevel - GetTutorialPatternsCount(config), 0);
}

} // namespace Game
