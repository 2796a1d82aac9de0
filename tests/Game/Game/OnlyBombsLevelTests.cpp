// The bomb mode in the real gameplay scene: the level is fought with a bomb shooter, and a tap on
// an enemy lobs a bomb that goes off where it lands.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Game/Enemy.h"
#include "Game/Explosions/BombController.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/GameController.h"
#include "Game/GameLogic.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "Game/Shooters/BombShooter.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/MainMenu.h"
#include "Var.h"

#include <gtest/gtest.h>
#include <vector>

using Engine::Camera;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

namespace
{

class OnlyBombsLevel : public ::testing::Test
{
  protected:
    OnlyBombsLevel()
    {
        // The members are already constructed here, so the headless game exists when this body
        // runs. The scene is loaded later, in the test body, with the mode and the tutorial state
        // already set.
        Orbik::Configure({});
        GlobalSettings::GameLogicType = Game::GameLogic::OnlyBombs;
        for (auto type : {Game::TutorialType::KillEnemy, Game::TutorialType::Explosion, Game::TutorialType::Hostage})
            Var::CompleteTutorial(type);
        // The event is static and outlives the fixture, and this listener captures `this`. The
        // token is kept so that the destructor can detach it; otherwise a later collision would
        // write into a destroyed fixture.
        _contact = Game::Explosions::BombController::CollisionOccurred.AddListener(
            [this](GameObject&, GameObject& bomb, Vector3 point) {
                contacts.push_back(point);
                lastBomb = &bomb;
            });
    }
    ~OnlyBombsLevel() override
    {
        Game::Explosions::BombController::CollisionOccurred.Remove(_contact);
        // The mode is global, so it goes back to the default for the tests that run afterwards.
        GlobalSettings::GameLogicType = Game::GameLogic::Default;
    }

    Testing::ScopedRemoteConfig remote;
    Testing::HeadlessGame game;
    std::vector<Vector3> contacts;
    Ref<GameObject> lastBomb;

  private:
    Engine::EventToken _contact{};
};

TEST_F(OnlyBombsLevel, ATapOnAnEnemyThrowsABombThatGoesOffWhereItLands)
{
    ASSERT_TRUE(game.LoadScene("GameplayScene"));
    game.RunFrames(1);
    auto* level = game.ActiveScene().Find("LevelController")->GetComponent<Game::LevelController>();
    ASSERT_NE(level, nullptr);
    // The generator may still be null on the first polls, so it is tested before it is asked
    // whether it has finished.
    ASSERT_TRUE(game.RunUntil([&] { return level->Generator() && level->Generator()->IsGenerationFinished(); }, 2.0));
    auto* menu = dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UI::UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    // Invoking the event stands in for a press on the start button. The fight is only read once
    // the level reports that it has started.
    menu->StartClicked.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return level->IsGameStarted(); }, 5.0));

    Game::GameController* fight = level->Fight();
    ASSERT_EQ(fight->Shooters.size(), 1u);
    auto* bombs = dynamic_cast<Game::Shooters::BombShooter*>(fight->CurrentShooter());
    ASSERT_NE(bombs, nullptr) << "the bomb mode plays with bombs";
    ASSERT_TRUE(game.RunUntil([&] { return bombs->LastBall() != nullptr; }, 1.0));
    // Holds on to the waiting bomb, because LastBall will move on after the throw. The checks
    // below compare against this one.
    Ref<GameObject> bomb(bombs->LastBall());
    // It waits in view, below the middle of the screen.
    const Camera* camera = game.ActiveScene().Find("CameraRig/CameraHolder/Main Camera")->GetComponent<Camera>();
    // A z above 0 means in front of the camera, and a y between 0 and 960 means the lower half of
    // the screen.
    const Vector3 waiting = camera->WorldToScreenPoint(bomb->GetTransform().Position());
    EXPECT_GT(waiting.z, 0.0f);
    EXPECT_GT(waiting.y, 0.0f);
    EXPECT_LT(waiting.y, 960.0f);

    const int index = fight->GetFirstActivePatternIndex();
    ASSERT_GE(index, 0);
    Game::Enemy* target = nullptr;
    // The loop does not stop at the first match, so the target is the last living enemy in the
    // returned order.
    for (Game::Enemy* enemy : fight->Patterns[static_cast<size_t>(index)]->GetComponentsInChildren<Game::Enemy>())
        if (enemy->IsAlive())
            target = enemy;
    ASSERT_NE(target, nullptr);
    // Aims one unit above the enemy's own position, then converts that world point into the screen
    // point to tap.
    const Vector3 onScreen = camera->WorldToScreenPoint(target->GetTransform().Position() + Vector3{0, 1.0f, 0});
    game.Tap(onScreen.x, onScreen.y);
    // The throw shows as LastBall no longer being the held bomb, whether it is null or already the
    // next one.
    ASSERT_TRUE(game.RunUntil([&] { return bombs->LastBall() != bomb.Get(); }, 1.0)) << "thrown";
    ASSERT_TRUE(bomb);
    // Without a parent, the thrown bomb no longer moves along with whatever carried it while it
    // waited.
    EXPECT_EQ(bomb->GetTransform().Parent(), nullptr);

    ASSERT_TRUE(game.RunUntil([&] { return !contacts.empty(); }, 4.0)) << "it comes down on something";
    EXPECT_EQ(lastBomb.Get(), bomb.Get());
    EXPECT_FALSE(bomb->ActiveSelf()) << "the game controller takes the bomb away";
    // Measures from the first contact, even if more were recorded, to the enemy's position and not
    // to the raised point that was tapped.
    EXPECT_LT((contacts.front() - target->GetTransform().Position()).Magnitude(), 3.0f) << "near the enemy tapped";
    // Gives the blast two frames to take effect before the kill, the explosion object and the next
    // bomb are checked.
    game.RunFrames(2);
    EXPECT_TRUE(target->IsKilled()) << "the blast kills what it lands by";
    EXPECT_NE(game.ActiveScene().Find("BombExplosion"), nullptr) << "the bomb skin's explosion is shown";
    EXPECT_NE(bombs->LastBall(), nullptr) << "the next bomb is ready";
}

} // namespace
