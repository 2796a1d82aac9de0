// The gameplay scene builds the stored level from the shipped catalogue.
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Game/Configs/LevelsConfig.h"
#include "Game/Configs/PatternConfigs/GetPrefabsListVisitor.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
Testing::HeadlessGame::Options GameplayScene()
{
    Testing::HeadlessGame::Options options;
    options.scene = "GameplayScene";
    return options;
}

// Gives null both when the scene has no LevelController object and when that object lacks the
// component, so callers check the result before asking it for a generator.
const Game::LevelController* Preview(Testing::HeadlessGame& game)
{
    const Engine::GameObject* go = game.ActiveScene().Find("LevelController");
    return go ? go->GetComponent<Game::LevelController>() : nullptr;
}
} // namespace

TEST(GameplaySceneLevel, BuildsTheStoredLevelAndLiftsTheCameraRigToItsTop)
{
    Testing::HeadlessGame game(GameplayScene());
    // One frame is enough for the generator to exist but not for it to finish, so the checks that
    // follow see a level that is still being built.
    game.RunFrames(1);
    const auto* preview = Preview(game);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->Generator(), nullptr);
    EXPECT_FALSE(preview->Generator()->IsGenerationFinished()) << "one floor per frame";
    const Game::LevelGenerator& generator = *preview->Generator();
    ASSERT_TRUE(game.RunUntil([&] { return generator.IsGenerationFinished(); }, 1.0));
    EXPECT_EQ(static_cast<int>(generator.Patterns().size()), generator.CountFloors());
    EXPECT_TRUE(Var::IsRestarted()) << "a later load of this level replays its chunks";

    const Engine::GameObject* rig = game.ActiveScene().Find("CameraRig");
    ASSERT_NE(rig, nullptr);
    // The rig's height is compared only after generation has finished, because the level height is
    // not final until the last floor is in place.
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().y, generator.LevelHeight());
    // Floors stand on each other, every one waiting for the player.
    float expectedBase = generator.Patterns().front()->GetTransform().Position().y;
    // expectedBase starts at the first floor's own y and grows by each floor's ySize. With floors
    // of 4 and 6 starting at 0, they must stand at 0 and 4, and the sum of 10 must match the level
    // height. Any gap or overlap shows up at the first floor that breaks the chain.
    for (const Game::PatternController* floor : generator.Patterns())
    {
        EXPECT_NEAR(floor->GetTransform().Position().y, expectedBase, 1e-3f) << floor->GetGameObject().Name();
        EXPECT_TRUE(floor->isInactivePattern);
        expectedBase += floor->ySize;
    }
    EXPECT_NEAR(expectedBase, generator.LevelHeight(), 1e-3f);
}

TEST(GameplaySceneLevel, AnUnsupportedGameModeStopsTheLevelNotTheGame)
{
    // The mode is global, so the destructor puts it back even when a failed ASSERT leaves the test
    // early. Without it, later tests in the same process would run with mode 7.
    struct RestoreMode
    {
        Game::GameMode saved = GlobalSettings::GameMode;
        ~RestoreMode() { GlobalSettings::GameMode = saved; }
    } restore;
    GlobalSettings::GameMode = static_cast<Game::GameMode>(7);
    // Made before the game and read after the game is gone, so messages from loading, from the
    // frames and from teardown are all captured.
    Engine::LogCapture log;
    {
        Testing::HeadlessGame game(GameplayScene());
        // Running more than one frame shows that the game keeps going after the level has given
        // up.
        game.RunFrames(3);
        const auto* preview = Preview(game);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Generator(), nullptr);
    }
    EXPECT_TRUE(log.Contains("Game mode not supported!", Engine::LogLevel::Error));
}

TEST(GameplaySceneLevel, ABadRemoteCatalogueNameStillBuildsALevelFromTheScenesFallback)
{
    struct Case
    {
        const char* name;
        const char* logged; // what the log says about it
    };
    // A name is looked up under Configs/Levels/, so "../Patterns/Random_Easy_01" would resolve to
    // Configs/Patterns/Random_Easy_01, outside the catalogue folder. The last case climbs with
    // backslashes, so a check for forward slashes alone would miss it.
    const Case cases[] = {
        {"", "no catalogue is named"},
        {"NoSuchCatalogue", "no catalogue 'Configs/Levels/NoSuchCatalogue'"},
        // Names that would reach files outside the catalogue folder or the content.
        {"../Patterns/Random_Easy_01", "refused"},
        {"../../../../../../etc/passwd", "refused"},
        {"../../Scenes/GameplayScene", "refused"},
        {"/etc/passwd", "refused"},
        {"Sub\\..\\..\\LevelsConfig", "refused"},
    };
    for (const Case& c : cases)
    {
        // Each name gets its own capture and game, so a message logged for an earlier name cannot
        // satisfy the check for a later one.
        Engine::LogCapture log;
        Testing::HeadlessGame game(GameplayScene());
        Testing::ScopedRemoteConfig remote;
        // The name has to be in place before the first frame, because that is when the level
        // controller picks its catalogue.
        remote->levels_config_path = c.name;
        game.RunFrames(1);
        const auto* preview = Preview(game);
        ASSERT_NE(preview, nullptr);
        EXPECT_NE(preview->Generator(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_TRUE(
            log.Contains("playing the scene's fallback 'Configs/Levels/LevelsConfig'", Engine::LogLevel::Warning))
            << c.name;
    }
}

TEST(GameplaySceneLevel, AWellFormedRemoteCatalogueNameIsPlayed)
{
    Engine::LogCapture log;
    Testing::HeadlessGame game(GameplayScene());
    Testing::ScopedRemoteConfig remote;
    // A bare name without a folder is the accepted form. The chunk paths checked below tell this
    // catalogue apart from the fallback.
    remote->levels_config_path = "StreetLevelsConfig";
    game.RunFrames(1);
    const auto* preview = Preview(game);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->Generator(), nullptr);
    for (const auto& chunk : preview->Generator()->Templates())
        EXPECT_TRUE(chunk && chunk->AssetPath().starts_with("Chunks/Street_")) << (chunk ? chunk->AssetPath() : "");
    EXPECT_FALSE(log.Contains("fallback"));
}

TEST(GameplaySceneLevel, AStoredLevelBelowOneIsPlayedAsLevelOne)
{
    // 0 is the nearest value below the range. INT_MIN guards the arithmetic: subtracting one from
    // it to get an index would overflow, so the level has to be raised to 1 first.
    for (int stored : {0, -3, INT_MIN})
    {
        // The baskets are static and outlive a game, so draws made by an earlier test or round
        // could otherwise change this one.
        Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
        Testing::HeadlessGame game(GameplayScene());
        Testing::ScopedRemoteConfig remote;
        Var::SetCurrentLevel(stored);
        game.RunFrames(1);
        const auto* preview = Preview(game);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->Generator(), nullptr) << stored;
        // Level 1 is the first tutorial recipe, whatever the generator drew.
        const auto catalogue = Engine::Resources::Load<Game::Configs::LevelsConfig>("Configs/Levels/LevelsConfig");
        const auto tutorial = catalogue->TutorialLevels();
        ASSERT_FALSE(tutorial.empty());
        // The expected chunks are worked out from the catalogue by visiting its first tutorial
        // recipe, not written down here, so editing that recipe does not break the test.
        Game::Configs::PatternConfigs::GetPrefabsListVisitor visitor(Game::GameDifficulty::Tutorial, 0);
        const auto expected = tutorial.front()->Accept(visitor);
        std::vector<std::string> built, wanted;
        for (const auto& t : preview->Generator()->Templates())
            built.push_back(t ? t->AssetPath() : "<none>");
        for (const auto& t : expected)
            wanted.push_back(t ? t->AssetPath() : "<none>");
        EXPECT_EQ(built, wanted) << stored;
    }
}

TEST(GameplaySceneLevel, AReplayRebuildsTheSavedChunksFromTheSameRecipeWhateverTheGeneratorHolds)
{
    Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
    // One game serves the whole test and build() loads the scene into it again and again, so
    // whatever Var holds after one load is seen by the next.
    Testing::HeadlessGame game;
    Testing::ScopedRemoteConfig remote;
    Var::SetCurrentLevel(9); // past the tutorials: a random recipe
    auto build = [&](int launchSeed) {
        // Each load stands for a later launch (or a restart) whose generator holds something else.
        Engine::Random::InitState(launchSeed);
        // EXPECT is used because a gtest ASSERT cannot be used in a function that returns a value.
        // A failed load therefore gives an empty list, which the checks on the results catch.
        EXPECT_TRUE(game.LoadScene("GameplayScene"));
        game.RunFrames(1);
        const auto* preview = Preview(game);
        std::vector<std::string> names;
        if (preview && preview->Generator())
            for (const auto& t : preview->Generator()->Templates())
                names.push_back(t ? t->AssetPath() : "<none>");
        return names;
    };
    // The first build draws the recipe and also marks the level as restarted, which is what turns
    // the later builds into replays.
    const std::vector<std::string> first = build(1);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(Var::IsRestarted());
    // The factor keeps these seeds away from the others in the test: the smallest is 2 * 7919 =
    // 15838, while the first build uses 1 and the fresh draws go no higher than 21.
    for (int launchSeed : {2, 3, 5, 8, 13, 21, 34, 55})
        EXPECT_EQ(build(launchSeed * 7919), first) << launchSeed;

    // A new level draws its recipe afresh.
    Var::SetIsRestarted(false);
    std::set<std::vector<std::string>> fresh;
    for (int launchSeed : {2, 3, 5, 8, 13, 21})
    {
        // Each build sets the flag again, so it must be cleared in every round. Otherwise the
        // second round onwards would replay the first one's chunks.
        Var::SetIsRestarted(false);
        fresh.insert(build(launchSeed));
    }
    // Different seeds may still draw the same recipe, so the test asks only for two distinct
    // results out of six.
    EXPECT_GT(fresh.size(), 1u);
    Game::Configs::PatternConfigs::GetPrefabsListVisitor::ResetBaskets();
}
