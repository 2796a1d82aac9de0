/*
 * Checks how a level number and a difficulty turn into a recipe: the tutorials that the remote
 * mask allows come first, one per level, and later levels draw from the list of the difficulty.
 * The first two tests run on a catalogue built in memory, where recipes are told apart by
 * identity; the last one loads a catalogue from the fixture content and turns its recipes into
 * template lists. The mask or the chunk count is set on the remote record before the lookups that
 * depend on it.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/PatternConfigs/AnyOfPatternsConfig.h"
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"
#include "Game/Configs/PatternConfigs/RandomPatternsConfig.h"
#include "Game/Configs/PatternConfigs/TutorialPatternsConfig.h"
#include "Game/LevelRecipes.h"
#include "LevelTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Game::Configs;
using namespace Game::Configs::PatternConfigs;
using Game::GameDifficulty;
using Game::LevelRecipes;

namespace
{

class Recipes : public LevelTest::LevelFixture
{
  protected:
    // The recipes are member initialisers and so exist before this body runs. They can stay empty,
    // as the tests on this catalogue never expand them into chunks.
    Recipes()
    {
        for (int i = 0; i < 4; ++i)
            catalogue._tutorialLevels.push_back(std::make_shared<TutorialPatternsConfig>());
        catalogue._easyLevels.push_back(easy);
        catalogue._normalLevels.push_back(normal);
        catalogue._hardLevels.push_back(hard);
    }

    /// "tutorial N", "easy", "normal" or "hard".
    std::string Pick(int level, GameDifficulty difficulty)
    {
        // Compares pointers, not contents: the tutorials are all alike, and easy and normal have
        // the same type, so only identity can tell which entry was picked. A "?" means that the
        // recipe is none of the catalogue's own.
        const PatternsConfigRef recipe = LevelRecipes::GetPatterns(catalogue, level, difficulty);
        for (size_t i = 0; i < catalogue._tutorialLevels.size(); ++i)
            if (recipe == catalogue._tutorialLevels[i])
                return "tutorial " + std::to_string(i);
        return recipe == easy ? "easy" : recipe == normal ? "normal" : recipe == hard ? "hard" : "?";
    }

    LevelsConfig catalogue;
    PatternsConfigRef easy = std::make_shared<RandomPatternsConfig>();
    PatternsConfigRef normal = std::make_shared<RandomPatternsConfig>();
    PatternsConfigRef hard = std::make_shared<AnyOfPatternsConfig>();
};

} // namespace

TEST_F(Recipes, TutorialMaskPicksTheAllowedRecipesInOrder)
{
    struct Case
    {
        const char* mask;
        int level;
        const char* recipe;
        int randomLevel;
    };
    // With "101" the allowed tutorials are 0, 2 and 3, so level 2 gets tutorial 2 and level 4 is
    // the first random one. The random level is the level minus the number allowed, 6 - 3 = 3, and
    // 0 while tutorials last. With "0000" none is allowed and level 1 is already random.
    const Case cases[] = {
        // Index 3 lies beyond the mask and is allowed.
        {"101", 1, "tutorial 0", 0}, {"101", 2, "tutorial 2", 0}, {"101", 3, "tutorial 3", 0}, {"101", 4, "easy", 1},
        {"101", 6, "easy", 3},       {"0", 1, "tutorial 1", 0},   {"0", 3, "tutorial 3", 0},   {"0", 4, "easy", 1},
        {"0000", 1, "easy", 1},      {"", 4, "tutorial 3", 0},    {"", 5, "easy", 1},
    };
    for (const Case& c : cases)
    {
        remote->tutorial_levels_mask = c.mask;
        EXPECT_EQ(Pick(c.level, GameDifficulty::Easy), c.recipe) << "mask '" << c.mask << "' level " << c.level;
        EXPECT_EQ(LevelRecipes::RandomPatternLevel(catalogue, c.level), c.randomLevel)
            << "mask '" << c.mask << "' level " << c.level;
    }
}

TEST_F(Recipes, AfterTheTutorialsTheDifficultyChoosesTheList)
{
    // All four tutorials are allowed, so level 5 is the first one past them.
    remote->tutorial_levels_mask = "1111";
    const std::pair<GameDifficulty, const char*> cases[] = {{GameDifficulty::Tutorial, "easy"},
                                                            {GameDifficulty::Easy, "easy"},
                                                            {GameDifficulty::Normal, "normal"},
                                                            {GameDifficulty::Hard, "hard"}};
    for (const auto& [difficulty, list] : cases)
        EXPECT_EQ(Pick(5, difficulty), list) << static_cast<int>(difficulty);
    // Even a tutorial difficulty level past the tutorials is random.
    EXPECT_EQ(Pick(7, GameDifficulty::Tutorial), "easy");
}

TEST_F(Recipes, CatalogueReadsEveryRecipeKindWithItsFeatureSwitches)
{
    // Sets the number of floors in a random recipe: the easy one below must give 3 floors and a
    // roof, so 4 templates.
    remote->chunks_per_level = 3;
    const auto levels = Engine::Resources::Load<LevelsConfig>("Configs/Levels/TestLevels");
    ASSERT_EQ(levels->TutorialLevels().size(), 1u);
    ASSERT_EQ(levels->EasyLevels().size(), 1u);
    ASSERT_EQ(levels->NormalLevels().size(), 1u);
    EXPECT_TRUE(levels->HardLevels().empty());

    const LevelFeaturesSettings tutorial = levels->TutorialLevels()[0]->GetLevelFeaturesSettings();
    EXPECT_FALSE(tutorial.BombsEnabled());
    EXPECT_TRUE(tutorial.IsCustomCameraPosition());
    EXPECT_FLOAT_EQ(tutorial.CustomCameraHeight(), 7.5f);
    EXPECT_TRUE(tutorial.SecondBallEnabled()) << "unlisted switches keep their defaults";

    const LevelFeaturesSettings random = levels->EasyLevels()[0]->GetLevelFeaturesSettings();
    EXPECT_TRUE(random.BombsEnabled());
    EXPECT_FALSE(random.IsCustomCameraPosition());
    EXPECT_EQ(random.BallsCount(), -1);

    // The easy recipe is the shared file, not a copy.
    EXPECT_EQ(levels->EasyLevels()[0], Engine::Resources::Load<PatternsConfig>("Configs/Patterns/TowerRandom"));

    GetPrefabsListVisitor visitor(GameDifficulty::Easy, 1);
    const TemplateList tutorialTemplates = levels->TutorialLevels()[0]->Accept(visitor);
    ASSERT_EQ(tutorialTemplates.size(), 3u);
    EXPECT_EQ(tutorialTemplates[1]->AssetPath(), "Chunks/Tower_Middle_02");
    EXPECT_EQ(tutorialTemplates[2]->AssetPath(), "Chunks/Tower_Roof_02");
    EXPECT_EQ(levels->EasyLevels()[0]->Accept(visitor).size(), 4u);
    const TemplateList anyOf = levels->NormalLevels()[0]->Accept(visitor);
    ASSERT_EQ(anyOf.size(), 3u);
    EXPECT_EQ(anyOf[0], anyOf[2]);
}
