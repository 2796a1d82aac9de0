// The bomb demo opens the real gameplay scene in the bomb mode.
#include "Engine/Core/SceneManager.h"
#include "Game/GameLogic.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>

TEST(BombsDemo, OpensTheGameplaySceneInTheBombMode)
{
    // The game logic type is a global, so this guard puts the default back when the test ends,
    // also when a failed ASSERT returns early; otherwise later tests would start in the bomb mode.
    struct RestoreLogic
    {
        ~RestoreLogic() { GlobalSettings::GameLogicType = Game::GameLogic::Default; }
    } restore;
    Orbik::Configure({});
    Testing::HeadlessGame game;
    ASSERT_TRUE(game.LoadScene("Scenes/BombsDemo"));
    EXPECT_TRUE(game.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == "GameplayScene"; }, 1.0));
    EXPECT_EQ(GlobalSettings::GameLogicType, Game::GameLogic::OnlyBombs);
}
