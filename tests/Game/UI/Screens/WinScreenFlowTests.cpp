// The level-complete screen in the real gameplay scene: a won level's coins, and CONTINUE taking
// the player on to the next level.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Game/Enemy.h"
#include "Game/Game/Configs/RemoteConfigTestSource.h"
#include "Game/GameController.h"
#include "Game/LevelController.h"
#include "Game/LevelGenerator.h"
#include "Game/PatternController.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "UI/ScreenManager.h"
#include "UI/Screens/MainMenu.h"
#include "UI/Screens/WinScreen.h"
#include "Var.h"

#include <gtest/gtest.h>

namespace
{

using UI::UIScreens;

TEST(WinScreenFlow, AWonLevelPaysItsEnemiesAndHostagesAndContinueStartsTheNextLevel)
{
    Orbik::Configure({});
    Testing::ScopedRemoteConfig remote;
    remote->enemies_to_money_multiplier = 5;
    remote->hostages_to_money_multiplier = 20;
    remote->winscreen_sequence = ""; // no follow-up: the continue button
    // The tutorials are marked as done before the scene loads, so that the level runs as an
    // ordinary fight.
    for (auto type : {Game::TutorialType::KillEnemy, Game::TutorialType::Explosion, Game::TutorialType::Hostage})
        Var::CompleteTutorial(type);
    Var::SetCoins(0);
    Testing::HeadlessGame game;
    ASSERT_TRUE(game.LoadScene("GameplayScene"));
    game.RunFrames(1);
    // Looks the controller up anew on each call, because loading the next level replaces it. It
    // gives null while the scene has no such object.
    auto levelNow = [&]() -> Game::LevelController* {
        Engine::GameObject* go = game.ActiveScene().Find("LevelController");
        return go ? go->GetComponent<Game::LevelController>() : nullptr;
    };
    Game::LevelController* level = levelNow();
    ASSERT_NE(level, nullptr);
    // The level must be fully generated before start is raised and its enemies are counted.
    ASSERT_TRUE(game.RunUntil([&] { return level->Generator() && level->Generator()->IsGenerationFinished(); }, 2.0));
    auto* menu = dynamic_cast<UI::MainMenu*>(UI::ScreenManager::Instance()->TryGetScreen(UIScreens::MainMenu));
    ASSERT_NE(menu, nullptr);
    menu->StartClicked.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return level->IsGameStarted(); }, 5.0));

    // Both counts are taken before the first kill and serve as the basis for the expected coins.
    const int enemies = level->Fight()->EnemiesCount();
    const int hostages = level->Fight()->HostagesCount();
    // Each pass kills the living enemies of the first active pattern, then runs 30 frames so the
    // fight can move on to the next one. The loop ends when the level no longer counts as started;
    // the assertion on the index stops the test if no pattern is active before that.
    while (level->IsGameStarted())
    {
        Game::GameController* fight = level->Fight();
        const int index = fight->GetFirstActivePatternIndex();
        ASSERT_GE(index, 0);
        for (Game::Enemy* enemy : fight->Patterns[static_cast<size_t>(index)]->GetComponentsInChildren<Game::Enemy>())
            if (enemy->IsAlive())
                enemy->Kill(false);
        game.RunFrames(30);
    }
    UI::WinScreen* win = nullptr;
    // The cast gives null until the manager has the level-complete screen, so this waits for it
    // and keeps the pointer for the steps below.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            win = dynamic_cast<UI::WinScreen*>(
                UI::ScreenManager::Instance()->TryGetScreen(UIScreens::LevelCompleteScreen));
            return win != nullptr;
        },
        5.0));
    ASSERT_TRUE(game.RunUntil([&] { return win->IsContinueShown(); }, 5.0));
    game.RunSeconds(0.6); // the coins arrive half a second in
    EXPECT_GT(enemies, 0);
    // With 4 enemies and 1 hostage, for example, this would be 4 * 5 + 1 * 20 = 40, starting from
    // a balance of 0.
    EXPECT_EQ(Var::Coins(), enemies * 5 + hostages * 20);
    EXPECT_EQ(Var::CurrentLevel(), 2);

    win->ContinueButton()->onClick.Invoke();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            Game::LevelController* next = levelNow();
            // A different address shows that the scene has been reloaded. The old pointer is
            // compared but not followed, since its controller may be gone by now.
            return next && next != level && next->Generator() && next->Generator()->IsGenerationFinished();
        },
        15.0))
        << "the gameplay scene reloads for level 2";
    // Checked again after the reload, so a second payment on the way to the next level would show
    // up here.
    EXPECT_EQ(Var::Coins(), enemies * 5 + hostages * 20) << "paid once";
}

} // namespace
