/*
 * Tests how chunk recipes are turned into the ordered list of templates that makes up a level. A
 * recipe accepts a GetPrefabsListVisitor, which filters the candidates, draws from baskets or
 * replays saved indices, and returns the templates; Names turns them into text to compare. For a
 * random recipe, chunks_per_level counts the entrance and the middles, and the roof comes on top.
 * The baskets and the restart data in Var outlive a visitor, so tests that need a known starting
 * point set them before asking for a level.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Configs/PatternConfigs/AnyOfPatternsConfig.h"
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"
#include "Game/Configs/PatternConfigs/RandomPatternsConfig.h"
#include "Game/Configs/PatternConfigs/TutorialPatternsConfig.h"
#include "Game/Game/LevelTestSupport.h"
#include "Var.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace Game::Configs::PatternConfigs;
using Game::GameDifficulty;
using LevelTest::ChunkLink;

namespace
{

// Cuts off the length of the folder prefix without checking that it is there, so
// "Chunks/Tower_Roof_01" gives "Tower_Roof_01". A null template keeps its position in the list
// through a placeholder name.
std::vector<std::string> Names(const TemplateList& templates)
{
    std::vector<std::string> names;
    for (const auto& t : templates)
        names.push_back(t ? t->AssetPath().substr(std::string("Chunks/").size()) : "<none>");
    return names;
}

RandomPatternsConfig Recipe(const std::vector<std::string>& entrances, const std::vector<std::string>& middles,
                            const std::vector<std::string>& roofs)
{
    RandomPatternsConfig recipe;
    for (const auto& n : entrances)
        recipe._entrances.push_back(ChunkLink(n));
    for (const auto& n : middles)
        recipe._middlePatternsPrefabs.push_back(ChunkLink(n));
    for (const auto& n : roofs)
        recipe._roofs.push_back(ChunkLink(n));
    return recipe;
}

// Numbered names follow list order, so index i is the name ending in i + 1; later checks rebuild
// names from saved indices this way. It is built before any fixture exists, so ChunkLink must not
// need one.
const RandomPatternsConfig towerRecipe =
    Recipe({"Tower_Entrance_01"}, {"Tower_Middle_01", "Tower_Middle_02", "Tower_Middle_03"},
           {"Tower_Roof_01", "Tower_Roof_02"});

class Visitor : public LevelTest::LevelFixture
{
  protected:
    // Each call builds a new visitor, yet picks continue from the previous call because the
    // baskets are shared between visitors.
    std::vector<std::string> Level(const RandomPatternsConfig& recipe, int randomLevel = 1)
    {
        GetPrefabsListVisitor visitor(GameDifficulty::Easy, randomLevel);
        return Names(recipe.Accept(visitor));
    }
};

} // namespace

TEST_F(Visitor, FreshLevelsCycleThroughEveryCandidateBeforeRepeatingOne)
{
    remote->chunks_per_level = 3; // an entrance, two middles, a roof
    const std::set<std::string> allMiddles = {"Tower_Middle_01", "Tower_Middle_02", "Tower_Middle_03"};
    for (int seed = 1; seed <= 20; ++seed)
    {
        GetPrefabsListVisitor::ResetBaskets();
        Engine::Random::InitState(seed);
        std::vector<std::string> m, roofs;
        for (int level = 0; level < 3; ++level)
        {
            const auto names = Level(towerRecipe);
            ASSERT_EQ(names.size(), 4u);
            EXPECT_EQ(names[0], "Tower_Entrance_01") << "a single entrance repeats every level";
            m.push_back(names[1]);
            m.push_back(names[2]);
            roofs.push_back(names[3]);
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Level 1 {a, b}; level 2 starts with c and then, in a new cycle, one of a or b.
        EXPECT_NE(m[0], m[1]);
        // Example by number: levels {01, 02}, {03, 01}, {02, x}. The first three picks use up the
        // candidates. Then 03, as the last pick, is barred from opening the next cycle, which
        // leaves 01 or 02 for the fourth.
        EXPECT_EQ((std::set<std::string>{m[0], m[1], m[2]}), allMiddles);
        EXPECT_TRUE(m[3] == m[0] || m[3] == m[1]) << m[3];
        // The pick that ended a cycle is not the first of the next, and a cycle never repeats.
        EXPECT_EQ((std::set<std::string>{m[2], m[3], m[4]}), allMiddles);
        // In the same example 02 ends the second cycle, so it is barred in turn and x can be 03 or
        // 01.
        EXPECT_NE(m[5], m[4]);
        EXPECT_TRUE(m[5] == m[2] || m[5] == m[3]) << m[5];
        // Two roofs alternate level by level.
        EXPECT_NE(roofs[0], roofs[1]);
        // With two roofs, barring the last pick leaves a single choice, so the order is fixed
        // after the first draw.
        EXPECT_EQ(roofs[2], roofs[0]);
    }
}

// Barring the last pick would leave a one-item list with nothing to draw, so a single candidate
// has to be exempt. The second level checks this with the baskets as the first one left them.
TEST_F(Visitor, SingleCandidateIsTakenForEveryPosition)
{
    remote->chunks_per_level = 4;
    const auto recipe = Recipe({"Tower_Entrance_01"}, {"Tower_Middle_02"}, {"Tower_Roof_01"});
    for (int level = 0; level < 2; ++level)
        EXPECT_EQ(Level(recipe), (std::vector<std::string>{"Tower_Entrance_01", "Tower_Middle_02", "Tower_Middle_02",
                                                           "Tower_Middle_02", "Tower_Roof_01"}));
}

// The table pins this rule: names without the marker pass, level 0 passes whatever the interval, a
// negative interval passes, and an interval of 0 refuses the other levels. Otherwise the level
// must be a multiple of the interval: with 3, level 6 passes and level 8 does not.
TEST_F(Visitor, HostageChunksOnlyOnAllowedRandomLevels)
{
    struct Case
    {
        const char* name;
        int randomLevel;
        int everyLevel;
        bool allowed;
    };
    const Case cases[] = {
        {"Tower_hstg_01", 0, 3, true},
        {"Tower_hstg_01", 0, 0, true},
        {"Tower_hstg_01", 3, 3, true},
        {"Tower_hstg_01", 6, 3, true},
        {"Tower_hstg_01", 9, 3, true},
        {"Tower_hstg_01", 1, 3, false},
        {"Tower_hstg_01", 2, 3, false},
        {"Tower_hstg_01", 4, 3, false},
        {"Tower_hstg_01", 8, 3, false},
        {"Tower_hstg_01", 3, 0, false},
        {"Tower_hstg_01", 6, 0, false},
        {"Tower_hstg_01", 1, -1, true},
        {"Tower_hstg_01", 7, -1, true},
        {"Tower_Middle_01", 5, 0, true},
        {"Tower_Middle_01", 4, 3, true},
        // Only "_hstg_" marks a hostage chunk.
        {"Tower_hstg", 4, 3, true},
    };
    for (const Case& c : cases)
    {
        remote->allow_hostage_chunk_every_level = c.everyLevel;
        const GetPrefabsListVisitor visitor(GameDifficulty::Easy, c.randomLevel);
        EXPECT_EQ(visitor.CanAddPattern(ChunkLink(c.name)), c.allowed)
            << c.name << " at random level " << c.randomLevel << ", every " << c.everyLevel;
    }
}

TEST_F(Visitor, FilteredCandidatesNeverAppearAndSavedIndicesCountTheKeptOnes)
{
    remote->chunks_per_level = 3;
    remote->allow_hostage_chunk_every_level = 3;
    // A name that is part of an ignored name is ignored too.
    remote->ignored_patterns = "Tower_Middle_012,Tower_Roof_02";
    // Random level 1 is not a multiple of 3, so the hostage chunk drops out along with
    // Tower_Middle_01, whose name is contained in Tower_Middle_012. Two middles and one roof are
    // left.
    const auto recipe =
        Recipe({"Tower_Entrance_01"}, {"Tower_Middle_01", "Tower_hstg_01", "Tower_Middle_02", "Tower_Middle_03"},
               {"Tower_Roof_01", "Tower_Roof_02"});
    for (int level = 0; level < 4; ++level)
    {
        const auto names = Level(recipe, 1);
        for (const auto& n : names)
            EXPECT_TRUE(n != "Tower_Middle_01" && n != "Tower_hstg_01" && n != "Tower_Roof_02") << n;
        EXPECT_NE(names[1], names[2]) << "each level uses both kept middles";
        // Indices into the filtered lists: middles {Tower_Middle_02, Tower_Middle_03}, roofs {Tower_Roof_01}.
        const std::vector<int> saved = Var::RestartRandomSequence();
        ASSERT_EQ(saved.size(), 4u);
        // Tower_Middle_03 is at index 3 in the recipe but at 1 in the filtered list, and 1 is what
        // gets saved.
        EXPECT_EQ(names[1], saved[1] == 0 ? "Tower_Middle_02" : "Tower_Middle_03");
        EXPECT_EQ(saved[3], 0);
    }

    // On a hostage level the hostage chunk is a candidate again.
    remote->chunks_per_level = 4;
    // Three middles are now kept and three are needed. Starting from empty baskets makes those
    // draws one full cycle, so the hostage chunk appears exactly once.
    GetPrefabsListVisitor::ResetBaskets();
    const auto names = Level(recipe, 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Tower_hstg_01"), 1);
}

TEST_F(Visitor, FreshLevelSavesEntranceMiddlesAndRoof)
{
    remote->chunks_per_level = 4;
    struct Case
    {
        bool restarted;
        // The first case puts seven old entries against the five a new level saves, so leftovers
        // would show up in the size check.
        std::vector<int> savedBefore;
    };
    // Not a replay: not restarted (an old sequence is replaced), or restarted with nothing saved.
    const Case cases[] = {{false, {0, 0, 0, 0, 0, 0, 0}}, {true, {}}};
    for (const Case& c : cases)
    {
        Var::SetIsRestarted(c.restarted);
        Var::SetRestartRandomSequence(c.savedBefore);
        const auto names = Level(towerRecipe);
        const std::vector<int> saved = Var::RestartRandomSequence();
        ASSERT_EQ(saved.size(), 5u) << "entrance, three middles, roof";
        ASSERT_EQ(names.size(), 5u);
        EXPECT_EQ(saved[0], 0);
        for (size_t i = 1; i < 4; ++i)
            EXPECT_EQ(names[i], "Tower_Middle_0" + std::to_string(saved[i] + 1));
        EXPECT_EQ(names[4], "Tower_Roof_0" + std::to_string(saved[4] + 1));
    }
}

TEST_F(Visitor, ReplayRebuildsTheSavedSequenceAndFallsBackPerPosition)
{
    struct Case
    {
        const char* what;
        int chunks;
        std::vector<int> saved;
        // "*": any candidate of the list, drawn from its basket.
        std::vector<std::string> expected;
    };
    // The first saved entry is the entrance, the last is the roof, and those between are middles.
    // So when the level grew, position 3 must not read the roof's 1 as a middle; it is drawn
    // instead, and the roof still uses that 1. When the level shrank, the surplus middle is
    // skipped. A bad entrance index still gives a fixed name, as there is only one entrance.
    const Case cases[] = {
        {"exact", 3, {0, 2, 1, 1}, {"Tower_Entrance_01", "Tower_Middle_03", "Tower_Middle_02", "Tower_Roof_02"}},
        {"middle out of range", 3, {0, 7, 1, 1}, {"Tower_Entrance_01", "*", "Tower_Middle_02", "Tower_Roof_02"}},
        {"negative middle", 3, {0, -1, 1, 0}, {"Tower_Entrance_01", "*", "Tower_Middle_02", "Tower_Roof_01"}},
        {"entrance and roof out of range",
         3,
         {3, 2, 1, 5},
         {"Tower_Entrance_01", "Tower_Middle_03", "Tower_Middle_02", "*"}},
        {"level grew",
         4,
         {0, 2, 1, 1},
         {"Tower_Entrance_01", "Tower_Middle_03", "Tower_Middle_02", "*", "Tower_Roof_02"}},
        {"level shrank", 2, {0, 2, 1, 1}, {"Tower_Entrance_01", "Tower_Middle_03", "Tower_Roof_02"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetPrefabsListVisitor::ResetBaskets();
        remote->chunks_per_level = c.chunks;
        Var::SetIsRestarted(true);
        Var::SetRestartRandomSequence(c.saved);

        const auto names = Level(towerRecipe);
        ASSERT_EQ(names.size(), c.expected.size());
        size_t middleFallbacks = 0;
        for (size_t i = 0; i < names.size(); ++i)
        {
            if (c.expected[i] != "*")
            {
                EXPECT_EQ(names[i], c.expected[i]) << "position " << i;
                continue;
            }
            const bool isRoof = i + 1 == names.size();
            EXPECT_EQ(names[i].rfind(isRoof ? "Tower_Roof_0" : "Tower_Middle_0", 0), 0u) << names[i];
            middleFallbacks += isRoof ? 0 : 1;
        }
        // The basket was emptied before the level, so its size is the number of middles drawn: 1
        // when the level grew, 0 when only the entrance and roof were out of range.
        EXPECT_EQ(GetPrefabsListVisitor::MiddleBasket().size(), middleFallbacks)
            << "only fallbacks draw from the basket";
        EXPECT_EQ(Var::RestartRandomSequence(), c.saved) << "a replay keeps the saved sequence";
    }
}

TEST_F(Visitor, AnyOfRepeatsOneTemplateChunksPerLevelTimes)
{
    remote->chunks_per_level = 4;
    AnyOfPatternsConfig recipe;
    recipe._prefabs = {Engine::Resources::Load<Engine::Prefab>("Chunks/Tower_Middle_01"),
                       Engine::Resources::Load<Engine::Prefab>("Chunks/Tower_Middle_03")};
    std::set<std::string> chosen;
    for (int seed = 1; seed <= 20; ++seed)
    {
        Engine::Random::InitState(seed);
        GetPrefabsListVisitor visitor(GameDifficulty::Normal, 1);
        const auto names = Names(recipe.Accept(visitor));
        ASSERT_EQ(names.size(), 4u);
        // All four equal the first, so the choice is made once per level and not per position, and
        // no roof is added.
        EXPECT_EQ(std::count(names.begin(), names.end(), names[0]), 4) << names[0];
        chosen.insert(names[0]);
    }
    EXPECT_EQ(chosen.size(), 2u) << "either template can be the one";
}

TEST_F(Visitor, TutorialTakesItsSequenceThenItsRoof)
{
    remote->chunks_per_level = 5; // not used by a fixed sequence
    TutorialPatternsConfig recipe;
    // Repeats one middle and puts an entrance second, so the result matches only if the order is
    // kept and the repeat is not removed.
    recipe._patternsSequence = {ChunkLink("Tower_Middle_03"), ChunkLink("Tower_Entrance_01"),
                                ChunkLink("Tower_Middle_03")};
    recipe._roof = ChunkLink("Tower_Roof_02");
    GetPrefabsListVisitor visitor(GameDifficulty::Tutorial, 0);
    EXPECT_EQ(Names(recipe.Accept(visitor)),
              (std::vector<std::string>{"Tower_Middle_03", "Tower_Entrance_01", "Tower_Middle_03", "Tower_Roof_02"}));
}

TEST_F(Visitor, AnEndlessChunkCountIsCappedAtTheLargestLevel)
{
    // A record that reaches the visitor without the wrapper's range check (here the test source).
    remote->chunks_per_level = 2147483647;
    Engine::LogCapture log;
    // The entrance is one of the 30 floors, which leaves 29 middles drawn from just three
    // candidates.
    EXPECT_EQ(Level(towerRecipe).size(), 31u) << "30 floors and the roof";
    AnyOfPatternsConfig anyOf;
    anyOf._prefabs = {Engine::Resources::Load<Engine::Prefab>("Chunks/Tower_Middle_01")};
    GetPrefabsListVisitor visitor(GameDifficulty::Normal, 1);
    EXPECT_EQ(anyOf.Accept(visitor).size(), 30u);
    EXPECT_TRUE(log.Contains("chunks_per_level is 2147483647", Engine::LogLevel::Error));
}
