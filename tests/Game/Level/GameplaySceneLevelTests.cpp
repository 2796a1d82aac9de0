// The gameplay scene builds the stored level from the shipped catalogue.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Game/LevelGenerator.h"
#include "Game/LevelPreviewController.h"
#include "Game/PatternController.h"
#include "GlobalSettings.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>

namespace
{
Testing::HeadlessGame::Options GameplayScene()
{
    Testing::HeadlessGame::Options options;
    options.scene = "GameplayScene";
    return options;
}

// Null when the scene has no such object and also when the object lacks the component, so callers
// assert before using it. The component is looked up in the running scene, so the pointer must not
// be used after the game object is gone.
const Game::LevelPreviewController* Preview(Testing::HeadlessGame& game)
{
    const Engine::GameObject* go = game.ActiveScene().Find("LevelController");
    return go ? go->GetComponent<Game::LevelPreviewController>() : nullptr;
}
} // namespace

TEST(GameplaySceneLevel, BuildsTheStoredLevelAndLiftsTheCameraRigToItsTop)
{
    Testing::HeadlessGame game(GameplayScene());
    game.RunFrames(1);
    const auto* preview = Preview(game);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->Generator(), nullptr);
    EXPECT_FALSE(preview->Generator()->IsGenerationFinished()) << "one floor per frame";
    const Game::LevelGenerator& generator = *preview->Generator();
    // The generator needs further frames to finish, so frames are run until it reports the end.
    // Passing the limit makes the assertion fail instead of looping for ever.
    ASSERT_TRUE(game.RunUntil([&] { return generator.IsGenerationFinished(); }, 1.0));
    EXPECT_EQ(static_cast<int>(generator.Patterns().size()), generator.CountFloors());
    EXPECT_TRUE(Var::IsRestarted()) << "a later load of this level replays its chunks";

    const Engine::GameObject* rig = game.ActiveScene().Find("CameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().y, generator.LevelHeight());
    // Floors stand on each other, every one waiting for the player.
    float expectedBase = generator.Patterns().front()->GetTransform().Position().y;
    // Walks the floors from the bottom up: each must start where the previous one ended. With a
    // base of 0 and sizes 4 and 3, the floors stand at 0 and 4 and the sum ends at 7.
    for (const Game::PatternController* floor : generator.Patterns())
    {
        EXPECT_NEAR(floor->GetTransform().Position().y, expectedBase, 1e-3f) << floor->GetGameObject().Name();
        EXPECT_TRUE(floor->isInactivePattern);
        expectedBase += floor->ySize;
    }
    // After the loop the sum is the top edge of the last floor, which has to agree with the height
    // the camera rig was given.
    EXPECT_NEAR(expectedBase, generator.LevelHeight(), 1e-3f);
}

TEST(GameplaySceneLevel, AnUnsupportedGameModeStopsTheLevelNotTheGame)
{
    // The game mode is static and outlives the test. The destructor puts it back even when an
    // assertion leaves the test early.
    struct RestoreMode
    {
        Game::GameMode saved = GlobalSettings::GameMode;
        ~RestoreMode() { GlobalSettings::GameMode = saved; }
    } restore;
    // Set before the game is created, since the scene reads the mode while it starts the level.
    GlobalSettings::GameMode = static_cast<Game::GameMode>(7);
    // Outside the inner block, so it also records what is logged while the game is shut down.
    Engine::LogCapture log;
    {
        Testing::HeadlessGame game(GameplayScene());
        game.RunFrames(3);
        const auto* preview = Preview(game);
        ASSERT_NE(preview, nullptr);
        // The component itself exists; only its generator was not created, and the frames above
        // ran on regardless.
        EXPECT_EQ(preview->Generator(), nullptr);
    }
    EXPECT_TRUE(log.Contains("Game mode not supported!", Engine::LogLevel::Error));
}
