// The world demo scene: the rig circles the floor, an enemy bullet kills the player and the demo
// starts again once the death slow motion is over.
#include "Demos/WorldDemoController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Game/Bullets/EnemyBulletController.h"
#include "Game/Player.h"
#include "Generic/TimeController.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Looks only at the root objects, not their children, and returns the first controller found, or
// null while the scene has none.
Demos::WorldDemoController* FindController(Testing::HeadlessGame& game)
{
    for (GameObject* go : game.ActiveScene().GetRootGameObjects())
        if (auto* controller = go->GetComponent<Demos::WorldDemoController>())
            return controller;
    return nullptr;
}

TEST(WorldDemo, TheDemoShotKillsThePlayerAndTheDemoStartsAgainAfterTheSlowMotion)
{
    Testing::HeadlessGame game;
    // Set before the scene loads, so the player starts with no shield boosters in store when the
    // bullet arrives.
    Var::SetShieldBoosterCount(0);
    ASSERT_TRUE(game.LoadScene("Scenes/WorldDemo"));
    Demos::WorldDemoController* controller = FindController(game);
    ASSERT_NE(controller, nullptr);
    // The restart is judged against this count rather than against zero, so the test does not
    // depend on what the count was at the start.
    const int restarts = controller->Restarts();
    ASSERT_NE(SceneLinks::Player.Get(), nullptr);
    ASSERT_NE(Generic::TimeController::Current(), nullptr);

    game.RunFrames(30);
    const float early = controller->Progress();
    EXPECT_GT(early, 0.0f);
    EXPECT_FALSE(SceneLinks::Player->IsDead());

    // The link is tested before use, as it may be empty while polling.
    ASSERT_TRUE(game.RunUntil([] { return SceneLinks::Player && SceneLinks::Player->IsDead(); }, 20.0));
    const Generic::TimeController::TimeScaleChangeRequest* request =
        Generic::TimeController::Current()->CurrentRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Priority, Generic::TimeController::Priority::KillCamera);

    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Fetched again on each poll, because the controller found earlier belongs to the
            // round before and may be gone. The restart counts only once there is also a living
            // player.
            Demos::WorldDemoController* now = FindController(game);
            return now && now->Restarts() > restarts && SceneLinks::Player && !SceneLinks::Player->IsDead();
        },
        30.0));
    // No request may outlive the round, or the new one would begin with its time still scaled.
    EXPECT_EQ(Generic::TimeController::Current()->RequestCount(), 0);
}

} // namespace
