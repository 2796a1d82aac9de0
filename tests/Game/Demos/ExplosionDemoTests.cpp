// The explosion demo scene: loads headless, the first can goes off and the whole row follows.
#include "Analytics/LogAnalytics.h"
#include "Demos/ExplosionDemoController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Game/Explosive.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

TEST(ExplosionDemo, TheFirstCanSetsOffTheWholeRowAndTheRigSettles)
{
    // Capturing starts before the game is built, so errors logged while the scene loads are also
    // seen by the check at the end.
    LogCapture log;
    Testing::HeadlessGame::Options options;
    options.scene = "Scenes/ExplosionDemo";
    Testing::HeadlessGame game(options);
    Scene& scene = game.ActiveScene();
    // The counter may already hold uses from earlier tests, so only the growth is checked: five
    // cans must add exactly 5.
    const int tntBefore = Analytics::LogAnalytics::LevelCounters().usedTnt;
    game.RunSeconds(0.5);
    for (int i = 1; i <= 5; ++i)
    {
        const GameObject* barrel = scene.Find("Barrel_" + std::to_string(i));
        ASSERT_NE(barrel, nullptr) << i;
        EXPECT_TRUE(barrel->ActiveSelf()) << i << " waits for the first blast";
    }
    game.RunSeconds(3.0);
    // Blown cans are switched off, not destroyed, so Find must still return them here; the loop
    // above has already shown that all five exist.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(scene.Find("Barrel_" + std::to_string(i))->ActiveSelf()) << i;
    EXPECT_EQ(Analytics::LogAnalytics::LevelCounters().usedTnt - tntBefore, 5);
    const GameObject* rig = scene.Find("Helicopter/CameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetTransform().LocalPosition(), Vector3{}) << "the shakes are over";
    EXPECT_FALSE(log.Contains("", LogLevel::Error));
}
